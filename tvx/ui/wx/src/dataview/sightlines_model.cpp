/*
 * Keeps an editable copy of a layout's sightlines and shows it as a flat list with a visibility
 * box, a preview and three texts. An item is the address of a list node, and the std::list keeps
 * such addresses valid while other nodes come and go. Changes are made to the list first and then
 * announced to the control, and callers go on with the items that the methods return. The layout
 * itself is used for its date format and must outlive the model.
 */
#include "tvx/ui/wx/dataview/sightlines_model.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dataview/sightline_rules.hpp"

#include <utility>

namespace tvx::ui::wx {

namespace {

// The const_cast is needed because the item stores a non-const void pointer.
wxDataViewItem sightline_item(const Sightline& sightline) {
  return wxDataViewItem(const_cast<Sightline*>(&sightline));
}

// Copies the sightlines, so edits in the model do not reach the layout. A layout without a
// timescaling gives an empty list.
std::list<Sightline> sightlines_of_layout(const tvx::Layout& layout) {
  const Timescaling* timescaling = get_timescaling(layout);
  if (timescaling == nullptr) {
    return {};
  }
  return {timescaling->sightlines().begin(), timescaling->sightlines().end()};
}

} // namespace

MaybeSightlineWx::MaybeSightlineWx(std::optional<Sightline> sightline) : sightline_(std::move(sightline)) {}
MaybeSightlineWx::~MaybeSightlineWx() = default;

bool MaybeSightlineWx::Eq(wxVariantData& other) const {
  const auto* carried = dynamic_cast<const MaybeSightlineWx*>(&other);
  if (carried == nullptr) {
    return false;
  }
  // Two filled values compare by content, two empty ones are equal, and a filled one differs from
  // an empty one.
  if (sightline_ && carried->sightline_) {
    return sightlines_equal(*sightline_, *carried->sightline_);
  }
  return !sightline_ && !carried->sightline_;
}

wxString MaybeSightlineWx::GetType() const { return "MaybeSightlineWx"; }

SightlinesModel::SightlinesModel(const tvx::Layout& layout) : sightlines_(sightlines_of_layout(layout)), layout_(&layout) {}

SightlinesModel::~SightlinesModel() = default;

// Compares addresses and does not dereference the item, so an item whose sightline has been
// removed is simply not found, unless a new node has taken the same address.
std::list<Sightline>::iterator SightlinesModel::find(const wxDataViewItem& item) {
  for (auto it = sightlines_.begin(); it != sightlines_.end(); ++it) {
    if (item.IsOk() && &*it == item.GetID()) {
      return it;
    }
  }
  return sightlines_.end();
}

const Sightline* SightlinesModel::sightlineOf(const wxDataViewItem& item) const {
  // Reuses the non-const find; nothing is modified through the cast.
  const auto it = const_cast<SightlinesModel*>(this)->find(item);
  return it == sightlines_.end() ? nullptr : &*it;
}

wxDataViewItem SightlinesModel::GetParent(const wxDataViewItem&) const { return wxDataViewItem(nullptr); }

bool SightlinesModel::IsContainer(const wxDataViewItem& item) const { return !item.IsOk(); }

unsigned int SightlinesModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  if (item.IsOk()) {
    return 0;
  }
  for (const Sightline& sightline : sightlines_) {
    children.Add(sightline_item(sightline));
  }
  return static_cast<unsigned int>(sightlines_.size());
}

unsigned int SightlinesModel::GetColumnCount() const { return 5; }

wxString SightlinesModel::GetColumnType(unsigned int column) const {
  switch (column) {
  case shownColumn:
    return "bool";
  case previewColumn:
    return "MaybeSightlineWx";
  case descriptionColumn:
  case startColumn:
  case finishColumn:
    return "string";
  default:
    TVX_LOG_ERROR("Invalid column requested in sightlines wxDataViewModel");
    return "string";
  }
}

void SightlinesModel::GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const {
  if (column > finishColumn) {
    TVX_LOG_ERROR("Invalid column requested in sightlines wxDataViewModel");
    variant = wxString();
    return;
  }
  const Sightline* sightline = sightlineOf(item);
  if (sightline == nullptr) {
    return;
  }
  switch (column) {
  case shownColumn:
    variant = wxVariant(sightline->visible != 0, wxString());
    break;
  case previewColumn:
    // The variant owns this copy, so the cell stays valid when the list changes.
    variant = wxVariant(new MaybeSightlineWx(*sightline), wxString());
    break;
  case descriptionColumn:
    variant = wxVariant(wxString::FromUTF8(sightline_description(*sightline, layout_->dateFormat())), wxString());
    break;
  case startColumn:
    variant = wxVariant(wxString::FromUTF8(sightline_start_text(*sightline)), wxString());
    break;
  default:
    variant = wxVariant(wxString::FromUTF8(sightline_finish_text(*sightline)), wxString());
    break;
  }
}

bool SightlinesModel::SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) {
  // The visibility box is the one column that can be edited in place; the rest changes through
  // updateSightline.
  if (column != shownColumn) {
    TVX_LOG_ERROR("Invalid column requested in sightlines wxDataViewModel");
    return false;
  }
  const auto it = find(item);
  if (it != sightlines_.end()) {
    it->visible = variant.GetBool() ? 1 : 0;
  }
  // An item that is no longer in the list also answers true, with nothing stored.
  return true;
}

wxDataViewItem SightlinesModel::addSightline(Sightline sightline) {
  sightlines_.push_back(std::move(sightline));
  const wxDataViewItem item = sightline_item(sightlines_.back());
  // The sightline must be in the list before this call, because the control may ask for its values
  // at once.
  ItemAdded(wxDataViewItem(nullptr), item);
  return item;
}

void SightlinesModel::updateSightline(const wxDataViewItem& item, Sightline sightline) {
  const auto it = find(item);
  if (it == sightlines_.end()) {
    return;
  }
  *it = std::move(sightline);
  // The content is replaced inside the same node, so the item held by the control and the caller
  // stays valid.
  ItemChanged(item);
}

// Returns the item to select next: the one that follows, else the last one left, else nothing.
// With A, B and C, removing B gives C, and removing C gives B.
std::optional<wxDataViewItem> SightlinesModel::removeSightline(const wxDataViewItem& item) {
  const auto it = find(item);
  if (it == sightlines_.end()) {
    return std::nullopt;
  }
  const auto next = sightlines_.erase(it);
  // The node is already gone here; the item serves as a key to the row and must not be
  // dereferenced.
  ItemDeleted(wxDataViewItem(nullptr), item);
  if (next != sightlines_.end()) {
    return sightline_item(*next);
  }
  if (!sightlines_.empty()) {
    return sightline_item(sightlines_.back());
  }
  return std::nullopt;
}

// Swaps the contents of two nodes and leaves the nodes in place. With A above B, moving B up
// leaves its old item showing A, so the caller must continue with the returned item, which now
// holds B.
wxDataViewItem SightlinesModel::moveSightlineUp(const wxDataViewItem& item) {
  const auto it = find(item);
  if (it == sightlines_.end() || it == sightlines_.begin()) {
    return item;
  }
  const auto previous = std::prev(it);
  std::swap(*it, *previous);
  wxDataViewItemArray changed;
  // Both rows have new contents, so both are announced.
  changed.Add(sightline_item(*previous));
  changed.Add(item);
  ItemsChanged(changed);
  return sightline_item(*previous);
}

// Mirrors moveSightlineUp; the last item, or one not found, comes back unchanged.
wxDataViewItem SightlinesModel::moveSightlineDown(const wxDataViewItem& item) {
  const auto it = find(item);
  if (it == sightlines_.end() || std::next(it) == sightlines_.end()) {
    return item;
  }
  const auto next = std::next(it);
  std::swap(*it, *next);
  wxDataViewItemArray changed;
  changed.Add(item);
  changed.Add(sightline_item(*next));
  ItemsChanged(changed);
  return sightline_item(*next);
}

bool SightlinesModel::isFirst(const wxDataViewItem& item) const {
  // The address is compared with the front node, so an empty list must be ruled out before front()
  // is called.
  return item.IsOk() && !sightlines_.empty() && &sightlines_.front() == item.GetID();
}

bool SightlinesModel::isLast(const wxDataViewItem& item) const {
  return item.IsOk() && !sightlines_.empty() && &sightlines_.back() == item.GetID();
}

// Removes and adds one at a time so that the control hears of each row. Items held from before are
// invalid afterwards.
void SightlinesModel::setSightlines(std::vector<Sightline> sightlines) {
  while (!sightlines_.empty()) {
    removeSightline(sightline_item(sightlines_.front()));
  }
  for (Sightline& sightline : sightlines) {
    addSightline(std::move(sightline));
  }
}

} // namespace tvx::ui::wx

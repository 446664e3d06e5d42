/*
 * Presents a list of bars as flat rows for a wxDataViewCtrl and wraps single bars as variant data
 * for the preview column. The address of a list node serves as the item's identity, so nodes must
 * stay put while the control knows them. Rows appear in reverse list order: the back of the list
 * is the top row. Edits change the list first and notify the control afterwards.
 */
#include "tvx/ui/wx/dataview/bars_model.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dataview/bar_style_rules.hpp"

#include <utility>

namespace tvx::ui::wx {

namespace {

bool is_bars_model_column(unsigned column) {
  // Columns between the filter and the start or finish column are not served by this model.
  return column <= BarsModel::filterColumn || column == BarsModel::startColumn || column == BarsModel::finishColumn;
}

// The const_cast only satisfies wxDataViewItem, which stores a plain void pointer.
wxDataViewItem bar_item(const Bar& bar) { return wxDataViewItem(const_cast<Bar*>(&bar)); }

wxString bars_model_text(const std::string& text) { return wxString::FromUTF8(text); }

} // namespace

MaybeBarWx::MaybeBarWx(std::optional<Bar> bar) : bar_(std::move(bar)) {}
MaybeBarWx::~MaybeBarWx() = default;

// Two wrappers are equal when both are empty or when bar_styles_equal accepts their bars; data of
// another type is unequal.
bool MaybeBarWx::Eq(wxVariantData& other) const {
  const auto* bar = dynamic_cast<const MaybeBarWx*>(&other);
  if (bar == nullptr) {
    return false;
  }
  if (bar_ && bar->bar_) {
    return bar_styles_equal(*bar_, *bar->bar_);
  }
  return !bar_ && !bar->bar_;
}

wxString MaybeBarWx::GetType() const { return "MaybeBarWx"; }

// Moves the bars out of the vector into list nodes, whose addresses survive insertions and
// removals elsewhere in the list.
BarsModel::BarsModel(std::vector<Bar> bars) : bars_(std::make_move_iterator(bars.begin()), std::make_move_iterator(bars.end())) {}

BarsModel::~BarsModel() = default;

std::list<Bar>::iterator BarsModel::find(const wxDataViewItem& item) {
  for (auto it = bars_.begin(); it != bars_.end(); ++it) {
    // Compares addresses and does not dereference the ID, so an item whose bar is gone just ends
    // the search without a match.
    if (item.IsOk() && &*it == item.GetID()) {
      return it;
    }
  }
  return bars_.end();
}

std::list<Bar>::const_iterator BarsModel::find(const wxDataViewItem& item) const {
  return const_cast<BarsModel*>(this)->find(item);
}

const Bar* BarsModel::barOf(const wxDataViewItem& item) const {
  const auto it = find(item);
  return it == bars_.end() ? nullptr : &*it;
}

void BarsModel::GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const {
  if (!is_bars_model_column(column)) {
    TVX_LOG_ERROR("Invalid column requested in bars wxDataViewModel");
    variant = wxString();
    return;
  }
  const Bar* bar = barOf(item);
  // The variant is left untouched for an unknown item.
  if (bar == nullptr) {
    return;
  }
  switch (column) {
  case previewColumn:
    // The variant gets its own copy of the bar, independent of later edits to the list.
    variant = wxVariant(new MaybeBarWx(*bar), wxString());
    break;
  case shownColumn:
    variant = wxVariant(bar->visible != 0, wxString());
    break;
  case nameColumn:
    variant = wxVariant(bars_model_text(bar->name), wxString());
    break;
  case filterColumn:
    variant = wxVariant(bar->filter != nullptr ? bars_model_text(bar->filter->getName()) : wxString(), wxString());
    break;
  case startColumn:
    variant = wxVariant(bar->start ? bars_model_text(bar->start->expression.source()) : wxString(), wxString());
    break;
  // finishColumn ends up here, as unsupported columns were turned away at the top.
  default:
    variant = wxVariant(bar->finish ? bars_model_text(bar->finish->expression.source()) : wxString(), wxString());
    break;
  }
}

bool BarsModel::SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) {
  // Only the visibility checkbox can be edited in place; other changes arrive through updateBar.
  if (column != shownColumn) {
    TVX_LOG_ERROR("Invalid column requested in bars wxDataViewModel");
    return false;
  }
  const auto it = find(item);
  if (it != bars_.end()) {
    it->visible = variant.GetBool() ? 1 : 0;
  }
  return true;
}

wxDataViewItem BarsModel::GetParent(const wxDataViewItem&) const { return wxDataViewItem(nullptr); }

// The invalid item stands for the invisible root, the sole container of this flat model.
bool BarsModel::IsContainer(const wxDataViewItem& item) const { return !item.IsOk(); }

unsigned int BarsModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  if (item.IsOk()) {
    return 0;
  }
  // A list of A, B, C is shown as C, B, A from top to bottom. Every method that speaks of up,
  // down, before or after relies on this reversal.
  for (auto it = bars_.rbegin(); it != bars_.rend(); ++it) {
    children.Add(bar_item(*it));
  }
  return static_cast<unsigned int>(bars_.size());
}

unsigned int BarsModel::GetColumnCount() const { return 16; }

wxString BarsModel::GetColumnType(unsigned int column) const {
  switch (column) {
  case previewColumn:
    return "MaybeBarWx";
  case shownColumn:
    return "bool";
  case nameColumn:
  case filterColumn:
  case startColumn:
  case finishColumn:
    return "string";
  default:
    TVX_LOG_ERROR("Invalid column requested in bars wxDataViewModel");
    return "string";
  }
}

wxDataViewItem BarsModel::addBar(Bar bar) {
  // The front of the list is the bottom row, so the new bar appears below the others.
  const wxDataViewItem item = bar_item(*bars_.insert(bars_.begin(), std::move(bar)));
  ItemAdded(wxDataViewItem(nullptr), item);
  return item;
}

wxDataViewItem BarsModel::insertBarBefore(const wxDataViewItem& item, Bar bar) {
  const auto it = find(item);
  if (it == bars_.end()) {
    return wxDataViewItem(nullptr);
  }
  // Before in list order means directly below the given item on screen.
  const wxDataViewItem added = bar_item(*bars_.insert(it, std::move(bar)));
  ItemAdded(wxDataViewItem(nullptr), added);
  return added;
}

void BarsModel::updateBar(const wxDataViewItem& item, Bar bar) {
  const auto it = find(item);
  if (it == bars_.end()) {
    return;
  }
  *it = std::move(bar);
  ItemChanged(item);
}

std::optional<wxDataViewItem> BarsModel::removeBar(const wxDataViewItem& item) {
  const auto it = find(item);
  if (it == bars_.end()) {
    return std::nullopt;
  }
  const auto successor = bars_.erase(it);
  ItemDeleted(wxDataViewItem(nullptr), item);
  // The returned item is a candidate for the next selection: the row that was above the removed
  // one, otherwise the new top row. An emptied list gives none.
  if (successor != bars_.end()) {
    return bar_item(*successor);
  }
  if (!bars_.empty()) {
    return bar_item(bars_.back());
  }
  return std::nullopt;
}

wxDataViewItem BarsModel::moveBarUp(const wxDataViewItem& item) {
  const auto it = find(item);
  // The back of the list is already the top row, so the item is returned unchanged.
  if (it == bars_.end() || std::next(it) == bars_.end()) {
    return item;
  }
  const auto successor = std::next(it);
  // Swaps the contents and leaves the nodes in place. Both items therefore count as changed, not
  // moved, and the bar is now found under the neighbour's item, which is returned so that the
  // caller can follow it.
  std::swap(*it, *successor);
  wxDataViewItemArray changed;
  changed.Add(item);
  changed.Add(bar_item(*successor));
  ItemsChanged(changed);
  return bar_item(*successor);
}

wxDataViewItem BarsModel::moveBarDown(const wxDataViewItem& item) {
  const auto it = find(item);
  if (it == bars_.end() || it == bars_.begin()) {
    return item;
  }
  // Mirror image of moveBarUp: a step towards the front of the list is a step down on screen.
  const auto predecessor = std::prev(it);
  std::swap(*it, *predecessor);
  wxDataViewItemArray changed;
  changed.Add(bar_item(*predecessor));
  changed.Add(item);
  ItemsChanged(changed);
  return bar_item(*predecessor);
}

void BarsModel::setBars(std::vector<Bar> bars) {
  wxDataViewItemArray current;
  // The items are collected first because removeBar alters the list that GetChildren walks.
  GetChildren(wxDataViewItem(nullptr), current);
  for (const wxDataViewItem& item : current) {
    removeBar(item);
  }
  for (Bar& bar : bars) {
    // Appending keeps the vector's order, so its last bar ends up as the top row.
    bars_.push_back(std::move(bar));
    ItemAdded(wxDataViewItem(nullptr), bar_item(bars_.back()));
  }
}

bool BarsModel::isFirst(const wxDataViewItem& item) const {
  // First refers to list order, which is the bottom row on screen.
  return item.IsOk() && !bars_.empty() && &bars_.front() == item.GetID();
}

bool BarsModel::isLast(const wxDataViewItem& item) const {
  return item.IsOk() && !bars_.empty() && &bars_.back() == item.GetID();
}

} // namespace tvx::ui::wx

#include "tvx/ui/wx/widgets/whole_item_combo_box.hpp"

#include "../platform/combo_texts.hpp"

#include "tvx/core/utilities/log.hpp"

#include <atomic>

namespace tvx::ui::wx {

void WholeItemComboBox::holdItems(wxArrayString items) {
  wxItemContainer::Clear();
  if (items.empty()) {
    return;
  }
  if (!releaseHooked_) {
    releaseHooked_ = true;
    Bind(wxEVT_KEY_DOWN, &WholeItemComboBox::releaseBeforeInput, this);
    Bind(wxEVT_MOUSEWHEEL, &WholeItemComboBox::releaseBeforeInput, this);
    // Focus on the entry: accessibility tools then read the items.
    Bind(wxEVT_SET_FOCUS, &WholeItemComboBox::releaseBeforeInput, this);
    canHold_ = platform::call_before_combo_popup(*this, &WholeItemComboBox::releaseBeforePopup, this) &&
               platform::call_on_combo_text_change(*this, &WholeItemComboBox::forgetHeldPick, this);
  }
  if (!canHold_) {
    // Nothing tells of each need of the items, or of the text changing:
    // they go in now.
    Append(items);
    return;
  }
  held_ = std::move(items);
  platform::keep_combo_button_sensitive(*this, true);
  if (HasFocus()) {
    releaseItems();
  }
}

void WholeItemComboBox::releaseItems() {
  if (!held_) {
    return;
  }
  const wxArrayString items = std::move(*held_);
  held_.reset();
  const int picked = heldSelection_;
  heldSelection_ = wxNOT_FOUND;
  Append(items);
  platform::keep_combo_button_sensitive(*this, false);
  // The toolkit's own item picked, as when it was picked; the entry shows
  // its text already, and keeps it.
  if (picked != wxNOT_FOUND && static_cast<std::size_t>(picked) < items.size() && GetValue() == items[picked]) {
    wxComboBox::SetSelection(picked);
  }
}

// Keys move the toolkit's item picked, and so does the wheel when an item is
// picked: both need the items.
void WholeItemComboBox::releaseBeforeInput(wxEvent& event) {
  if (event.GetEventType() != wxEVT_MOUSEWHEEL || GetSelection() != wxNOT_FOUND) {
    releaseItems();
  }
  event.Skip();
}

void WholeItemComboBox::releaseBeforePopup(void* combo) { static_cast<WholeItemComboBox*>(combo)->releaseItems(); }

// GTK drops its item picked at the first change of the text, even one that
// the next change undoes.
void WholeItemComboBox::forgetHeldPick(void* combo) {
  static_cast<WholeItemComboBox*>(combo)->heldSelection_ = wxNOT_FOUND;
}

unsigned int WholeItemComboBox::GetCount() const {
  return held_ ? static_cast<unsigned int>(held_->size()) : wxComboBox::GetCount();
}

wxString WholeItemComboBox::GetString(unsigned int n) const {
  if (held_) {
    return n < held_->size() ? (*held_)[n] : wxString();
  }
  return wxComboBox::GetString(n);
}

void WholeItemComboBox::SetString(unsigned int n, const wxString& text) {
  releaseItems();
  wxComboBox::SetString(n, text);
}

int WholeItemComboBox::FindString(const wxString& text, bool caseSensitive) const {
  if (!held_) {
    return wxComboBox::FindString(text, caseSensitive);
  }
  for (std::size_t i = 0; i < held_->size(); ++i) {
    if ((*held_)[i].IsSameAs(text, caseSensitive)) {
      return static_cast<int>(i);
    }
  }
  return wxNOT_FOUND;
}

void WholeItemComboBox::SetSelection(int n) {
  if (!held_ || n < 0 || static_cast<std::size_t>(n) >= held_->size()) {
    releaseItems();
    wxComboBox::SetSelection(n);
    return;
  }
  // What the toolkit's picking shows: the item's text in the entry, set
  // without events.
  GTKDisableEvents();
  if (!platform::set_combo_entry_text(*this, (*held_)[static_cast<std::size_t>(n)])) {
    ChangeValue((*held_)[static_cast<std::size_t>(n)]);
  }
  GTKEnableEvents();
  heldSelection_ = n;
}

int WholeItemComboBox::GetSelection() const {
  if (!held_) {
    return wxComboBox::GetSelection();
  }
  return heldSelection_ != wxNOT_FOUND && GetValue() == (*held_)[static_cast<std::size_t>(heldSelection_)]
             ? heldSelection_
             : wxNOT_FOUND;
}

void WholeItemComboBox::Popup() {
  releaseItems();
  wxComboBox::Popup();
}

int WholeItemComboBox::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                                     wxClientDataType type) {
  releaseItems();
  return wxComboBox::DoInsertItems(items, pos, clientData, type);
}

void WholeItemComboBox::DoClear() {
  if (held_) {
    held_.reset();
    heldSelection_ = wxNOT_FOUND;
    platform::keep_combo_button_sensitive(*this, false);
  }
  wxComboBox::DoClear();
}

void WholeItemComboBox::DoDeleteOneItem(unsigned int n) {
  releaseItems();
  wxComboBox::DoDeleteOneItem(n);
}

void WholeItemComboBox::DoSetItemClientData(unsigned int n, void* clientData) {
  releaseItems();
  wxComboBox::DoSetItemClientData(n, clientData);
}

void* WholeItemComboBox::DoGetItemClientData(unsigned int n) const {
  const_cast<WholeItemComboBox*>(this)->releaseItems();
  return wxComboBox::DoGetItemClientData(n);
}

#ifdef __WXGTK__
void WholeItemComboBox::GTKInsertComboBoxTextItem(unsigned int index, const wxString& text) {
  if (platform::insert_combo_text(*this, index, text)) {
    return;
  }
  // Still right, only slower. What stops it stops it for every combo of
  // the process: said once.
  ++toolkitInsertions_;
  static std::atomic_bool said{false};
  if (!said.exchange(true)) {
    TVX_LOG_WARN("A combo box's items are inserted in two steps: the one-step insertion is not available");
  }
  wxComboBox::GTKInsertComboBoxTextItem(index, text);
}
#endif

} // namespace tvx::ui::wx

#pragma once

// An editable combo box whose list takes each item whole, in one change:
// the toolkit's own insertion adds an empty row and then sets its text, and
// the popup's handlers of each change cost as much as the row. Lists of
// many items (a code's values, the symbols of an expression) fill in about
// half the time; what the combo shows and does is the same.
//
// Items may also be held: the toolkit's popup makes a menu item for each
// item it is given, so a list given as held goes to the toolkit only when
// first needed (the popup opening, the keyboard focus, a key or the wheel
// in any part of the combo, an edit or the client data of an item). Until
// then the combo answers the items, their look-up and the item picked from
// what it holds, and the best size measures the held texts. Where the
// toolkit does not tell of each need, the items are given at once.

#include <wx/arrstr.h>
#include <wx/combobox.h>

#include <optional>

namespace tvx::ui::wx {

class WholeItemComboBox : public wxComboBox {
public:
  using wxComboBox::wxComboBox;

  // How many items went in the toolkit's own way because the one-step
  // insertion was not to be had (its calls not found, or a list of another
  // kind); 0 on GTK as the program runs.
  unsigned toolkitInsertions() const { return toolkitInsertions_; }

  // Replaces the list's items with these, held until first needed (none
  // held when there are none); the entry's text stays.
  void holdItems(wxArrayString items);
  // Whether items are held, not yet given to the toolkit.
  bool holdsItems() const { return held_.has_value(); }
  // Gives the held items to the toolkit, with the item picked meanwhile.
  void releaseItems();

  unsigned int GetCount() const override;
  wxString GetString(unsigned int n) const override;
  void SetString(unsigned int n, const wxString& text) override;
  int FindString(const wxString& text, bool caseSensitive = false) const override;
  void SetSelection(int n) override;
  using wxComboBox::SetSelection;
  int GetSelection() const override;
  using wxComboBox::GetSelection;
  void Popup() override;

protected:
  int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                    wxClientDataType type) override;
  void DoClear() override;
  void DoDeleteOneItem(unsigned int n) override;
  void DoSetItemClientData(unsigned int n, void* clientData) override;
  void* DoGetItemClientData(unsigned int n) const override;
#ifdef __WXGTK__
  void GTKInsertComboBoxTextItem(unsigned int index, const wxString& text) override;
#endif

private:
  void releaseBeforeInput(wxEvent& event);
  static void releaseBeforePopup(void* combo);
  static void forgetHeldPick(void* combo);

  unsigned toolkitInsertions_ = 0;
  std::optional<wxArrayString> held_;
  // The held item picked, whose text the entry shows; GTK forgets its
  // picked item as the text changes, and so does this.
  int heldSelection_ = wxNOT_FOUND;
  bool releaseHooked_ = false;
  // Whether every need of the items and every change of the text is heard;
  // where not, items are given at once.
  bool canHold_ = false;
};

} // namespace tvx::ui::wx

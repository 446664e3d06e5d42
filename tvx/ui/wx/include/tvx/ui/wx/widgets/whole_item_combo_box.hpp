#pragma once

// An editable combo box whose list takes each item whole, in one change:
// the toolkit's own insertion adds an empty row and then sets its text, and
// the popup's handlers of each change cost as much as the row. Lists of
// many items (a code's values, the symbols of an expression) fill in about
// half the time; what the combo shows and does is the same.

#include <wx/combobox.h>

namespace tvx::ui::wx {

class WholeItemComboBox : public wxComboBox {
public:
  using wxComboBox::wxComboBox;

protected:
#ifdef __WXGTK__
  void GTKInsertComboBoxTextItem(unsigned int index, const wxString& text) override;
#endif
};

} // namespace tvx::ui::wx

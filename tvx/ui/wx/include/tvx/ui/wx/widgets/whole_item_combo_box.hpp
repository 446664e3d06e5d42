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

  // How many items went in the toolkit's own way because the one-step
  // insertion was not to be had (its calls not found, or a list of another
  // kind); 0 on GTK as the program runs.
  unsigned toolkitInsertions() const { return toolkitInsertions_; }

protected:
#ifdef __WXGTK__
  void GTKInsertComboBoxTextItem(unsigned int index, const wxString& text) override;
#endif

private:
  unsigned toolkitInsertions_ = 0;
};

} // namespace tvx::ui::wx

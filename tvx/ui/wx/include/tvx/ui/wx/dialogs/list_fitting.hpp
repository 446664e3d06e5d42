#pragma once

// Sizes a report list for the dialog fitted around it: wide enough for its
// columns whole and tall enough for a number of rows, never smaller than
// the minimum it had. The dialog then fits its sizer and keeps within the
// display (fit_to_display.hpp).

class wxListCtrl;

namespace tvx::ui::wx {

void fit_list_to_columns(wxListCtrl& list, int rows);

} // namespace tvx::ui::wx

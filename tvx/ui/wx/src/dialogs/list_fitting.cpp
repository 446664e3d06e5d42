/*
 * Raises a list control's minimum size so that its columns and a given number of rows fit, never
 * lowering a minimum already set.
 */
#include "tvx/ui/wx/dialogs/list_fitting.hpp"

#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>

namespace tvx::ui::wx {

void fit_list_to_columns(wxListCtrl& list, int rows) {
  int width = 0;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    width += list.GetColumnWidth(column);
  }
  wxRect row;
  // An empty list has no row to measure, so the height is estimated from the font. With a
  // character height of 16 at normal scale, ten rows need 28 + 22 * 10 + 4 = 252 pixels.
  const int rowHeight = list.GetItemCount() > 0 && list.GetItemRect(0, row) ? row.height
                                                                            : list.GetCharHeight() + list.FromDIP(6);
  // The header row, the frame and room for a vertical scroll bar.
  const int frame = list.FromDIP(4);
  const int header = list.GetCharHeight() + list.FromDIP(12);
  const wxSize wanted(width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list) + frame,
                      header + rowHeight * rows + frame);
  const wxSize minimum = list.GetMinSize();
  list.SetMinSize(wxSize(std::max(minimum.x, wanted.x), std::max(minimum.y, wanted.y)));
}

} // namespace tvx::ui::wx

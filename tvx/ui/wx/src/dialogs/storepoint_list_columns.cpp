#include "tvx/ui/wx/dialogs/storepoint_list_columns.hpp"

#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>

namespace tvx::ui::wx {

void keep_storepoint_dates_in_view(wxListView& list) {
  const int columns = list.GetColumnCount();
  if (columns < 2) {
    return;
  }
  int others = 0;
  for (int column = 1; column < columns; ++column) {
    others += list.GetColumnWidth(column);
  }
  wxListItem heading;
  heading.SetMask(wxLIST_MASK_TEXT);
  list.GetColumn(0, heading);
  // The heading's text with the room the header gives it.
  const int minimum = list.GetTextExtent(heading.GetText()).GetWidth() + list.FromDIP(16);
  // The client width may not yet have lost the vertical scroll bar that a
  // long list shows.
  const int room = list.GetClientSize().GetWidth() - others - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list);
  if (list.GetColumnWidth(0) > room) {
    list.SetColumnWidth(0, std::max(room, minimum));
  }
}

} // namespace tvx::ui::wx

#pragma once

// What a dialog built around a report list must show when it opens: every
// column whole, at least `rows` rows (or all it has), every button inside the
// dialog, and the dialog within the display's work area. Failures are
// reported by GoogleTest.

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listctrl.h>

namespace tvx::ui::wx::testing {

inline void expect_list_dialog_fit(const wxDialog& dialog, const wxListCtrl& list, int rows) {
  int columns = 0;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    columns += list.GetColumnWidth(column);
  }
  EXPECT_GE(list.GetClientSize().x, columns) << "every column whole";
  EXPECT_GE(list.GetCountPerPage(), rows) << "rows shown";
  const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
  for (const wxWindow* child : dialog.GetChildren()) {
    if (const auto* button = dynamic_cast<const wxButton*>(child); button != nullptr && button->IsShown()) {
      EXPECT_TRUE(client.Contains(button->GetRect())) << button->GetLabel();
    }
  }
  const int display = wxDisplay::GetFromWindow(&dialog);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  EXPECT_LE(dialog.GetSize().x, area.width);
  EXPECT_LE(dialog.GetSize().y, area.height);
}

} // namespace tvx::ui::wx::testing

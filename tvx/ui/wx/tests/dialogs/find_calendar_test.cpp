/*
 * Checks which day the date dialog shows for the time it is given and what it writes back through
 * the caller's pointer. A parameterised test opens it once per button, Cancel and OK, for each
 * starting time, under a clock fixed at 15:00 on 14 March 2024. A separate test covers the width
 * for a long prompt and a day changed in the picker.
 */
#include "tvx/ui/wx/dialogs/find_calendar.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;

// Example: opened with 5 October 2023 08:00, the picker shows that day, Cancel leaves 08:00 and OK
// writes 00:00. Opened with not-a-date, the variable holds today at 00:00 even after Cancel.
struct FindCalendarCase {
  const char* name;
  ptime opened;
  ptime shownDay;       // the picker's day at 00:00
  ptime afterCancel;    // the opener's variable after Cancel
  ptime afterOk;        // after OK without touching the picker
};

class FindCalendarTest : public ::testing::TestWithParam<FindCalendarCase> {
protected:
  // The 15:00 makes a time of day left in "today" visible, since the expected values are at
  // midnight.
  tvx::testing::ScopedFixedClock clock{ptime(date(2024, 3, 14), hours(15))};
};

// Clicks the button of the shown dialog; true when that ended the dialog.
bool find_calendar_click(FindCalendar& dialog, int id) {
  // Shown and settled first, so a hidden dialog afterwards is the work of the click.
  dialog.Show();
  tvx::testing::yield_until_idle();
  wxWindow* button = dialog.FindWindow(id);
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  tvx::testing::yield_until_idle();
  return !dialog.IsShown();
}

TEST_P(FindCalendarTest, ShowsTheDayAndWritesItAtMidnightOnOkOnly) {
  const FindCalendarCase& test = GetParam();
  for (const int button : {static_cast<int>(wxID_CANCEL), static_cast<int>(wxID_OK)}) {
    // A fresh copy for each button, since the dialog writes into it.
    ptime variable = test.opened;
    auto* dialog = new FindCalendar(&variable, "Lag successor until", nullptr, 4242, "Lag To...");
    EXPECT_EQ(dialog->GetTitle(), "Lag To...");
    // The id passed in is not taken over by the dialog.
    EXPECT_NE(dialog->GetId(), 4242);
    EXPECT_EQ(dialog->promptLabel->GetLabel(), "Lag successor until");
    EXPECT_EQ(dialog->datePicker->GetId(), 10001);
    EXPECT_EQ(dialog->datePicker->GetName(), "datectrl");
    wxDateTime shown = dialog->datePicker->GetValue();
    // The picker's value may carry a time of day; just the day is compared.
    shown.ResetTime();
    EXPECT_EQ(to_ptime(shown), test.shownDay) << test.name;
    EXPECT_TRUE(find_calendar_click(*dialog, button));
    if (button == wxID_OK) {
      EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
      EXPECT_EQ(variable, test.afterOk) << test.name;
    } else {
      EXPECT_EQ(variable, test.afterCancel) << test.name;
    }
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
}

// Test names may hold letters, digits and underscores, so the index stands in for the readable
// name, which goes into the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Dates, FindCalendarTest,
    ::testing::Values(
        FindCalendarCase{"not a date: today", ptime(boost::date_time::not_a_date_time), ptime(date(2024, 3, 14)),
                         ptime(date(2024, 3, 14)), ptime(date(2024, 3, 14))},
        FindCalendarCase{"08:00 start", ptime(date(2023, 10, 5), hours(8)), ptime(date(2023, 10, 5)),
                         ptime(date(2023, 10, 5), hours(8)), ptime(date(2023, 10, 5))},
        FindCalendarCase{"midnight", ptime(date(2025, 1, 31)), ptime(date(2025, 1, 31)), ptime(date(2025, 1, 31)),
                         ptime(date(2025, 1, 31))}),
    [](const ::testing::TestParamInfo<FindCalendarCase>& info) { return "case" + std::to_string(info.index); });

TEST(FindCalendarLayoutTest, ALongPromptWidensTheDialogAndTheChosenDayIsWritten) {
  ptime shortVariable(date(2023, 10, 5));
  ptime longVariable(date(2023, 10, 5));
  auto* shortDialog = new FindCalendar(&shortVariable, "Until", nullptr);
  auto* longDialog = new FindCalendar(
      &longVariable, "Lag successor until the day the concrete of the north abutment has cured", nullptr);
  // Compared before either dialog is shown, so the width must be settled in the constructor.
  EXPECT_GT(longDialog->GetSize().GetWidth(), shortDialog->GetSize().GetWidth());
  // The 13:30 is dropped on OK: 20 November 2023 00:00 is written.
  longDialog->datePicker->SetValue(wxDateTime(20, wxDateTime::Nov, 2023, 13, 30));
  longDialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*longDialog, "find_calendar").empty());
  EXPECT_EQ(longDialog->GetDefaultItem(), longDialog->FindWindow(wxID_OK));
  EXPECT_TRUE(find_calendar_click(*longDialog, wxID_OK));
  EXPECT_EQ(longVariable, ptime(date(2023, 11, 20)));
  shortDialog->Destroy();
  longDialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

/*
 * Checks the editor for a repeating non-work rule: the form it proposes for a new rule, the one it
 * shows for an existing rule, and its answer to a kind it cannot edit. The helpers change a
 * control and send the event a user's action would cause, so the dialog's handlers update the
 * dependent controls at once. The result is read through getNonWork, which keeps the earlier rule
 * until OK accepts the form.
 */
#include "tvx/ui/wx/dialogs/calendar_recurrence.hpp"

#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/testing/wx/modal_answer.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::at;

// Sent to the button's handler directly, so the dialog can be tested without running modally. It
// relies on the dialog having a child with the id wxID_OK.
void click_recurrence_ok(wxDialog& dialog) {
  wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
  click.SetEventObject(dialog.FindWindow(wxID_OK));
  dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
}

// SetSelection sends no event, so the choice event is sent by hand; without it the panel, labels
// and size would not follow. The tests use index 0 for Daily and 2 for Monthly.
void choose_recurrence_frequency(CalendarRecurrence& dialog, int index) {
  dialog.frequency->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, dialog.frequency->GetId());
  event.SetEventObject(dialog.frequency);
  event.SetInt(index);
  dialog.frequency->GetEventHandler()->ProcessEvent(event);
}

// Setting a radio button from code sends no event either, and the fields that depend on it are
// enabled in response to one.
void pick_recurrence_radio(wxRadioButton& button) {
  button.SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, button.GetId());
  event.SetEventObject(&button);
  event.SetInt(1);
  button.GetEventHandler()->ProcessEvent(event);
}

TEST(CalendarRecurrenceTest, ANewRuleIsMonthlyOnTheDayWithoutEnd) {
  auto* dialog = new CalendarRecurrence(nullptr, at(2024, 5, 29, 13), nullptr);
  EXPECT_EQ(dialog->GetTitle(), "Non-Work Recurrence");
  EXPECT_EQ(dialog->frequency->GetStringSelection(), "Monthly");
  EXPECT_EQ(dialog->optionsBox->GetLabel(), "Monthly Options");
  EXPECT_EQ(dialog->repeatEvery->GetValue(), 1);
  EXPECT_EQ(dialog->unitLabel->GetLabel(), "Month");
  EXPECT_TRUE(dialog->dayOfMonth->GetValue());
  EXPECT_TRUE(dialog->snapToMonthEnd->GetValue());
  EXPECT_TRUE(dialog->snapToMonthEnd->IsEnabled());
  EXPECT_FALSE(dialog->ordinal->IsEnabled());
  // 29 May 2024 is a Wednesday, after the 1st, 8th, 15th and 22nd. As the fifth and final one of
  // the month it is offered as "Last".
  EXPECT_EQ(dialog->ordinal->GetStringSelection(), "Last");
  EXPECT_EQ(dialog->weekday->GetStringSelection(), "Wednesday");
  EXPECT_TRUE(dialog->never->GetValue());
  EXPECT_EQ(dialog->occurrences->GetValue(), 10);
  EXPECT_FALSE(dialog->occurrences->IsEnabled());
  EXPECT_FALSE(dialog->endDate->IsEnabled());
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "calendar_recurrence_monthly").empty());

  // Daily hides the monthly options and shrinks the dialog; Monthly brings
  // them back as they were.
  const int monthlyHeight = dialog->GetSize().GetHeight();
  choose_recurrence_frequency(*dialog, 0);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(dialog->monthlyPanel->IsShown());
  EXPECT_EQ(dialog->optionsBox->GetLabel(), "Daily Options");
  EXPECT_EQ(dialog->unitLabel->GetLabel(), "Day");
  EXPECT_LT(dialog->GetSize().GetHeight(), monthlyHeight);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "calendar_recurrence_daily").empty());

  // Every day without end is refused and the dialog stays open.
  {
    // A rule for every day with no end would leave no working day at all.
    tvx::testing::ModalAnswer answer([](wxDialog& box) {
      EXPECT_EQ(box.GetTitle(), "Invalid Non-Work");
      return wxID_OK;
    });
    click_recurrence_ok(*dialog);
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_TRUE(dialog->IsShown());
  // The refused OK stored nothing: the form says Daily, but the result is still the Monthly rule
  // the dialog began with.
  EXPECT_NE(dynamic_cast<const Monthly*>(dialog->getNonWork().get()), nullptr);

  // Ending after 5 occurrences makes the same daily rule acceptable, and the field for the number
  // becomes usable only with this choice.
  pick_recurrence_radio(*dialog->after);
  EXPECT_TRUE(dialog->occurrences->IsEnabled());
  dialog->occurrences->SetValue(5);
  click_recurrence_ok(*dialog);
  const std::unique_ptr<NonWork> rule = dialog->getNonWork();
  ASSERT_NE(dynamic_cast<const Daily*>(rule.get()), nullptr);
  EXPECT_EQ(rule->interval(), 1);
  EXPECT_EQ(rule->count(), 5u);
  // The dialog was given 29 May at 13 as the time of day; the rule starts on the bare date.
  EXPECT_EQ(rule->start(), at(2024, 5, 29));

  choose_recurrence_frequency(*dialog, 2);
  tvx::testing::yield_until_idle();
  // IsShown tells the panel's own state, whether or not the dialog around it is on screen.
  EXPECT_TRUE(dialog->monthlyPanel->IsShown());
  EXPECT_TRUE(dialog->dayOfMonth->GetValue());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST(CalendarRecurrenceTest, EditsACopyAndShowsTheRulesOptions) {
  // 14 May 2024 is the second Tuesday of its month, after the 7th, so the form shows "Second" and
  // "Tuesday". The interval of 2 turns the unit label into the plural.
  const Monthly second(boost::gregorian::date(2024, 5, 14), boost::gregorian::date(2025, 1, 1), 2, 0, false, 2);
  CalendarRecurrence dialog(&second, DateTime(), nullptr);
  EXPECT_TRUE(dialog.dayOfWeek->GetValue());
  EXPECT_EQ(dialog.ordinal->GetStringSelection(), "Second");
  EXPECT_EQ(dialog.weekday->GetStringSelection(), "Tuesday");
  EXPECT_FALSE(dialog.snapToMonthEnd->IsEnabled());
  EXPECT_EQ(dialog.unitLabel->GetLabel(), "Months");
  EXPECT_TRUE(dialog.byDate->GetValue());
  EXPECT_EQ(dialog.endDate->GetValue().Format("%Y-%m-%d"), "2025-01-01");
  // Cancel: the copy of the rule as passed in.
  EXPECT_TRUE(*dialog.getNonWork() == second);
}

TEST(CalendarRecurrenceTest, AnUnsupportedRuleIsAnAssertionAndKeepsTheBuiltControls) {
  const InternalWeekly sunday(0);
  wxString message;
  // An assert handler is a plain function pointer, so the lambda cannot capture the message. It
  // reaches it through a static pointer, which is set anew on each run because the message is a
  // local.
  static wxString* seen = nullptr;
  seen = &message;
  const wxAssertHandler_t previous = wxSetAssertHandler(
      [](const wxString&, int, const wxString&, const wxString&, const wxString& text) { *seen = text; });
  {
    CalendarRecurrence dialog(&sunday, DateTime(), nullptr);
    EXPECT_TRUE(dialog.dayOfWeek->GetValue());
    EXPECT_EQ(dialog.weekday->GetStringSelection(), "Monday");
  }
  // Restored only after the dialog's scope has ended, so that an assertion raised in its
  // destructor is also caught.
  wxSetAssertHandler(previous);
  EXPECT_EQ(message, "Unsupported non-work recurrance type used with Non-Work Recurrance dialog.");
}

} // namespace
} // namespace tvx::ui::wx

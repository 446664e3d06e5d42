/*
 * Drives the calendar editing dialog against a storepoint that holds the three default calendars,
 * with the month fixed at March 2024. The fixture's helpers change controls and send the matching
 * events, and the tests then read labels, list items and the colours of the days. Edits go to
 * working copies inside the dialog and reach the storepoint when OK is accepted, so several tests
 * compare both sides. Tests that need other storepoint contents change it first and open a second
 * dialog, since the fixture's own is already built.
 */
#include "tvx/ui/wx/dialogs/calendar_creator.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/calendar/non_work.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/calendar_recurrence.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/testing/wx/modal_answer.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

class CalendarCreatorTest : public ::testing::Test {
protected:
  CalendarCreatorTest() : storepoint("Planned", BaseUnit::Days, nullptr) {
    BitmapManager::registerEmbeddedFiles();
    // The storepoint is filled and given its default before the dialog is made, because the dialog
    // lists the calendars it finds when it opens.
    for (auto& calendar : default_calendars()) {
      storepoint.addCalendar(std::move(calendar));
    }
    storepoint.setDefaultCalendar(storepoint.getCalendar("5 Day"));
    dialog = new CalendarCreator(&storepoint, nullptr);
    // A fixed month keeps the weekdays used in the tests true whatever day they run on.
    // updateControls follows each SetDate on this dialog to bring the marks and buttons in line
    // with the new date.
    dialog->month->SetDate(wxDateTime(1, wxDateTime::Mar, 2024));
    dialog->updateControls();
  }
  ~CalendarCreatorTest() override {
    // Destroy only schedules the deletion of a top-level window. The yield carries it out while
    // the storepoint, which the dialog points to, is still alive.
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
  void select(long item) {
    dialog->list->Select(item);
    tvx::testing::yield_until_idle();
  }
  // Hands the event straight to the button's handler, so it works on a dialog that was never shown
  // and also when the button is disabled. A test that cares about the enabled state must check it
  // separately.
  void click(int id) {
    wxWindow* button = dialog->FindWindow(id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }
  // The weekday counts from 0 for Sunday to 6 for Saturday; at() throws for anything else.
  // SetValue sends no event, so the box is changed first and the event is then sent with the new
  // state, as a real click would do.
  void toggleBox(int weekday) {
    wxCheckBox* box = dialog->workDays.at(static_cast<std::size_t>(weekday));
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
  }
  // The day is the day of the month, from 1. A day without an attribute gives an invalid colour,
  // which equals none of the real colours the tests compare with.
  wxColour dayColour(std::size_t day) const {
    const wxCalendarDateAttr* attr = dialog->month->GetAttr(day);
    return attr != nullptr ? attr->GetTextColour() : wxColour();
  }
  bool dayBold(std::size_t day) const {
    const wxCalendarDateAttr* attr = dialog->month->GetAttr(day);
    // 700 is the numeric weight of a bold font in wxWidgets.
    return attr != nullptr && attr->GetFont().GetNumericWeight() >= 700;
  }

  // Whether the month calendar on screen shows any pixel in the non-working
  // colour.
  bool monthShowsNonWorkColour(const char* name) {
    const std::string path = tvx::testing::grab_window(*dialog->month, name);
    cairo_surface_t* image = tvx::testing::read_png(path);
    // Held in a flag that ends both loops, rather than returned at once, so that the surface is
    // destroyed on either outcome.
    bool found = false;
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    for (int y = 0; y < height && !found; ++y) {
      for (int x = 0; x < width && !found; ++x) {
        const tvx::testing::Rgb pixel = tvx::testing::pixel_rgb(image, x, y);
        // Each channel may differ by up to 11, because smoothed glyph edges blend with the
        // background: red passes from 202 to 224. The three centre values must stay equal to those
        // of nonWork below.
        found = std::abs(pixel.red - 213) < 12 && std::abs(pixel.green - 95) < 12 && std::abs(pixel.blue - 74) < 12;
      }
    }
    cairo_surface_destroy(image);
    return found;
  }

  Storepoint storepoint;
  CalendarCreator* dialog = nullptr;
  const wxColour nonWork{213, 95, 74};
};

TEST_F(CalendarCreatorTest, OpensWithNothingSelectedAndGreyDays) {
  EXPECT_EQ(dialog->GetId(), CalendarCreator::dialogId);
  EXPECT_EQ(dialog->GetTitle(), "Calendar Creator");
  ASSERT_EQ(dialog->list->GetItemCount(), 3);
  EXPECT_EQ(dialog->list->GetItemText(0), "5 Day");
  EXPECT_FALSE(dialog->settings->IsEnabled());
  EXPECT_FALSE(dialog->copyButton->IsEnabled());
  EXPECT_FALSE(dialog->removeButton->IsEnabled());
  EXPECT_FALSE(dialog->setAsDefault->IsEnabled());
  wxListItem item;
  item.SetId(0);
  // The mask limits the query to the image; the same item is reused for row 1 by changing its id.
  // Image 1 marks the default calendar, "5 Day", and image 0 the others.
  item.SetMask(wxLIST_MASK_IMAGE);
  dialog->list->GetItem(item);
  EXPECT_EQ(item.GetImage(), 1);
  item.SetId(1);
  dialog->list->GetItem(item);
  EXPECT_EQ(item.GetImage(), 0);
  for (std::size_t day = 1; day <= 31; ++day) {
    EXPECT_EQ(dayColour(day), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)) << day;
  }
  for (const wxCheckBox* box : dialog->workDays) {
    EXPECT_FALSE(box->GetValue());
  }
  dialog->Show();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "calendar_creator_unselected").empty());
  // Checks the drawn pixels as well as the attributes: with no calendar selected, no day may
  // appear in the non-working colour.
  EXPECT_FALSE(monthShowsNonWorkColour("calendar_creator_unselected_month"));
}

// Long names that differ only at their ends, as imported calendars' do,
// show whole in the list when the dialog opens.
TEST_F(CalendarCreatorTest, LongNamesShowWholeInTheList) {
  const char* const names[] = {"HS2 - 8h x 5d Working Week (No Holidays)", "HS2 - 8h x 5d Working Week (Holidays)",
                               "HS2 - 8h x 7d Working Week (No Holidays)"};
  for (const char* name : names) {
    ASSERT_TRUE(storepoint.addCalendar(std::make_unique<Calendar>(name)));
  }
  // The fixture's dialog was built before these names were added, so a new one is needed to list
  // them.
  auto* opened = new CalendarCreator(&storepoint, nullptr);
  opened->Show();
  tvx::testing::yield_until_idle();
  const int column = opened->list->GetColumnWidth(0);
  // A column wider than the client area would need scrolling to read the ends of the names, the
  // only part where they differ.
  EXPECT_LE(column, opened->list->GetClientSize().x);
  int found = 0;
  for (long item = 0; item < opened->list->GetItemCount(); ++item) {
    const wxString text = opened->list->GetItemText(item);
    SCOPED_TRACE(text.utf8_string());
    // The icon stands before the text.
    EXPECT_LT(opened->list->GetTextExtent(text).x + opened->list->FromDIP(20), column);
    // Adds 1 for a long name and 0 for a default calendar. The text is a std::string, so the
    // comparison is by content and not by pointer.
    found += std::count(std::begin(names), std::end(names), text.utf8_string());
  }
  EXPECT_EQ(found, 3);
  EXPECT_FALSE(tvx::testing::grab_window(*opened, "calendar_creator_long_names").empty());
  opened->Destroy();
}

TEST_F(CalendarCreatorTest, OpensOnTheMonthOfTheDataDate) {
  // Not today's month: the month the schedule is statused in, with its marks.
  storepoint.setStartDate(DateTime(Date(2019, 1, 7)));
  storepoint.setDataDate(DateTime(Date(2019, 7, 15)));
  auto* opened = new CalendarCreator(&storepoint, nullptr);
  EXPECT_EQ(opened->month->GetDate().FormatISODate(), "2019-07-15");
  EXPECT_EQ(opened->selectedDay(), Date(2019, 7, 15));
  // select() acts on the fixture's dialog, so the row of this second one is selected directly.
  opened->list->Select(0);
  tvx::testing::yield_until_idle();
  // 6 July 2019 is a Saturday of "5 Day", 8 July a Monday.
  const wxCalendarDateAttr* saturday = opened->month->GetAttr(6);
  const wxCalendarDateAttr* monday = opened->month->GetAttr(8);
  ASSERT_NE(saturday, nullptr);
  ASSERT_NE(monday, nullptr);
  EXPECT_EQ(saturday->GetTextColour(), nonWork);
  EXPECT_NE(monday->GetTextColour(), nonWork);
  opened->Show();
  EXPECT_FALSE(tvx::testing::grab_window(*opened, "calendar_creator_data_date_month").empty());
  opened->Destroy();
}

TEST_F(CalendarCreatorTest, MarksNonWorkingDaysAndTogglesDays) {
  select(0); // "5 Day"; 2 and 3 March 2024 are a weekend
  EXPECT_TRUE(dialog->settings->IsEnabled());
  // "5 Day" is the default calendar here, and the default cannot be removed; another must be made
  // the default first.
  EXPECT_FALSE(dialog->removeButton->IsEnabled());
  EXPECT_EQ(dialog->name->GetValue(), "5 Day");
  EXPECT_FALSE(dialog->workDays[0]->GetValue());
  EXPECT_TRUE(dialog->workDays[1]->GetValue());
  EXPECT_EQ(dayColour(2), nonWork);
  EXPECT_TRUE(dayBold(2));
  EXPECT_EQ(dayColour(4), dialog->GetForegroundColour());
  EXPECT_FALSE(dayBold(4));
  dialog->Show();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "calendar_creator_five_day").empty());
  EXPECT_TRUE(monthShowsNonWorkColour("calendar_creator_five_day_month"));

  // Monday the 4th: one day, then back.
  dialog->month->SetDate(wxDateTime(4, wxDateTime::Mar, 2024));
  dialog->updateControls();
  EXPECT_EQ(dialog->nonWorkButton->GetLabel(), "Set as Non-Work");
  // The button acts on the selected date alone when that is a Monday to be freed: the 4th changes
  // colour while the 11th, also a Monday, stays a working day.
  click(CalendarCreator::nonWorkId);
  EXPECT_EQ(dialog->nonWorkButton->GetLabel(), "Set as Workday");
  EXPECT_EQ(dayColour(4), nonWork);
  EXPECT_EQ(dayColour(11), dialog->GetForegroundColour());
  click(CalendarCreator::nonWorkId);
  EXPECT_EQ(dayColour(4), dialog->GetForegroundColour());

  // A Saturday freed frees every Saturday and checks its box.
  dialog->month->SetDate(wxDateTime(9, wxDateTime::Mar, 2024));
  dialog->updateControls();
  click(CalendarCreator::nonWorkId);
  EXPECT_TRUE(dialog->workDays[6]->GetValue());
  EXPECT_EQ(dayColour(16), dialog->GetForegroundColour());

  // The seventh non-working weekday is refused and its box checked again.
  tvx::testing::ModalAnswer answer([](wxDialog& box) {
    EXPECT_EQ(box.GetTitle(), "Error Changing Workday");
    return wxID_OK;
  });
  // Sunday is already off and Saturday was just made a working day. Unchecking 1 to 5 leaves
  // Saturday as the last working weekday, so the sixth toggle is the one refused: one message, and
  // box 6 checked again.
  for (int weekday = 1; weekday <= 6; ++weekday) {
    toggleBox(weekday);
  }
  EXPECT_EQ(answer.shown, 1);
  EXPECT_TRUE(dialog->workDays[6]->GetValue());
  // Nothing reached the storepoint.
  EXPECT_EQ(storepoint.getCalendar("5 Day")->nonWork().size(), 2u);
}

TEST_F(CalendarCreatorTest, TheWheelTurnsTheMonthAndRedrawsTheMarks) {
  select(0);
  dialog->Show();
  tvx::testing::yield_until_idle();
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.SetEventObject(dialog->month);
  // A rotation of -120 with a delta of 120 is one notch of the wheel. The event goes to the
  // calendar's own handler, so the pointer need not be over it.
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  dialog->month->GetEventHandler()->ProcessEvent(wheel);
  tvx::testing::yield_until_idle();
  const wxDateTime shown = dialog->month->GetDate();
  EXPECT_NE(shown.GetMonth(), wxDateTime::Mar);
  // April 2024 starts on a Monday, so the 6th is a Saturday; in May the 4th.
  const std::size_t saturday = shown.GetMonth() == wxDateTime::Apr ? 6 : 3;
  EXPECT_EQ(dayColour(saturday), nonWork) << shown.FormatISODate();
}

TEST_F(CalendarCreatorTest, RepeatedNamesKeepTheDialogOpenAndCancelChangesNothing) {
  // Both additions get the same name, "New Calendar". The list accepts this, and the clash is
  // reported only when OK is pressed.
  click(CalendarCreator::addId);
  click(CalendarCreator::addId);
  tvx::testing::yield_until_idle();
  ASSERT_EQ(dialog->list->GetItemCount(), 5);
  EXPECT_EQ(dialog->list->GetItemText(4), "New Calendar");
  {
    tvx::testing::ModalAnswer answer([](wxDialog& box) {
      EXPECT_EQ(box.GetTitle(), "Cannot Modify Calendars");
      return wxID_OK;
    });
    click(wxID_OK);
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_EQ(storepoint.calendars().size(), 3u);
  // An emptied name field renames nothing.
  select(4);
  // wxTextCtrl::SetValue sends a text event, unlike ChangeValue, so the list follows the field as
  // if the name had been typed.
  dialog->name->SetValue("");
  EXPECT_EQ(dialog->list->GetItemText(4), "New Calendar");
  dialog->name->SetValue("Night");
  EXPECT_EQ(dialog->list->GetItemText(4), "Night");
  {
    tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_OK; });
    // Asked directly, an empty name is refused with a message, whereas emptying the field above
    // passes without one.
    EXPECT_FALSE(dialog->renameSelected(""));
    EXPECT_EQ(answer.shown, 1);
  }
  select(1);
  click(CalendarCreator::removeId);
  EXPECT_EQ(dialog->list->GetItemCount(), 4);
  // The removal is only recorded among the edits: the list drops from 5 to 4 while the storepoint
  // keeps its 3 calendars.
  EXPECT_EQ(dialog->edits().removals().size(), 1u);
  // Cancel: the storepoint as it was.
  EXPECT_EQ(storepoint.calendars().size(), 3u);
  EXPECT_NE(storepoint.getCalendar("6 Day"), nullptr);
}

TEST_F(CalendarCreatorTest, RepeatAddsOrReplacesTheRecurrenceOfTheDay) {
  select(2); // "7 Day"
  dialog->month->SetDate(wxDateTime(13, wxDateTime::Mar, 2024));
  dialog->updateControls();
  // The entry is fetched once and read after each edit, so both openings of the editor must work
  // on this same working copy.
  const CalendarCreatorEdits::Entry* entry = dialog->selectedEntry();
  ASSERT_NE(entry, nullptr);
  int shown = 0;
  tvx::testing::ModalAnswer answer([&](wxDialog& editor) {
    auto& recurrence = dynamic_cast<CalendarRecurrence&>(editor);
    EXPECT_EQ(recurrence.GetTitle(), "Non-Work Recurrence");
    EXPECT_EQ(recurrence.frequency->GetStringSelection(), "Monthly");
    // The first opening sees 0 and accepts the rule as proposed. The second sees 1, changes the
    // interval and sends the editor its own OK click, so that the new value is stored in its
    // result.
    if (shown++ == 1) {
      // The second time: every second month.
      recurrence.repeatEvery->SetValue(2);
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      ok.SetEventObject(recurrence.FindWindow(wxID_OK));
      recurrence.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    }
    return wxID_OK;
  });
  // A working day: a new rule, monthly on the 13th.
  click(CalendarCreator::repeatId);
  ASSERT_EQ(entry->copy->nonWork().size(), 1u);
  EXPECT_EQ(dialog->nonWorkButton->GetLabel(), "Set as Workday");
  EXPECT_EQ(dayColour(13), nonWork);
  // On that day the editor gets the rule and its result replaces it.
  click(CalendarCreator::repeatId);
  EXPECT_EQ(shown, 2);
  // Still one rule: a second one here would mean that the edited rule was added beside the old
  // one.
  ASSERT_EQ(entry->copy->nonWork().size(), 1u);
  EXPECT_EQ(entry->copy->nonWork().front()->interval(), 2);
  EXPECT_TRUE(storepoint.getCalendar("7 Day")->nonWork().empty());
}

TEST_F(CalendarCreatorTest, OkAppliesTheWorkingCopies) {
  select(2);
  // "7 Day" becomes the default before "5 Day" is removed, since the storepoint must not lose its
  // default calendar.
  click(CalendarCreator::setAsDefaultId);
  select(0);
  click(CalendarCreator::removeId);
  click(wxID_OK);
  EXPECT_EQ(storepoint.calendars().size(), 2u);
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "7 Day");
  // The accepted dialog gives up its list but still exists; the fixture's destructor destroys it.
  EXPECT_EQ(dialog->list->GetItemCount(), 0);
}

} // namespace
} // namespace tvx::ui::wx

/*
 * Drives the real dialog over a storepoint of four activities by handing it the events a user
 * would cause, then compares the ids in the result list. Each step sets a control silently, sends
 * the matching event and lets the event loop run until idle before it checks. The first test
 * follows the search criteria and the switch between text and date, the second the way from a
 * search to a confirmed activity. Both destroy the dialog and yield at the end, because wxWidgets
 * deletes a top-level window later, from the event loop, and the storepoint has to outlive it.
 */
#include "tvx/ui/wx/dialogs/find_act_dlg.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::day;

class FindActDlgTest : public ::testing::Test {
protected:
  // The ids go in out of order, so a list in insertion order would fail. A1 and A10 share day 1,
  // at 00:00 and 08:00, which is what the search by day relies on.
  FindActDlgTest() {
    add("XA100", "Pour slab", day(0));
    add("A10", "Herr Müller signs", day(1) + boost::posix_time::hours(8));
    add("A1", "Survey", day(1));
    add("B2", "Backfill", day(2));
  }
  void add(const char* id, const char* description, DateTime start) {
    Activity activity(id, &storepoint);
    activity.setDescription(description);
    activity.setCurrentDates(make_date_period(start, start + boost::posix_time::hours(4)));
    storepoint.createActivity(std::move(activity));
  }
  static std::vector<std::string> listed(FindActDlg& dialog) {
    std::vector<std::string> rows;
    // Column 0 holds the id; the rows are read top down, so comparisons check the order as well as
    // the matches.
    for (long row = 0; row < dialog.resultList->GetItemCount(); ++row) {
      rows.push_back(dialog.resultList->GetItemText(row, 0).utf8_string());
    }
    return rows;
  }
  // The event object and id are set by hand because handlers may be found by id. Sending is
  // synchronous; the yield is for work that was queued meanwhile.
  static void send(wxWindow* window, wxEventType type) {
    wxCommandEvent event(type, window->GetId());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }

  Storepoint storepoint{"Planned", BaseUnit::Days, nullptr};
};

TEST_F(FindActDlgTest, SearchesByTextOrDayInNaturalIdOrder) {
  auto* dialog = new FindActDlg(nullptr, &storepoint);
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dialog->GetTitle(), "Find Activity");
  EXPECT_EQ(dialog->searchByBox->GetCount(), 8U);
  EXPECT_EQ(dialog->searchByBox->GetString(3), "Early Finish");
  EXPECT_EQ(wxWindow::FindFocus(), dialog->searchText);
  EXPECT_FALSE(dialog->datePicker->IsShown());
  EXPECT_EQ(dialog->resultList->GetColumnCount(), 2);
  // With the text still empty, the search lists all four activities.
  send(dialog->FindWindow(FindActDlg::searchButtonId), wxEVT_BUTTON);
  EXPECT_EQ(listed(*dialog), (std::vector<std::string>{"A1", "A10", "B2", "XA100"}));
  // The match ignores case and may lie inside the id: "a1" finds XA100 too, but not B2.
  dialog->searchText->ChangeValue("a1");
  send(dialog->FindWindow(FindActDlg::searchButtonId), wxEVT_BUTTON);
  EXPECT_EQ(listed(*dialog), (std::vector<std::string>{"A1", "A10", "XA100"}));
  dialog->searchByBox->SetSelection(1);
  // Setting the selection from code sends no event, so without this the dialog would not learn of
  // the new criterion.
  send(dialog->searchByBox, wxEVT_RADIOBOX);
  dialog->searchText->ChangeValue(wxString::FromUTF8("müller"));
  send(dialog->FindWindow(FindActDlg::searchButtonId), wxEVT_BUTTON);
  EXPECT_EQ(listed(*dialog), (std::vector<std::string>{"A10"}));

  // A day: the date picker replaces the text; the list keeps its rows.
  dialog->searchByBox->SetSelection(2);
  send(dialog->searchByBox, wxEVT_RADIOBOX);
  EXPECT_FALSE(dialog->searchText->IsShown());
  EXPECT_TRUE(dialog->datePicker->IsShown());
  EXPECT_EQ(listed(*dialog), (std::vector<std::string>{"A10"}));
  dialog->datePicker->SetValue(to_wxDateTime(day(1)));
  // XA100 on day 0 and B2 on day 2 drop out.
  send(dialog->FindWindow(FindActDlg::searchButtonId), wxEVT_BUTTON);
  // The 08:00 start counts for its day.
  EXPECT_EQ(listed(*dialog), (std::vector<std::string>{"A1", "A10"}));
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "find_act_dlg").empty());
  dialog->searchByBox->SetSelection(0);
  send(dialog->searchByBox, wxEVT_RADIOBOX);
  EXPECT_TRUE(dialog->searchText->IsShown());
  EXPECT_FALSE(dialog->datePicker->IsShown());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(FindActDlgTest, EnterChoosesTheFirstRowAndActivationPressesOk) {
  auto* dialog = new FindActDlg(nullptr, &storepoint);
  int oks = 0;
  Activity* confirmed = nullptr;
  // The handler does not skip the event, so processing ends here and the dialog stays usable after
  // each OK.
  dialog->Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent&) {
        ++oks;
        confirmed = dialog->chosenActivity();
      },
      wxID_OK);
  dialog->Show();
  tvx::testing::yield_until_idle();
  // OK without a chosen activity: the opener's handler finds none.
  send(dialog->okButton, wxEVT_BUTTON);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(confirmed, nullptr);
  dialog->searchText->ChangeValue("B");
  // B2 is the one id with a "B", so the first row is also the sole one.
  send(dialog->searchText, wxEVT_TEXT_ENTER);
  ASSERT_EQ(listed(*dialog), (std::vector<std::string>{"B2"}));
  ASSERT_NE(dialog->chosenActivity(), nullptr);
  EXPECT_EQ(dialog->chosenActivity()->getId(), "B2");
  EXPECT_EQ(dialog->resultList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
  EXPECT_EQ(wxWindow::FindFocus(), dialog->resultList);
  // No row is set in this event; B2 has to come from the choice Enter made.
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, FindActDlg::resultListId);
  activated.SetEventObject(dialog->resultList);
  dialog->resultList->GetEventHandler()->ProcessEvent(activated);
  EXPECT_EQ(oks, 2);
  ASSERT_NE(confirmed, nullptr);
  EXPECT_EQ(confirmed->getId(), "B2");
  // A search without matches leaves the list empty.
  dialog->searchText->ChangeValue("nothing");
  send(dialog->searchText, wxEVT_TEXT_ENTER);
  EXPECT_EQ(dialog->resultList->GetItemCount(), 0);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

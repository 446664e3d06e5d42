/*
 * Drives the dialogs that create and delete storepoints through their own controls and checks what
 * ends up in the project. The create tests share a fixture with three storepoints: open() shows
 * the dialog, the test fills fields or sends control events, and pressCreate() tells whether the
 * dialog closed. Values set in code may send no event, so the helpers send it where the dialog has
 * to react. Window work is partly deferred, which is why yield_until_idle() runs before state is
 * read. The delete dialog is tested on a project of its own, where it must leave the storepoints
 * alone.
 */
#include "tvx/ui/wx/dialogs/create_storepoint.hpp"
#include "tvx/ui/wx/dialogs/delete_storepoint_dlg.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;

// Processes a command event as the control would send it.
void storepoint_dialog_send(wxWindow& control, wxEventType type) {
  // The event carries the control's id and object, so a handler bound on the dialog by id still
  // matches when the event travels up from the control to its parents.
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  if (type == wxEVT_RADIOBUTTON) {
    // A radio button that was switched on reports 1, which is what IsChecked() reads.
    event.SetInt(1);
  }
  control.GetEventHandler()->ProcessEvent(event);
}

// Three storepoints; "Planned" (the layout's, starting on a Saturday) is the
// oldest, "Update 3" the newest.
class CreateStorepointTest : public ::testing::Test {
protected:
  CreateStorepointTest() : layout(generate_uuid(), "Gantt") {
    planned = add("Planned", ptime(date(2024, 1, 1)));
    // Both dates are the same Saturday. The blank test needs that: a five-day calendar must move
    // the date, a seven-day one must not.
    planned->setStartDate(ptime(date(2024, 6, 1)));
    planned->setDataDate(ptime(date(2024, 6, 1)));
    add("Update 2", ptime(date(2024, 2, 1)));
    update3 = add("Update 3", ptime(date(2024, 3, 1)));
    layout.setStorepoint(planned);
  }
  ~CreateStorepointTest() override {
    // Destroy() only schedules a top-level window for deletion. Running the loop here completes it
    // while the project and the layout, which the dialog points to, still exist; members are
    // destroyed after this body.
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  Storepoint* add(const char* name, ptime created) {
    // The project holds the storepoint; callers only borrow the returned pointer.
    Storepoint* storepoint = project.createStorepoint(name, true);
    // Explicit creation times, a month apart in the constructor, fix the order of the rows.
    storepoint->setCreationTime(created);
    return storepoint;
  }
  void open(const Storepoint* initial) {
    // This overwrites the pointer, so a test that opens a second dialog must destroy the first one
    // before.
    dialog = new CreateStorepoint(&project, &layout, initial, nullptr);
    dialog->Show();
    tvx::testing::yield_until_idle();
  }
  // True when Create ended the dialog.
  bool pressCreate() {
    // The event goes straight to the handler, so a disabled button does not hold it back. A false
    // result then shows that the handler itself refuses.
    storepoint_dialog_send(*dialog->createButton, wxEVT_BUTTON);
    tvx::testing::yield_until_idle();
    return !dialog->IsShown();
  }
  void chooseBlank(const char* calendar) {
    // SetValue() sends no event, hence the one sent by hand. The calendar is picked last, after
    // the dialog's handler has run.
    dialog->blankOption->SetValue(true);
    storepoint_dialog_send(*dialog->blankOption, wxEVT_RADIOBUTTON);
    dialog->calendarChoice->SetStringSelection(calendar);
  }
  void clickColumn(int column) {
    wxListEvent event(wxEVT_LIST_COL_CLICK, CreateStorepoint::listId);
    event.SetEventObject(dialog->list);
    event.m_col = column;
    dialog->list->GetEventHandler()->ProcessEvent(event);
  }
  std::string rows() const {
    // Joins the first column in display order, so one comparison covers both the order and the
    // number of rows. An empty list gives an empty string.
    std::string shown;
    for (int row = 0; row < dialog->list->GetItemCount(); ++row) {
      shown += dialog->list->GetItemText(row).utf8_string() + ";";
    }
    return shown;
  }
  // Declared before the project, so the time is already fixed when the project is built and stays
  // fixed until it is gone.
  tvx::testing::ScopedFixedClock clock{ptime(date(2024, 5, 8), hours(15))};
  Project project;
  GanttLayout layout;
  Storepoint* planned = nullptr;
  Storepoint* update3 = nullptr;
  // Null while nothing is open. A test that destroys the dialog itself must reset this, or the
  // destructor would destroy it again.
  CreateStorepoint* dialog = nullptr;
};

TEST_F(CreateStorepointTest, OpensOnTheInitialRowAndClonesIt) {
  open(planned);
  EXPECT_EQ(dialog->GetTitle(), "Create Storepoint");
  // The suggestion depends on the initial storepoint: "Planned" has no number and gives "Update
  // 1", while "Update 3" gives "Update 4" in a later test.
  EXPECT_EQ(dialog->nameField->GetValue(), "Update 1");
  EXPECT_EQ(rows(), "Update 3;Update 2;Planned;");
  // The newest comes first, so the oldest of three is at index 2.
  EXPECT_EQ(dialog->list->GetFirstSelected(), 2);
  EXPECT_EQ(dialog->selectedStorepoint(), planned);
  EXPECT_TRUE(dialog->cloneOption->GetValue());
  EXPECT_FALSE(dialog->calendarChoice->IsEnabled());
  EXPECT_FALSE(dialog->calendarLabel->IsEnabled());
  EXPECT_EQ(dialog->calendarChoice->GetStringSelection(), "7 Day");
  EXPECT_TRUE(dialog->createButton->IsEnabled());
  EXPECT_EQ(tvx::testing::grab_window(*dialog, "create_storepoint").empty(), false);

  dialog->nameField->SetValue("Copy");
  ASSERT_TRUE(pressCreate());
  ASSERT_EQ(project.storepoints().size(), 4u);
  // A new storepoint is appended, and created() returns that same object.
  const Storepoint* copy = project.storepoints().back().get();
  EXPECT_EQ(dialog->created(), copy);
  EXPECT_EQ(copy->getName(), "Copy");
  EXPECT_NE(copy->getUuid(), planned->getUuid());
  EXPECT_EQ(copy->getParentUuid(), planned->getUuid());
  EXPECT_EQ(copy->getStartDate(), planned->getStartDate());
  EXPECT_EQ(copy->getDataDate(), planned->getDataDate());
}

TEST_F(CreateStorepointTest, LongNamesOfOneProjectLeaveTheirCreationTimesInView) {
  const std::string name = "ENABLING WORKS WORK PACKAGE STRATEGY P10 : AREA CENTRAL";
  for (const int hour : {9, 11}) {
    Storepoint* copy = project.duplicateStorepoint(name + (hour == 9 ? "" : " 1"), planned->getUuid());
    ASSERT_NE(copy, nullptr);
    // Both copies are newer than the fixture's storepoints, so the one from 11:00 comes first and
    // is the row 0 read below.
    copy->setCreationTime(ptime(date(2024, 5, 8), hours(hour)));
  }
  open(planned);
  wxListView* list = dialog->list;
  int widths = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    widths += list->GetColumnWidth(column);
  }
  EXPECT_LE(widths, list->GetClientSize().GetWidth()) << "the dates are scrolled out of view";
  wxListItem cell;
  cell.SetId(0);
  cell.SetColumn(2);
  // GetItem() fills in only what the mask names, so the text has to be asked for.
  cell.SetMask(wxLIST_MASK_TEXT);
  ASSERT_TRUE(list->GetItem(cell));
  EXPECT_TRUE(cell.GetText().EndsWith(" 11:00")) << cell.GetText();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "create_storepoint_long_names").empty());
}

TEST_F(CreateStorepointTest, CreateFollowsNameSelectionAndOption) {
  open(update3);
  EXPECT_EQ(dialog->nameField->GetValue(), "Update 4");
  dialog->nameField->SetValue("");
  EXPECT_FALSE(dialog->createButton->IsEnabled());
  // A single blank passes as a name; only an empty field disables Create.
  dialog->nameField->SetValue(" ");
  EXPECT_TRUE(dialog->createButton->IsEnabled());
  // A re-sort leaves no row selected.
  clickColumn(0);
  EXPECT_EQ(rows(), "Update 3;Update 2;Planned;");
  // A second click on the same column reverses the direction. Names and creation times sort these
  // three alike, so only this click moves the rows.
  clickColumn(0);
  EXPECT_EQ(rows(), "Planned;Update 2;Update 3;");
  EXPECT_EQ(dialog->list->GetFirstSelected(), -1);
  EXPECT_FALSE(dialog->createButton->IsEnabled());
  EXPECT_FALSE(pressCreate());
  EXPECT_EQ(project.storepoints().size(), 3u);
  // Another column keeps the direction.
  clickColumn(2);
  EXPECT_EQ(rows(), "Planned;Update 2;Update 3;");
  // A blank storepoint needs no source row, so Create becomes available although nothing is
  // selected.
  chooseBlank("5 Day");
  EXPECT_TRUE(dialog->createButton->IsEnabled());
  EXPECT_FALSE(dialog->list->IsEnabled());
  EXPECT_TRUE(dialog->calendarChoice->IsEnabled());
}

TEST_F(CreateStorepointTest, BlankStartsOnTheNextWorkingDayOfTheChosenCalendar) {
  struct Case {
    const char* calendar;
    ptime start;
  };
  // The layout's storepoint starts on Saturday 1 June 2024.
  for (const Case& test : {Case{"5 Day", ptime(date(2024, 6, 3))}, Case{"7 Day", ptime(date(2024, 6, 1))}}) {
    // Opening on update3 shows that the start date comes from the layout's storepoint and not from
    // the selected row.
    open(update3);
    chooseBlank(test.calendar);
    dialog->nameField->SetValue("Blank");
    ASSERT_TRUE(pressCreate()) << test.calendar;
    const Storepoint* blank = dialog->created();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getName(), "Blank");
    EXPECT_EQ(blank->calendars().size(), 3u);
    ASSERT_NE(blank->getDefaultCalendar(), nullptr);
    EXPECT_EQ(blank->getDefaultCalendar()->name(), test.calendar);
    // With "5 Day" the Saturday moves on two days to Monday 3 June; with "7 Day" it is a working
    // day and stays.
    EXPECT_EQ(blank->getStartDate(), test.start) << test.calendar;
    EXPECT_EQ(blank->getDataDate(), test.start) << test.calendar;
    EXPECT_FALSE(blank->activities().empty());
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(CreateStorepointTest, CancelAndEscapeLeaveTheProjectAlone) {
  // Answers the modal dialog in the user's place. The count checked below shows that exactly one
  // dialog appeared.
  tvx::testing::ModalAnswer cancel([](wxDialog& shown) {
    EXPECT_NE(dynamic_cast<CreateStorepoint*>(&shown), nullptr);
    return static_cast<int>(wxID_CANCEL);
  });
  EXPECT_EQ(run_create_storepoint(project, layout, planned, nullptr), nullptr);
  EXPECT_EQ(cancel.shown, 1);
  EXPECT_EQ(project.storepoints().size(), 3u);
}

TEST(DeleteStorepointDlgTest, ShowsTheStorepointUnclippedAndAnswersOnly) {
  Project project;
  Storepoint* storepoint = project.createStorepoint(std::string(120, 'W') + " end", true);
  storepoint->setCreationTime(ptime(date(2024, 6, 1), hours(9)));
  project.createStorepoint("Other", true);
  // The data date differs from the creation date, so labels that were mixed up would fail the
  // checks.
  storepoint->setDataDate(ptime(date(2024, 5, 8), hours(15)));
  auto* dialog = new DeleteStorepointDlg(storepoint, nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dialog->GetId(), DeleteStorepointDlg::dialogId);
  EXPECT_EQ(dialog->GetTitle(), "Delete Storepoint");
  EXPECT_EQ(dialog->nameText->GetLabel().utf8_string(), storepoint->getName());
  EXPECT_EQ(dialog->dataDateText->GetLabel(), "05/08/24");
  EXPECT_EQ(dialog->dateCreatedText->GetLabel(), "Sat Jun  1 09:00:00 2024");
  EXPECT_EQ(dialog->nameText->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  // A text narrower than its best size would be cut off.
  EXPECT_GE(dialog->nameText->GetSize().GetWidth(), dialog->nameText->GetBestSize().GetWidth());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "delete_storepoint").empty());
  // An answer hides the dialog without deleting it, so it can be shown again for the next id. Even
  // OK leaves both storepoints in place.
  for (const int id : {static_cast<int>(wxID_OK), static_cast<int>(wxID_CANCEL)}) {
    dialog->Show();
    tvx::testing::yield_until_idle();
    storepoint_dialog_send(*dialog->FindWindow(id), wxEVT_BUTTON);
    tvx::testing::yield_until_idle();
    EXPECT_FALSE(dialog->IsShown()) << id;
    EXPECT_EQ(project.storepoints().size(), 2u);
  }
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

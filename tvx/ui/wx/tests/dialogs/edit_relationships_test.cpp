/*
 * Drives the dialog that edits links between activities. The fixture fills a storepoint with three
 * activities, link() stores relationships among them, and the tests hand those relationships to
 * the dialog, alter its controls and compare what it reports with what the model still holds.
 * Button presses go through click(), which runs the handler before it returns, so a ModalAnswer
 * for a nested window has to exist before the press. Dialogs live on the heap and are deleted
 * through Destroy() and a drained event loop.
 */
#include "tvx/ui/wx/dialogs/edit_relationships.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dialogs/find_calendar.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::day;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::SS;

// A finishes at the midnight between Tuesday and Wednesday, B runs on
// Thursday, M is a start milestone; all under the five-day calendar.
class EditRelationshipsTest : public ::testing::Test {
protected:
  EditRelationshipsTest() {
    std::vector<std::unique_ptr<Calendar>> calendars = default_calendars();
    // Taken before the loop below, which moves the owning pointers out of the vector and leaves
    // null ones behind. The calendar object itself stays where it is, so this pointer can still be
    // used afterwards.
    Calendar* five = calendars[0].get();
    for (auto& calendar : calendars) {
      storepoint.addCalendar(std::move(calendar));
    }
    // day(0) is the midnight that starts Monday, so A covers Monday and Tuesday, Wednesday is free
    // and B covers day(3) to day(4). The lag test measures across that free day.
    a = add("A1000", "Excavate", ActivityType::Task, day(0), day(2));
    b = add("A1010", "Pour footings", ActivityType::Task, day(3), day(4));
    m = add("M1", "Footings done", ActivityType::StartMilestone, day(4), day(4));
    for (Activity* activity : {a, b, m}) {
      activity->setCalendar(five);
    }
  }
  // The activity is built as a local and moved into the storepoint. The returned pointer is the
  // stored object, so later changes have to go through it.
  Activity* add(const char* id, const char* description, ActivityType type, DateTime start, DateTime next) {
    Activity activity(id, &storepoint);
    activity.setDescription(description);
    activity.setType(type);
    activity.setCurrentDates(make_date_period(start, next));
    return storepoint.createActivity(std::move(activity));
  }
  // The lag defaults to three days, which is why an untouched row shows "3". The result is a
  // separate value: a test can alter a copy, as with the orphan below, without touching the stored
  // link.
  Relationship link(Activity* p, Activity* s, RelationshipType type, std::int32_t lag = 3) {
    const Relationship relationship(p, s, type, tvx::testing::days(lag), false);
    EXPECT_EQ(storepoint.createRelationship(relationship, true), 4);
    return relationship;
  }
  // List positions and row ids are different things: the position is translated to an id first,
  // and the id finds the row.
  static FieldListCtrl::Row& row(EditRelationships& dialog, unsigned index) {
    return dialog.list->row(dialog.list->rowIndexId(index));
  }
  static std::vector<std::string> choices(EditRelationships& dialog, unsigned index) {
    std::vector<std::string> labels;
    auto* choice = dynamic_cast<wxChoice*>(row(dialog, index).control("Type"));
    for (const wxString& label : choice->GetStrings()) {
      labels.push_back(label.utf8_string());
    }
    return labels;
  }
  static wxTextCtrl* lag(EditRelationships& dialog, unsigned index) {
    return dynamic_cast<wxTextCtrl*>(row(dialog, index).control("Lag"));
  }
  // The event goes straight to the button's handler and from there up to the dialog, so it works
  // even on a disabled button. A modal window opened by the handler runs inside this call.
  static void click(wxDialog& dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    tvx::testing::yield_until_idle();
  }

  Storepoint storepoint{"Planned", BaseUnit::Days, nullptr};
  Activity* a = nullptr;
  Activity* b = nullptr;
  Activity* m = nullptr;
};

TEST_F(EditRelationshipsTest, RowsShowTheRelationshipsWithTheirAllowedTypes) {
  const Relationship fs = link(a, b, FS);
  const Relationship ss = link(a, b, SS);
  const Relationship toMilestone = link(b, m, FS, 0);
  Relationship orphan = fs;
  // The capture has to exist before the dialog is built, because the null predecessor is reported
  // during construction. The orphan gets no row: four relationships go in and three rows come out.
  tvx::testing::LogCapture log;
  orphan.setPredecessor(nullptr);
  auto* dialog = new EditRelationships({fs, ss, toMilestone, orphan}, nullptr);
  EXPECT_TRUE(log.contains(LogLevel::error, "null predecessor in EditRelationships"));
  EXPECT_EQ(dialog->GetTitle(), "Edit Relationships");
  EXPECT_EQ(dialog->GetName(), "dialog");
  EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
  ASSERT_EQ(dialog->list->rowCount(), 3U);
  EXPECT_EQ(dialog->list->columnIndexId(4), "Driving");
  // The first two rows join the same pair, so each leaves out the type the other one holds: the
  // first lacks Start to Start, the second Finish to Start. The third ends at a start milestone
  // and offers just the types that arrive at the successor's start.
  EXPECT_EQ(choices(*dialog, 0), (std::vector<std::string>{"Start to Finish", "Finish to Start", "Finish to Finish"}));
  EXPECT_EQ(choices(*dialog, 1), (std::vector<std::string>{"Start to Start", "Start to Finish", "Finish to Finish"}));
  EXPECT_EQ(choices(*dialog, 2), (std::vector<std::string>{"Start to Start", "Finish to Start"}));
  EXPECT_EQ(lag(*dialog, 0)->GetValue(), "3");
  auto* predecessor = row(*dialog, 0).control("Predecessor");
  EXPECT_EQ(predecessor->GetLabel(), "A1000");
  EXPECT_EQ(predecessor->GetToolTipText(), "Excavate");
  auto* driving = dynamic_cast<wxCheckBox*>(row(*dialog, 0).control("Driving"));
  EXPECT_FALSE(driving->IsEnabled());
  EXPECT_EQ(driving->GetToolTipText(), "Non-driving relationship");

  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "edit_relationships").empty());
  // Untouched rows give no change; a type and a lag edit give pairs.
  EXPECT_TRUE(dialog->getRelationshipChanges().empty());
  // Setting the selection from code sends no event, so this edit is found only because
  // getRelationshipChanges() reads the controls when it is called.
  dynamic_cast<wxChoice*>(row(*dialog, 0).control("Type"))->SetStringSelection("Finish to Finish");
  lag(*dialog, 2)->SetValue("400000");
  // Changes come in row order, and the untouched middle row is skipped: index 0 is the first row,
  // index 1 the third. The typed lag of 400000 comes back as 365000 days, the upper limit.
  const auto changes = dialog->getRelationshipChanges();
  ASSERT_EQ(changes.size(), 2U);
  EXPECT_EQ(changes[0].second, Relationship(a, b, FF, tvx::testing::days(3), false));
  EXPECT_EQ(changes[1].second.lag(), tvx::testing::days(365000));
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(EditRelationshipsTest, DeleteListsTheStoredLinkAndTheModelStays) {
  // A lag of 5 instead of the default 3 tells this link apart in the list of deleted ones.
  const Relationship fs = link(a, b, FS, 5);
  const Relationship ss = link(a, b, SS);
  auto* dialog = new EditRelationships({fs, ss}, nullptr);
  click(*dialog, EditRelationships::deleteId); // nothing selected
  EXPECT_TRUE(dialog->deletedRelationships().empty());
  dialog->list->selectRow(dialog->list->rowIndexId(0));
  click(*dialog, EditRelationships::deleteId);
  ASSERT_EQ(dialog->deletedRelationships().size(), 1U);
  EXPECT_EQ(dialog->deletedRelationships()[0].lag(), tvx::testing::days(5));
  EXPECT_EQ(dialog->list->rowCount(), 1U);
  // Both links are still in the model: the dialog just records the deletion for its caller.
  EXPECT_EQ(a->getSuccessors().size(), 2U);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(EditRelationshipsTest, OkRefusesALagThatIsNotAWholeNumberAndStaysOpen) {
  const Relationship fs = link(a, b, FS);
  auto* dialog = new EditRelationships({fs}, nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  lag(*dialog, 0)->SetValue("2.5");
  wxString message;
  {
    // The callback keeps the text of the message box while the box still exists. The block around
    // it ends the answer before the second OK, which must not open a box.
    tvx::testing::ModalAnswer answer([&message](wxDialog& box) {
      if (auto* shown = dynamic_cast<wxMessageDialog*>(&box)) {
        message = shown->GetMessage();
      }
      return static_cast<int>(wxID_OK);
    });
    click(*dialog, wxID_OK);
    EXPECT_EQ(answer.shown, 1);
  }
  EXPECT_EQ(message, "The lag from A1000 to A1010 must be a whole number.");
  EXPECT_TRUE(dialog->IsShown());
  lag(*dialog, 0)->SetValue("2");
  click(*dialog, wxID_OK);
  EXPECT_FALSE(dialog->IsShown());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(EditRelationshipsTest, LagToCountsWorkingDaysToTheChosenDay) {
  const Relationship fs = link(a, b, FS, 0);
  auto* dialog = new EditRelationships({fs}, nullptr);
  dialog->list->selectRow(dialog->list->rowIndexId(0));
  struct Case {
    DateTime chosen;
    const char* lag;
  };
  // The lag counts from A's finish at day(2). Choosing day(3) passes Wednesday and gives 1, day(2)
  // gives 0, and day(0) goes back over Tuesday and Monday and gives -2.
  const Case cases[] = {{day(3), "1"}, {day(2), "0"}, {day(0), "-2"}};
  for (const Case& test : cases) {
    DateTime proposed;
    tvx::testing::ModalAnswer answer([&](wxDialog& shown) {
      auto& chooser = dynamic_cast<FindCalendar&>(shown);
      EXPECT_EQ(chooser.GetTitle(), "Lag To...");
      EXPECT_EQ(chooser.promptLabel->GetLabel(), "Lag successor until");
      proposed = to_ptime(chooser.datePicker->GetValue());
      chooser.datePicker->SetValue(to_wxDateTime(test.chosen));
      click(chooser, wxID_OK);
      return static_cast<int>(wxID_OK);
    });
    click(*dialog, EditRelationships::lagToId);
    // The proposal is B's start in all three rounds, although the field already holds "1" and then
    // "0" in the later ones. It follows the model's dates, not the typed lag.
    EXPECT_EQ(proposed, day(3));
    EXPECT_EQ(lag(*dialog, 0)->GetValue(), test.lag);
  }
  // The model is untouched until OK.
  EXPECT_EQ(a->getSuccessors().front().lag(), tvx::testing::days(0));
  // Cancel in the chooser leaves the field.
  {
    tvx::testing::ModalAnswer answer([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    click(*dialog, EditRelationships::lagToId);
  }
  EXPECT_EQ(lag(*dialog, 0)->GetValue(), "-2");
  // Without predecessor dates there is nothing to measure from.
  a->setCurrentDates(DatePeriod(DateTime(), DateTime()));
  // No ModalAnswer is alive at this point, so the handler is expected to return without opening
  // the chooser.
  click(*dialog, EditRelationships::lagToId);
  EXPECT_EQ(lag(*dialog, 0)->GetValue(), "-2");
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

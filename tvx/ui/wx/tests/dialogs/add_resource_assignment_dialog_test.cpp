/*
 * Drives the dialog that picks a resource from a storepoint's library and sets how it is assigned:
 * allocation, billing and accrual. OK and the attributes panel depend on a selected row, and OK
 * also on a readable allocation; choice gives an answer only when both are there. The first test
 * walks one dialog through selecting, typing and sorting, so its steps build on each other. The
 * others check the opening size with many rows and an empty library.
 */
#include "tvx/ui/wx/dialogs/add_resource_assignment_dialog.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "testing/list_dialog_fit.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {
namespace {

class AddResourceAssignmentDialogTest : public ::testing::Test {
protected:
  AddResourceAssignmentDialogTest() {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    auto add = [this](const char* name, ResourceType type, double maximum) {
      storepoint->resources().addResource(std::make_shared<Resource>(name, type, "units", maximum, BaseUnit::Days, 1,
                                                                     currency_t{0}, currency_t{0}));
    };
    // Added as B, A, C, an order that none of the sorts below produces, so a list that was never
    // sorted would be noticed.
    add("B", ResourceType::Labor, 5);
    add("A", ResourceType::Material, 5);
    add("C", ResourceType::NonLabor, 2.5);
  }
  ~AddResourceAssignmentDialogTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    // Finishes the queued deletion of the dialog while the project it was opened on still exists.
    tvx::testing::yield_until_idle();
  }
  // Joins the first column from top to bottom. With one-letter names the string is the row order
  // itself, such as "ABC".
  std::string names() const {
    std::string shown;
    for (long row = 0; row < dialog->list->GetItemCount(); ++row) {
      shown += dialog->list->GetItemText(row, 0).utf8_string();
    }
    return shown;
  }
  // SetValue sends no event, so the click's event is sent by hand to let the dialog react to it.
  void choose(wxRadioButton* button) {
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }
  Project project;
  Storepoint* storepoint = nullptr;
  AddResourceAssignmentDialog* dialog = nullptr;
};

TEST_F(AddResourceAssignmentDialogTest, SelectionEnablesAndTheAnswerIsWhatIsShown) {
  dialog = new AddResourceAssignmentDialog(*storepoint, nullptr);
  EXPECT_EQ(dialog->GetId(), 10002);
  EXPECT_EQ(dialog->GetTitle(), "Add Resource Assignment");
  EXPECT_EQ(names(), "ABC");
  // Row 2 is C, whose maximum of 2.5 is shown rounded to a whole number.
  EXPECT_EQ(dialog->list->GetItemText(2, 2), "3 units");
  EXPECT_EQ(dialog->allocationText->GetValue(), "0.000000");
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  EXPECT_FALSE(dialog->attributes->IsEnabled());
  // Nothing is selected yet, so there is no answer, although the allocation already reads as a
  // number.
  EXPECT_FALSE(dialog->choice());
  dialog->Show();
  tvx::testing::yield_until_idle();
  // Rows are in name order at this point, so row 1 is B.
  dialog->list->Select(1);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(dialog->okButton->IsEnabled());
  EXPECT_TRUE(dialog->attributes->IsEnabled());
  dialog->allocationText->SetValue("4.5");
  choose(dialog->daily);
  choose(dialog->end);
  auto answer = dialog->choice();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->resource->name(), "B");
  // The answer holds the library's own resource, not a copy with the same name.
  EXPECT_EQ(answer->resource, storepoint->resources().getResourceByName("B", true));
  EXPECT_EQ(answer->allocation, 4.5);
  // Daily is what sets the Base type here; the allocation and the accrual are independent of it.
  EXPECT_EQ(answer->fixedType, ResourceAssignment::FixedType::Base);
  EXPECT_EQ(answer->accrueAt, ResourceAssignmentAccrueAt::End);
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "add_resource_assignment").empty());
  // "4.5e" is not a number: OK refuses rather than answer 4.5.
  dialog->allocationText->SetValue("4.5e");
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  EXPECT_FALSE(dialog->choice());
  // A readable number makes the answer available again without selecting the row anew.
  dialog->allocationText->SetValue("2");
  choose(dialog->start);
  EXPECT_EQ(dialog->choice()->accrueAt, ResourceAssignmentAccrueAt::Start);
  // Sorting by type clears the selection.
  wxListEvent column(wxEVT_LIST_COL_CLICK, AddResourceAssignmentDialog::listId);
  // Stands in for a click on a column header, with columns counted from 0: 1 is the type and 2 the
  // maximum. The same event is used again below with another column.
  column.m_col = 1;
  column.SetEventObject(dialog->list);
  dialog->list->GetEventHandler()->ProcessEvent(column);
  // Types are ordered Labor, NonLabor, Material, which gives B, C, A rather than an alphabetical
  // order.
  EXPECT_EQ(names(), "BCA");
  EXPECT_FALSE(dialog->okButton->IsEnabled());
  EXPECT_FALSE(dialog->attributes->IsEnabled());
  column.m_col = 2;
  dialog->list->GetEventHandler()->ProcessEvent(column);
  // C comes first with 2.5. A and B tie at 5 and fall into name order, not the order B, C, A that
  // the sort before had left.
  EXPECT_EQ(names(), "CAB");
}

TEST_F(AddResourceAssignmentDialogTest, OpensShowingTheColumnsWholeTwelveRowsAndTheButtons) {
  // With the three from the fixture this makes 19 resources, more than the twelve rows that must
  // be visible, and the long names test the width of the first column.
  for (int n = 0; n < 16; ++n) {
    storepoint->resources().addResource(std::make_shared<Resource>(
        "Site engineer, mechanical and electrical " + std::to_string(n), ResourceType::Labor, "hours", 8,
        BaseUnit::Days, 1, currency_t{0}, currency_t{0}));
  }
  dialog = new AddResourceAssignmentDialog(*storepoint, nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  testing::expect_list_dialog_fit(*dialog, *dialog->list, 12);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "add_resource_assignment_fitted").empty());
}

TEST_F(AddResourceAssignmentDialogTest, AnEmptyLibraryKeepsOkDisabled) {
  // A second storepoint of the same project has its own library, so the three resources of the
  // fixture do not appear in it.
  Storepoint* empty = project.createStorepoint("Empty", false);
  dialog = new AddResourceAssignmentDialog(*empty, nullptr);
  EXPECT_EQ(dialog->list->GetItemCount(), 0);
  EXPECT_FALSE(dialog->okButton->IsEnabled());
}

} // namespace
} // namespace tvx::ui::wx

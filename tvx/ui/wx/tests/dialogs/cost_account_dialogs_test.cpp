/*
 * Tests the dialog that edits the cost account tree and the smaller one that picks a single
 * account. The two meet on deletion: the editor opens the picker modally to ask which account
 * replaces the deleted ones, and records the answer as reassignments. The editor works on its own
 * model, so the storepoint's tree must stay unchanged while edits are made and after Cancel. Tests
 * steer the nested dialogs with a ModalAnswer, which has to be in place before the click or call
 * that opens them.
 */
#include "tvx/ui/wx/dialogs/cost_account_assign_dialog.hpp"
#include "tvx/ui/wx/dialogs/cost_account_dialog.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "testing/press_button.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dataview/cost_account_model.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {
namespace {

// The same number gives the same id, so tests can name accounts by number: 1 Total, 2 Labour, 3
// Site, 4 Plant, 5 Deep.
boost::uuids::uuid cost_dialog_uuid(unsigned char n) { return tvx::testing::uuid_ending(n); }

// Total > (Labour > (Site > Deep), Plant), Labour's activity with a budget.
class CostAccountDialogsTest : public ::testing::Test {
protected:
  CostAccountDialogsTest() : layout(generate_uuid(), "Layout") {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    CostAccount root("Total", cost_dialog_uuid(1));
    CostAccount labour("Labour", cost_dialog_uuid(2));
    CostAccount site("Site", cost_dialog_uuid(3));
    // The tree is built from the leaves up, so each addChild() hands over a finished subtree.
    site.addChild(CostAccount("Deep", cost_dialog_uuid(5)));
    labour.addChild(site);
    root.addChild(labour);
    root.addChild(CostAccount("Plant", cost_dialog_uuid(4)));
    storepoint->setCostAccounts(root);
    Activity* activity = storepoint->createActivity(Activity("A1", storepoint));
    // The activity refers to Labour by id, not by pointer. Deleting Labour would leave that id
    // dangling, which is why a deletion needs a replacement account.
    activity->setCostAccount(cost_dialog_uuid(2));
    activity->setBudgetedCost(currency_t{12000});
  }
  // Dialogs are destroyed here and not in the tests, so they also go when an ASSERT leaves a test
  // early. The yield lets the queued deletions run before project and layout are gone.
  ~CostAccountDialogsTest() override {
    for (wxDialog* dialog : dialogs) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  // Registers a dialog for destruction and returns it with its concrete type, so the caller can
  // reach its members. A dialog made without keep() would not be destroyed by the fixture.
  template <typename Dialog> Dialog* keep(Dialog* dialog) {
    dialogs.push_back(dialog);
    return dialog;
  }
  // Selects the row and then sends the selection event by hand, so the dialog's handler runs and
  // updates the buttons without relying on Select() to report it. The account must come from the
  // dialog's own model(), not from the storepoint's tree.
  static void selectRow(wxDataViewCtrl& tree, const CostAccount* account) {
    tree.Select(CostAccountModel::itemOf(account));
    wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, &tree, CostAccountModel::itemOf(account));
    tree.GetEventHandler()->ProcessEvent(event);
  }
  static void click(wxButton* button) { testing::press_button(button); }

  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  std::vector<wxDialog*> dialogs;
};

TEST_F(CostAccountDialogsTest, AssignDialogPicksOneAccount) {
  auto* dialog = keep(new CostAccountAssignDialog(storepoint->costAccounts(), &project, &layout, 1, nullptr));
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->tree->GetColumnCount(), 3u);
  EXPECT_FALSE(dialog->selectButton->IsEnabled());
  EXPECT_FALSE(dialog->message->IsShown());
  // An id that is not in the tree selects nothing, and the dialog then reports no account.
  dialog->selectCostAccount(generate_uuid());
  EXPECT_FALSE(dialog->selectedCostAccount());
  dialog->selectCostAccount(cost_dialog_uuid(5));
  EXPECT_EQ(dialog->selectedCostAccount(), cost_dialog_uuid(5));
  EXPECT_TRUE(dialog->selectButton->IsEnabled());
  dialog->Show();
  tvx::testing::yield_until_idle();
  // Deep can be visible only if its parent is open, so selecting it must also have expanded Site.
  EXPECT_TRUE(dialog->tree->IsExpanded(CostAccountModel::itemOf(dialog->model().find(cost_dialog_uuid(3)))));
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "cost_account_assign").empty());
  // Activating a row presses Select.
  std::vector<int> pressed;
  // Records button events on their way to the dialog. Skip() passes them on; without it the
  // dialog's own handling would not run and it would stay open.
  dialog->Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& event) {
    pressed.push_back(event.GetId());
    event.Skip();
  });
  selectRow(*dialog->tree, &dialog->model().root());
  wxDataViewEvent activated(wxEVT_DATAVIEW_ITEM_ACTIVATED, dialog->tree, dialog->tree->GetSelection());
  dialog->tree->GetEventHandler()->ProcessEvent(activated);
  tvx::testing::yield_until_idle();
  // Exactly one OK: a second entry would mean that one activation pressed Select twice.
  EXPECT_EQ(pressed, (std::vector<int>{wxID_OK}));
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->selectedCostAccount(), cost_dialog_uuid(1)) << "the root can be chosen";
  // The fourth argument decides the columns: 1 gave three above, and 0 leaves just one.
  auto* plain = keep(new CostAccountAssignDialog(storepoint->costAccounts(), &project, &layout, 0, nullptr));
  EXPECT_EQ(plain->tree->GetColumnCount(), 1u);
}

TEST_F(CostAccountDialogsTest, DeletesWithReplacementsAndLeavesTheStorepointAlone) {
  auto* dialog = keep(new CostAccountDialog(&project, layout, nullptr));
  EXPECT_EQ(dialog->tree->GetColumnCount(), 7u);
  for (wxButton* button : {dialog->addChildButton, dialog->addSiblingButton, dialog->editButton, dialog->deleteButton}) {
    EXPECT_FALSE(button->IsEnabled());
  }
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_GE(dialog->tree->GetColumn(0)->GetWidth(), dialog->FromDIP(150));
  // The tree has one root, so Total can have neither a sibling nor be deleted, but it can be
  // edited and given children.
  selectRow(*dialog->tree, &dialog->model().root());
  EXPECT_TRUE(dialog->addChildButton->IsEnabled());
  EXPECT_TRUE(dialog->editButton->IsEnabled());
  EXPECT_FALSE(dialog->addSiblingButton->IsEnabled());
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());

  // Delete Labour (three accounts) onto Plant, then Plant onto Total.
  std::vector<wxString> messages;
  std::optional<boost::uuids::uuid> preselected;
  // The answer below reads this by reference when the picker opens, so assigning a new id before
  // the next click redirects that deletion.
  boost::uuids::uuid answer = cost_dialog_uuid(4);
  bool offeredDoomed = false;
  tvx::testing::ModalAnswer chooser([&](wxDialog& shown) {
    auto* assign = dynamic_cast<CostAccountAssignDialog*>(&shown);
    if (assign == nullptr) {
      return static_cast<int>(wxID_CANCEL);
    }
    messages.push_back(assign->message->GetLabel());
    // Read before selectCostAccount() below replaces the dialog's own suggestion.
    preselected = assign->selectedCostAccount();
    // Site is being deleted along with Labour, so offering it as a replacement would send
    // activities to an account that is about to vanish. The flag gathers over both deletions.
    offeredDoomed = offeredDoomed || assign->model().find(cost_dialog_uuid(3)) != nullptr;
    assign->selectCostAccount(answer);
    return static_cast<int>(wxID_OK);
  });
  selectRow(*dialog->tree, dialog->model().find(cost_dialog_uuid(2)));
  click(dialog->deleteButton);
  EXPECT_FALSE(offeredDoomed);
  EXPECT_EQ(preselected, cost_dialog_uuid(1)) << "the deleted account's parent";
  EXPECT_EQ(dialog->model().find(cost_dialog_uuid(5)), nullptr);
  selectRow(*dialog->tree, dialog->model().find(cost_dialog_uuid(4)));
  answer = cost_dialog_uuid(1);
  click(dialog->deleteButton);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[0].EndsWith("the deleted 3 cost accounts"));
  EXPECT_TRUE(messages[1].EndsWith("the deleted cost account"));
  const auto one = cost_dialog_uuid(1);
  // Deleting Labour first maps 2, 3 and 5 to Plant (4). Deleting Plant onto Total then adds 4 to 1
  // and must also redirect the three earlier entries to 1, or they would point at an account that
  // no longer exists.
  EXPECT_EQ(dialog->reassignments(),
            (CostAccountReassignments{{cost_dialog_uuid(2), one}, {cost_dialog_uuid(3), one}, {cost_dialog_uuid(5), one},
                                      {cost_dialog_uuid(4), one}}));
  EXPECT_EQ(storepoint->costAccounts().children().size(), 2u) << "the storepoint keeps its tree";
  // Labour's subtree and Plant are gone, so only the childless Total remains in the changes.
  const auto changes = dialog->takeChanges();
  EXPECT_TRUE(changes.tree.children().empty());
}

// Shown, focused and left alone, the dialog has nothing selected: the tree
// taking the focus must not select its root for the user.
TEST_F(CostAccountDialogsTest, OpensWithNothingSelectedAndOnlyTheSelectionFreeButtonsOff) {
  auto* dialog = keep(new CostAccountDialog(&project, layout, nullptr));
  dialog->Show();
  // The yield gives the tree time to take the focus; checking sooner could miss a selection made
  // at that moment.
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(dialog->tree->HasSelection());
  for (wxButton* button : {dialog->addChildButton, dialog->addSiblingButton, dialog->editButton, dialog->deleteButton}) {
    EXPECT_FALSE(button->IsEnabled()) << button->GetLabel();
  }
  selectRow(*dialog->tree, &dialog->model().root());
  EXPECT_TRUE(dialog->addChildButton->IsEnabled());
  EXPECT_TRUE(dialog->editButton->IsEnabled());
  EXPECT_FALSE(dialog->deleteButton->IsEnabled());
}

// Every money column shows its whole title, and all columns fit the tree
// as the dialog opens.
TEST_F(CostAccountDialogsTest, EveryColumnShowsItsWholeTitle) {
  auto* dialog = keep(new CostAccountDialog(&project, layout, nullptr));
  dialog->Show();
  tvx::testing::yield_until_idle();
  // GTK draws the titles in bold, inside a button with padding.
  const wxFont bold = dialog->tree->GetFont().Bold();
  int total = 0;
  for (unsigned column = 0; column < dialog->tree->GetColumnCount(); ++column) {
    const wxDataViewColumn* shown = dialog->tree->GetColumn(column);
    total += shown->GetWidth();
    // The first column is left out of the title check, but its width still counts towards the
    // total.
    if (column > 0) {
      int title = 0;
      // Measured with the bold font passed in, since the tree's normal font would give too small a
      // width and let a clipped title through.
      dialog->tree->GetTextExtent(shown->GetTitle(), &title, nullptr, nullptr, nullptr, &bold);
      EXPECT_GT(shown->GetWidth(), title + dialog->FromDIP(12)) << shown->GetTitle();
    }
  }
  // A larger sum would push the last columns out of view until the user scrolls.
  EXPECT_LE(total, dialog->tree->GetClientSize().x);
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "cost_accounts_titles").empty());
}

TEST_F(CostAccountDialogsTest, AddChildShowsAndSelectsTheNewAccountUnderAFormerLeaf) {
  auto* dialog = keep(new CostAccountDialog(&project, layout, nullptr));
  dialog->Show();
  tvx::testing::yield_until_idle();
  // Plant starts as a leaf, so its row has to become expandable before the new child can be shown.
  const CostAccount* plant = dialog->model().find(cost_dialog_uuid(4));
  selectRow(*dialog->tree, plant);
  // Shared: the dialog outlives this body, and so may later editors.
  const auto editors = std::make_shared<int>(0);
  dialog->tree->Bind(wxEVT_DATAVIEW_ITEM_START_EDITING, [editors](wxDataViewEvent& event) {
    ++*editors;
    event.Skip();
  });
  click(dialog->addChildButton);
  tvx::testing::yield_until_idle();
  EXPECT_EQ(*editors, 1) << "the new account's name editor";
  ASSERT_EQ(plant->children().size(), 1u);
  // Points into Plant's child list and is not used after Add Sibling below, so the test does not
  // depend on the list keeping its elements in place as it grows.
  const CostAccount* added = &plant->children().front();
  EXPECT_EQ(added->name(), "New Account");
  EXPECT_TRUE(dialog->tree->IsExpanded(CostAccountModel::itemOf(plant)));
  EXPECT_EQ(CostAccountModel::accountOf(dialog->tree->GetSelection()), added);
  EXPECT_TRUE(dialog->addSiblingButton->IsEnabled());
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "cost_accounts_new_child").empty());
  // The new account is still selected, so its sibling also goes under Plant. Both are called "New
  // Account": equal names are allowed, as accounts are told apart by id.
  click(dialog->addSiblingButton);
  EXPECT_EQ(plant->children().size(), 2u) << "a second New Account beside the first";
  EXPECT_EQ(plant->children().back().name(), "New Account");
}


// Cancel after renames, additions and a deletion leaves the storepoint's
// tree and its activities' accounts as they were, and the next opening
// starts from the stored tree again.
TEST_F(CostAccountDialogsTest, CancelAfterEditsChangesNothing) {
  const auto names = [](const CostAccount& root) {
    std::vector<std::string> all;
    // Lists each parent before its children, so the result shows the order of the tree as well as
    // its names. It is a std::function because the lambda has to call itself.
    const std::function<void(const CostAccount&)> walk = [&](const CostAccount& account) {
      all.push_back(account.name());
      for (const CostAccount& child : account.children()) {
        walk(child);
      }
    };
    walk(root);
    return all;
  };
  const std::vector<std::string> stored{"Total", "Labour", "Site", "Deep", "Plant"};
  ASSERT_EQ(names(storepoint->costAccounts()), stored);
  int opened = 0;
  std::vector<std::string> reopened;
  // Serves two dialogs: the editor and the picker that the editor opens while this same function
  // is still running for it. Only the editor counts towards opened, so the picker does not disturb
  // the choice between first and second opening.
  tvx::testing::ModalAnswer answer([&](wxDialog& shown) {
    if (auto* assign = dynamic_cast<CostAccountAssignDialog*>(&shown)) {
      assign->selectCostAccount(cost_dialog_uuid(4));
      return static_cast<int>(wxID_OK);
    }
    auto* dialog = dynamic_cast<CostAccountDialog*>(&shown);
    if (dialog == nullptr) {
      return static_cast<int>(wxID_CANCEL);
    }
    ++opened;
    if (opened == 1) {
      // Renames through the model, with the kind of value that the name column, column 0, holds.
      wxVariant renamed;
      renamed << wxDataViewIconText("Works");
      dialog->model().SetValue(renamed, CostAccountModel::itemOf(&dialog->model().root()), 0);
      selectRow(*dialog->tree, dialog->model().find(cost_dialog_uuid(4)));
      click(dialog->addChildButton);
      // Plant already has its new child when Labour's three accounts are deleted onto it. What
      // remains is Works, Plant, New Account, with one reassignment each for Labour, Site and
      // Deep.
      selectRow(*dialog->tree, dialog->model().find(cost_dialog_uuid(2)));
      click(dialog->deleteButton);
      EXPECT_EQ(names(dialog->model().root()), (std::vector<std::string>{"Works", "Plant", "New Account"}));
      EXPECT_EQ(dialog->reassignments().size(), 3u);
    } else {
      // The names are copied out, because this dialog's model is not available once the run has
      // ended.
      reopened = names(dialog->model().root());
      EXPECT_TRUE(dialog->reassignments().empty());
    }
    return static_cast<int>(wxID_CANCEL);
  });
  EXPECT_FALSE(run_cost_account_dialog(&project, layout, nullptr));
  EXPECT_EQ(names(storepoint->costAccounts()), stored);
  EXPECT_EQ(storepoint->activities().front()->getCostAccount(), cost_dialog_uuid(2));
  EXPECT_FALSE(run_cost_account_dialog(&project, layout, nullptr));
  // The checks inside the answer count only if it ran; two openings prove that neither call
  // returned without showing the dialog.
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(reopened, stored);
}

} // namespace
} // namespace tvx::ui::wx

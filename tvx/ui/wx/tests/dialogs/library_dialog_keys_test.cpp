/*
 * Opens five dialogs over one small project and feeds them simulated key presses. A table
 * describes each dialog by how to build it, where Tab starts, which ids one round visits, its
 * default button and one mnemonic, and a single loop runs the same checks on each entry. Each
 * dialog is built twice, because Escape closes the first one and the mnemonic needs another. A
 * text dump of the storepoint taken before the loop is compared with one taken after it.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/add_edit_resource_dialog.hpp"
#include "tvx/ui/wx/dialogs/code_library_dialog.hpp"
#include "tvx/ui/wx/dialogs/cost_account_assign_dialog.hpp"
#include "tvx/ui/wx/dialogs/cost_account_dialog.hpp"
#include "tvx/ui/wx/dialogs/resource_library_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// The keyboard of the resource, cost-account and code dialogs, pressed for
// real: Tab walks the controls in the order they are laid out, Escape and
// the mnemonics end the dialog, and none of it touches the storepoint.
class LibraryDialogKeysTest : public ::testing::Test {
protected:
  // The cost account is remembered by uuid because root is a local that ends with the constructor;
  // the assignment case later selects the account through that uuid.
  LibraryDialogKeysTest() : layout(generate_uuid(), "Layout") {
    BitmapManager::registerEmbeddedFiles();
    storepoint = project.createStorepoint("Current", true);
    layout.setStorepoint(storepoint);
    storepoint->resources().addResource(std::make_shared<Resource>("crane", ResourceType::NonLabor, "units", 0.0,
                                                                   BaseUnit::Days, 1, currency_t{9000}, currency_t{0}));
    CostAccount root("Total", generate_uuid());
    labour = root.addChild(CostAccount("Labour", generate_uuid())).uuid();
    storepoint->setCostAccounts(root);
    ActivityCode phase("Phase", generate_uuid());
    phase.addValue(ActivityCodeValue("Design", generate_uuid()));
    storepoint->addActivityCode(phase);
    storepoint->createActivity(Activity("A1", storepoint))->setCostAccount(labour);
  }

  // Everything the dialogs could change, as text.
  std::string dump() const {
    // Names are joined in container order, so an added, removed, renamed or moved entry changes
    // the text. The fixture's own entries contribute "crane;", then "Total;Labour;", then
    // "Phase:Design,".
    std::string all;
    for (const auto& resource : storepoint->resources().resources()) {
      all += resource->name() + ";";
    }
    // Held in a std::function so that the lambda has a name to call itself by; a parent is written
    // before its children.
    const std::function<void(const CostAccount&)> walk = [&](const CostAccount& account) {
      all += account.name() + ";";
      for (const CostAccount& child : account.children()) {
        walk(child);
      }
    };
    walk(storepoint->costAccounts());
    for (const ActivityCode& code : storepoint->activityCodes()) {
      all += code.name() + ":";
      for (const ActivityCodeValue& value : code.values()) {
        all += value.name() + ",";
      }
    }
    return all;
  }

  // The simulator hands the key to the windowing system, so it goes to whichever window has the
  // focus. Without the yield the caller would look before the key had been handled.
  static void press(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
    tvx::testing::yield_until_idle();
  }

  // The ids that Tab visits from the first control, one round.
  static std::vector<int> tabOrder(wxDialog& dialog, wxWindow& first, std::size_t count) {
    first.SetFocus();
    tvx::testing::yield_until_idle();
    std::vector<int> visited;
    for (std::size_t step = 0; step < count; ++step) {
      const wxWindow* focus = wxWindow::FindFocus();
      // A composite control (data view, list) focuses an inner window.
      while (focus != nullptr && focus->GetParent() != nullptr && focus->GetId() < 0 && focus != &dialog) {
        // Ids that wxWidgets generates itself are negative, so the climb ends at the nearest
        // ancestor with an id of its own, or at the dialog.
        focus = focus->GetParent();
      }
      // Recorded before Tab is pressed, so the first entry is the starting control. No focused
      // window is recorded as wxID_NONE, which the code library case expects.
      visited.push_back(focus != nullptr ? focus->GetId() : wxID_NONE);
      press(WXK_TAB);
    }
    return visited;
  }

  // The project owns the storepoint behind the raw pointer, and the layout, declared later, is
  // destroyed before the project.
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  boost::uuids::uuid labour{};
};

TEST_F(LibraryDialogKeysTest, TabEscapeDefaultButtonAndMnemonics) {
  const ResourceNamesInUse taken{"crane"};
  struct Case {
    const char* name;
    // A factory and not a dialog, since the loop needs a fresh one for the mnemonic.
    std::function<wxDialog*()> make;
    // The control Tab starts from and the ids it visits from there.
    std::function<wxWindow*(wxDialog&)> first;
    std::vector<int> tabs;
    int defaultId;
    // A mnemonic key and the result it ends the dialog with.
    int mnemonic;
    int result;
  };
  // The id is captured by value because the inner lambda outlives the call, and the lookup runs on
  // the dialog passed in, so it works for both instances.
  const auto named = [](int id) { return [id](wxDialog& dialog) { return dialog.FindWindow(id); }; };
  const Case cases[] = {
      {"resource library",
       [&] { return new ResourceLibraryDialog(layout, nullptr); },
       named(ResourceLibraryDialog::listId),
       {ResourceLibraryDialog::listId, ResourceLibraryDialog::addId, ResourceLibraryDialog::createFromCodeId,
        wxID_CANCEL},
       wxID_OK,
       'c',
       wxID_CANCEL},
      {"add resource",
       [&] { return new AddEditResourceDialog(AddEditResourceDialog::add, taken, nullptr, "Add Resource"); },
       named(AddEditResourceDialog::nameId),
       {AddEditResourceDialog::nameId, AddEditResourceDialog::laborId, AddEditResourceDialog::unitLabelId,
        AddEditResourceDialog::maximumId, AddEditResourceDialog::hourlyId, AddEditResourceDialog::hoursPerDayId,
        AddEditResourceDialog::rateId, AddEditResourceDialog::costPerUseId, wxID_CANCEL},
       wxID_OK,
       'c',
       wxID_CANCEL},
      {"cost accounts",
       [&] { return new CostAccountDialog(&project, layout, nullptr); },
       named(CostAccountDialog::treeId),
       // It opens with nothing selected, so Add Child and Edit are disabled
       // and out of the round; GTK lays Cancel out before OK.
       {CostAccountDialog::treeId, wxID_CANCEL, wxID_OK},
       wxID_OK,
       'o',
       wxID_OK},
      {"cost account assignment",
       [&] {
         auto* dialog = new CostAccountAssignDialog(storepoint->costAccounts(), &project, &layout, 0, nullptr);
         dialog->selectCostAccount(labour);
         return dialog;
       },
       named(CostAccountAssignDialog::treeId),
       {CostAccountAssignDialog::treeId, wxID_CANCEL, wxID_OK},
       wxID_OK,
       's',
       wxID_OK},
      {"code library",
       [&] { return new CodeLibrary(layout, get_timescaling(layout), {}, nullptr); },
       named(CodeLibrary::treeId),
       // Focusing the tree selects the first code. GTK's combo box keeps the
       // focus in an inner button that the toolkit reports as no window.
       {CodeLibrary::treeId, CodeLibrary::addCodeId, CodeLibrary::addValueId, CodeLibrary::editId,
        CodeLibrary::deleteId, CodeLibrary::spellCheckId, CodeLibrary::importId, wxID_NONE, wxID_CANCEL, wxID_OK},
       wxID_OK,
       'o',
       wxID_OK},
  };
  // Taken before any dialog is built, so a change made by a constructor would count as well.
  const std::string before = dump();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    wxDialog* dialog = test.make();
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(test.defaultId));
    dialog->Show();
    tvx::testing::yield_until_idle();
    wxWindow* first = test.first(*dialog);
    ASSERT_NE(first, nullptr);
    // One step more than the round has controls: for the resource library's four ids, five are
    // recorded and the fifth must be the list again.
    EXPECT_EQ(tabOrder(*dialog, *first, test.tabs.size() + 1),
              [&] {
                auto round = test.tabs;
                round.push_back(test.tabs.front());
                return round;
              }())
        << "Tab comes back to the first control after one round";
    tvx::testing::repaint_now(*dialog);
    std::string shot = std::string("library_keys_") + test.name;
    std::replace(shot.begin(), shot.end(), ' ', '_');
    EXPECT_FALSE(tvx::testing::grab_window(*dialog, shot).empty());

    // Escape on the first showing, the mnemonic on a second dialog.
    for (const int key : {static_cast<int>(WXK_ESCAPE), test.mnemonic}) {
      if (key != WXK_ESCAPE) {
        // The Escape pass has destroyed the first dialog, so both the dialog and its starting
        // control must be replaced before they are used again.
        dialog = test.make();
        dialog->Show();
        tvx::testing::yield_until_idle();
        first = test.first(*dialog);
      }
      std::vector<int> pressed;
      // Button events travel up to the dialog, where this handler notes the id. Skip passes the
      // event on; without it the dialog's own handling would not run and the dialog would stay
      // open.
      dialog->Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& event) {
        pressed.push_back(event.GetId());
        event.Skip();
      });
      dialog->Raise();
      first->SetFocus();
      tvx::testing::yield_until_idle();
      press(key, key == WXK_ESCAPE ? wxMOD_NONE : wxMOD_ALT);
      // Closing may take a few event rounds, so this waits up to 20 times 10 ms and stops as soon
      // as the dialog is hidden.
      for (int round = 0; round < 20 && dialog->IsShown(); ++round) {
        wxMilliSleep(10);
        tvx::testing::yield_until_idle();
      }
      EXPECT_FALSE(dialog->IsShown()) << "key " << key;
      // Comparing whole vectors also demands exactly one button event, not just the right id among
      // several.
      EXPECT_EQ(pressed, std::vector<int>{key == WXK_ESCAPE ? wxID_CANCEL : test.result}) << "key " << key;
      dialog->Destroy();
      // Destroy defers the deletion of a top-level window; yielding lets it happen while pressed,
      // which the bound handler refers to, still exists.
      tvx::testing::yield_until_idle();
    }
  }
  EXPECT_EQ(dump(), before);
}

} // namespace
} // namespace tvx::ui::wx

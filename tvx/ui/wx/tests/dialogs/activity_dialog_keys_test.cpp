/*
 * Checks how the activity dialogs behave from the keyboard and how their classes are registered.
 * The first test builds each dialog from a table of cases, collects its tab stops by walking the
 * child windows, and then checks the default button, the mnemonics and Escape. All the dialogs
 * work on one small storepoint, which must be unchanged at the end. The second test looks the
 * classes up by name in the toolkit's run-time class information.
 */
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/edit_relationships.hpp"
#include "tvx/ui/wx/dialogs/find_act_dlg.hpp"
#include "tvx/ui/wx/dialogs/paste_dialog.hpp"
#include "tvx/ui/wx/dialogs/renumber_dialog.hpp"
#include "tvx/ui/wx/widgets/field_list_ctrl.hpp"

#include <gtest/gtest.h>

#include <wx/statbox.h>

#include <functional>
#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// The controls Tab visits, in order: each by its id, or by its class when
// the toolkit numbered it (the controls inside the relationship list). GTK
// puts Cancel before OK in a standard button row.
void activity_dialog_tab_stops(wxWindow& parent, std::vector<std::string>& stops) {
  // The toolkit tabs through children in the order of this list, so walking it gives the tab
  // order.
  for (wxWindow* child : parent.GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) {
      continue;
    }
    // The header is left out together with its children, whereas the containers below are
    // searched.
    if (dynamic_cast<FieldListCtrl::Header*>(child) != nullptr) {
      continue;
    }
    if (dynamic_cast<wxStaticBox*>(child) != nullptr || dynamic_cast<FieldListCtrl*>(child) != nullptr ||
        dynamic_cast<FieldListCtrl::Body*>(child) != nullptr) {
      // A container is no stop itself. Recursing at this point puts its inner stops between those
      // of its neighbours, as Tab would meet them.
      activity_dialog_tab_stops(*child, stops);
      continue;
    }
    if (child->GetId() == wxID_STATIC || !child->IsEnabled() || !child->AcceptsFocusFromKeyboard()) {
      continue;
    }
    // Ids that the toolkit hands out itself are negative and can differ between runs, so the class
    // name stands in for them. In the expected lists 5100 is wxID_OK and 5101 is wxID_CANCEL.
    stops.push_back(child->GetId() > 0 ? std::to_string(child->GetId())
                                       : wxString(child->GetClassInfo()->GetClassName()).utf8_string());
  }
}

// Tab order, Escape, the default button and the mnemonics of the activity
// dialogs: Escape ends each as Cancel does and changes nothing.
TEST(ActivityDialogKeysTest, TabOrderEscapeDefaultButtonAndMnemonics) {
  Storepoint storepoint("Planned", BaseUnit::Days, nullptr);
  Activity* a = storepoint.createActivity(Activity("A1000", &storepoint));
  Activity* b = storepoint.createActivity(Activity("A1010", &storepoint));
  const Relationship link(a, b);
  ASSERT_EQ(storepoint.createRelationship(link, true), 4);

  struct Case {
    const char* name;
    // A factory and not a finished dialog, so that each dialog is created only after the one
    // before it is gone.
    std::function<wxDialog*()> make;
    std::vector<std::string> tabOrder;
    int defaultId; // wxID_NONE: no default button
    std::vector<int> mnemonicIds;
  };
  const Case cases[] = {
      {"edit relationships",
       [&] { return new EditRelationships({link}, nullptr); },
       {"wxChoice", "wxTextCtrl", "10002", "10003", "5100", "5101"},
       wxID_OK,
       {wxID_OK, wxID_CANCEL}},
      {"paste",
       [] { return new PasteDialog(nullptr); },
       {"10008", "10001", "10006", "10011", "10002", "10004", "10005", "10015", "10016", "10013", "10014", "5101",
        "5100"},
       wxID_OK,
       {wxID_OK, wxID_CANCEL}},
      {"renumber",
       [&] {
         return new RenumberDialog(nullptr, &storepoint, {a->getUuid(), b->getUuid()}, "10");
       },
       {"10001", "10002", "10003", "5101", "5100"},
       wxID_OK,
       {wxID_OK, wxID_CANCEL}},
      {"find activity",
       [&] { return new FindActDlg(nullptr, &storepoint); },
       {"10001", "10002", "10003", "10004", "5101", "5100"},
       wxID_NONE,
       {wxID_OK, wxID_CANCEL}},
  };
  for (const Case& test : cases) {
    wxDialog* dialog = test.make();
    std::vector<std::string> stops;
    activity_dialog_tab_stops(*dialog, stops);
    EXPECT_EQ(stops, test.tabOrder) << test.name;
    // For wxID_NONE the dialog must report no default item at all, hence the comparison with null.
    EXPECT_EQ(dialog->GetDefaultItem(), test.defaultId == wxID_NONE ? nullptr : dialog->FindWindow(test.defaultId))
        << test.name;
    for (const int id : test.mnemonicIds) {
      const wxWindow* control = dialog->FindWindow(id);
      ASSERT_NE(control, nullptr) << test.name << " " << id;
      // An ampersand in the label marks the mnemonic letter, and GetLabel returns the label with
      // it still in place.
      EXPECT_NE(control->GetLabel().Find('&'), wxNOT_FOUND) << test.name << " " << control->GetLabel();
    }
    EXPECT_TRUE(tvx::testing::escape_closes(*dialog)) << test.name;
    // Closing a dialog only ends or hides it. It still has to be destroyed, and the yield carries
    // out the deferred deletion before the next case.
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }
  // Checked after all the dialogs have been escaped: the renumbering left the id alone and the
  // link between the two activities is still there.
  EXPECT_EQ(a->getId(), "A1000");
  EXPECT_EQ(a->getSuccessors().size(), 1U);
}

// Each dialog's class is registered under its name; all but the paste
// dialog can be created by name.
TEST(ActivityDialogKeysTest, ClassRegistrations) {
  struct Case {
    const char* name;
    bool dynamic;
  };
  const Case cases[] = {
      {"EditRelationships", true}, {"PasteDialog", false}, {"RenumberDialog", true}, {"FindActDlg", true}};
  for (const Case& test : cases) {
    const wxClassInfo* info = wxClassInfo::FindClass(test.name);
    ASSERT_NE(info, nullptr) << test.name;
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxDialog))) << test.name;
    // A class is dynamic when its registration includes a function that creates an object, which
    // creating by name requires.
    EXPECT_EQ(info->IsDynamic(), test.dynamic) << test.name;
  }
}

} // namespace
} // namespace tvx::ui::wx

/*
 * Builds the dialog with no parent and no data, then checks what its form holds before and after
 * it is shown. Each control is looked up by the id constant the dialog publishes and cast to its
 * expected wx type, so a renumbered or replaced control fails here. One dialog goes through
 * creation, Show, a screenshot and Destroy in that order.
 */
#include "tvx/ui/wx/dialogs/advanced_bar_options_dlg.hpp"

#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

namespace tvx::ui::wx {
namespace {

TEST(AdvancedBarOptionsDlgTest, OpensWithTheFixedUnboundForm) {
  // Made with new because wxWidgets frees a top-level window itself after Destroy, once pending
  // events have run; hence the yield at the end.
  auto* dialog = new AdvancedBarOptionsDlg(nullptr);
  EXPECT_EQ(dialog->GetTitle(), "Advanced Bar Options");
  EXPECT_EQ(dialog->GetId(), 10000);
  auto find = [&](int id) { return dialog->FindWindow(id); };
  // Both radio buttons start unselected.
  EXPECT_FALSE(dynamic_cast<wxRadioButton*>(find(AdvancedBarOptionsDlg::activeStorepointId))->GetValue());
  EXPECT_FALSE(dynamic_cast<wxRadioButton*>(find(AdvancedBarOptionsDlg::otherStorepointId))->GetValue());
  EXPECT_FALSE(dynamic_cast<wxCheckBox*>(find(AdvancedBarOptionsDlg::templateId))->GetValue());
  EXPECT_EQ(dynamic_cast<wxChoice*>(find(AdvancedBarOptionsDlg::storepointChoiceId))->GetCount(), 0u);
  const auto* relationships = dynamic_cast<wxChoice*>(find(AdvancedBarOptionsDlg::startRelationshipsId));
  ASSERT_NE(relationships, nullptr);
  EXPECT_EQ(relationships->GetStringSelection(), "Ignore");
  EXPECT_EQ(relationships->GetCount(), 3u);
  for (int id : {AdvancedBarOptionsDlg::startOverridesId, AdvancedBarOptionsDlg::finishOverridesId,
                 AdvancedBarOptionsDlg::barOverridesId}) {
    const auto* overrides = dynamic_cast<wxChoice*>(find(id));
    ASSERT_NE(overrides, nullptr) << id;
    EXPECT_EQ(overrides->GetStringSelection(), "None");
    // Index 3 is the fourth entry, so the order of the strings is fixed along with their text.
    EXPECT_EQ(overrides->GetString(3), "Critical and Activity Code");
  }
  for (int id : {AdvancedBarOptionsDlg::startTargetsId, AdvancedBarOptionsDlg::finishTargetsId,
                 AdvancedBarOptionsDlg::labelsId}) {
    EXPECT_EQ(dynamic_cast<wxListCtrl*>(find(id))->GetItemCount(), 0) << id;
  }
  dialog->Show();
  tvx::testing::yield_until_idle();
  // Looked at again because focus and idle events after Show could have selected a button.
  EXPECT_FALSE(dynamic_cast<wxRadioButton*>(find(AdvancedBarOptionsDlg::activeStorepointId))->GetValue());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "advanced_bar_options").empty());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

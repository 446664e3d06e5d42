/*
 * Builds real PasteDialog windows, changes their controls and reads the outcome back through the
 * dialog's accessors. Setting a radio button or checkbox from code sends no event in wxWidgets, so
 * a hand-made event follows to run the handlers. The mode checks compare seven enabled flags as
 * one vector, whose order the helper and the case table must share. Tests finish with Destroy and
 * a yield, because wxWidgets puts off deleting a top-level window until idle time.
 */
#include "tvx/ui/wx/dialogs/paste_dialog.hpp"

#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace tvx::ui::wx {
namespace {

// Sets the mode's radio button as a click does and sends its event.
void paste_select_mode(wxRadioButton* radio) {
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetEventObject(radio);
  event.SetInt(1);
  radio->GetEventHandler()->ProcessEvent(event);
  tvx::testing::yield_until_idle();
}

// The position in the vector identifies the control: 0 and 1 are the prefix choice and text, 2 to
// 5 the starting id and increment with their labels, 6 the add-to value. Reordering it means
// reordering the rows of the mode table too.
std::vector<bool> paste_mode_controls_enabled(const PasteDialog& dialog) {
  return {dialog.prefixChoice->IsEnabled(),   dialog.prefixText->IsEnabled(),   dialog.startingIdLabel->IsEnabled(),
          dialog.startingIdText->IsEnabled(), dialog.incrementLabel->IsEnabled(), dialog.incrementSpin->IsEnabled(),
          dialog.addToValueSpin->IsEnabled()};
}

TEST(PasteDialogTest, OpensWithTheDefaults) {
  auto* dialog = new PasteDialog(nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(dialog->GetTitle(), "Paste");
  EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(dialog->getMode(), PasteDialog::autoNumberId);
  EXPECT_TRUE(dialog->isPrefix());
  EXPECT_EQ(dialog->getPrefixSuffixText(), "");
  EXPECT_EQ(dialog->getStartingId(), "");
  EXPECT_EQ(dialog->getIncrement(), 10);
  EXPECT_EQ(dialog->getAddToValue(), 10);
  EXPECT_TRUE(dialog->applyActivityCodes() && dialog->copyRelationships() && dialog->copyCalendars() &&
              dialog->mergeCalendars() && dialog->copyResourceAssignments() && dialog->mergeResources());
  EXPECT_EQ(paste_mode_controls_enabled(*dialog), std::vector<bool>(7, false));
  // Focus can only be read once the dialog is shown and its pending events have run.
  EXPECT_EQ(wxWindow::FindFocus(), dialog->FindWindow(wxID_OK));
  EXPECT_EQ(dialog->autoNumberRadio->GetToolTipText(), "Copies all activities with a new ID based on the current ID.");
  EXPECT_EQ(dialog->incrementSpin->GetMin(), 1);
  EXPECT_EQ(dialog->incrementSpin->GetMax(), 10000);
  EXPECT_EQ(dialog->addToValueSpin->GetMax(), 10000);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "paste_dialog").empty());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

// GTK cannot clear a lone radio button: the five modes are one real group,
// so selecting one clears the others without any handler's help.
TEST(PasteDialogTest, ModesExcludeEachOtherAndEnableTheirControls) {
  auto* dialog = new PasteDialog(nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  struct Case {
    // A pointer to member lets one table both click a row's button and read the other buttons on
    // the same dialog.
    wxRadioButton* PasteDialog::*radio;
    int mode;
    std::vector<bool> enabled;
  };
  // The mode the dialog opens in comes last, so selecting it is a real change from the merge mode
  // and not a click on a button already set.
  const Case cases[] = {
      {&PasteDialog::prefixSuffixRadio, PasteDialog::prefixSuffixId, {true, true, false, false, false, false, false}},
      {&PasteDialog::autoIncrementRadio, PasteDialog::autoIncrementId, {false, false, true, true, true, true, false}},
      {&PasteDialog::addToIdRadio, PasteDialog::addToIdId, {false, false, false, false, false, false, true}},
      {&PasteDialog::mergeActivitiesRadio, PasteDialog::mergeActivitiesId, std::vector<bool>(7, false)},
      {&PasteDialog::autoNumberRadio, PasteDialog::autoNumberId, std::vector<bool>(7, false)},
  };
  for (const Case& test : cases) {
    paste_select_mode(dialog->*test.radio);
    EXPECT_EQ(dialog->getMode(), test.mode);
    int set = 0;
    for (const Case& other : cases) {
      // Counts the set buttons across the whole group; a sum of 2 would mean the previous mode was
      // not cleared.
      set += (dialog->*other.radio)->GetValue() ? 1 : 0;
    }
    EXPECT_EQ(set, 1) << test.mode;
    EXPECT_EQ(paste_mode_controls_enabled(*dialog), test.enabled) << test.mode;
  }
  // Values stay when their mode is left.
  paste_select_mode(dialog->prefixSuffixRadio);
  dialog->prefixText->SetValue("X-");
  // Entry 1 is the suffix choice, hence isPrefix() is expected to be false below, even after the
  // mode has changed.
  dialog->prefixChoice->SetSelection(1);
  paste_select_mode(dialog->mergeActivitiesRadio);
  EXPECT_EQ(dialog->getPrefixSuffixText(), "X-");
  EXPECT_FALSE(dialog->isPrefix());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST(PasteDialogTest, CopyResourceAssignmentsEnablesItsMergeOption) {
  auto* dialog = new PasteDialog(nullptr);
  // Copying is on when the dialog opens, so false goes first to disable the merge box and true
  // then has to enable it again.
  for (const bool copy : {false, true}) {
    dialog->copyAssignmentsCheck->SetValue(copy);
    wxCommandEvent event(wxEVT_CHECKBOX, PasteDialog::copyAssignmentsId);
    event.SetEventObject(dialog->copyAssignmentsCheck);
    event.SetInt(copy ? 1 : 0);
    dialog->copyAssignmentsCheck->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(dialog->mergeResourcesCheck->IsEnabled(), copy);
    // Disabling the merge box must not clear it: its value stays true in both passes.
    EXPECT_TRUE(dialog->mergeResources());
  }
  // 20000 lies above the spin control's maximum of 10000, so the value read back is the limit.
  dialog->incrementSpin->SetValue(20000);
  EXPECT_EQ(dialog->getIncrement(), 10000);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

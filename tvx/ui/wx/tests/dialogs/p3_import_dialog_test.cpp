/*
 * Drives the P3 and SureTrak import dialog without a user: tests set its controls, send the
 * matching wx events by hand and read the controls back. A folder choice fills the project list, a
 * selection enables OK, and an accepted OK writes the folder to the configuration, from which the
 * next dialog starts. That configuration is reached through free functions and outlives a test, so
 * the fixture loads it afresh before each test and resets it afterwards. Message boxes that OK may
 * open are answered and counted by a ModalAnswer in scope.
 */
#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/p3_import_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <fstream>

namespace tvx::ui::wx {
namespace {

using tvx::testing::ModalAnswer;

class P3ImportDialogTest : public ::testing::Test {
protected:
  P3ImportDialogTest() {
    // The user level comes from this test's own temporary folder, so folders remembered by one
    // test do not show up in another.
    load_config(settings_ / user_settings_file_name, ConfigLevel::User, true);
    // Six files let the tests select five and six rows, the two sides of the warning limit. One
    // byte of content is enough for a file to be listed.
    for (const char* name : {"AAAAACC.P3", "BBBBACC.P3", "CCCCACC.P3", "DDDDACC.P3", "EEEEACC.P3", "FFFFACC.P3"}) {
      std::ofstream(projects_ / name) << "x";
    }
  }
  ~P3ImportDialogTest() override {
    // The Runtime level is reset as well, because one test pushes the developer tools key there
    // and it would otherwise stay on for later tests.
    load_config(settings_ / "absent.toml", ConfigLevel::User, false);
    load_config(settings_ / "absent.toml", ConfigLevel::Runtime, false);
  }

  // SetPath changes the picker without sending an event, so the change event is built here;
  // without it the dialog would not fill its project list.
  static void choose_folder(p3ImportDialog& dialog, const std::filesystem::path& folder) {
    dialog.projectsFolderPicker->SetPath(wxString::FromUTF8(folder.string()));
    wxFileDirPickerEvent changed(wxEVT_DIRPICKER_CHANGED, dialog.projectsFolderPicker, p3ImportDialog::projectsFolderId,
                                 dialog.projectsFolderPicker->GetPath());
    dialog.ProcessWindowEvent(changed);
  }

  // Selects rows 0 to count - 1, so the list must already hold at least that many. The yield lets
  // pending events run before the caller looks at the OK button.
  static void select_rows(p3ImportDialog& dialog, int count) {
    for (int row = 0; row < count; ++row) {
      dialog.projectsList->Select(row);
    }
    tvx::testing::yield_until_idle();
  }

  // Presses OK on a shown dialog: true when it accepted (an ended modeless dialog hides).
  static bool press_ok(p3ImportDialog& dialog) {
    // Showing comes first because the result is read from visibility: a dialog that was never
    // shown would count as accepted even if OK was refused.
    dialog.Show();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.ProcessWindowEvent(ok);
    return !dialog.IsShown();
  }

  tvx::testing::TemporaryFolder settings_;
  tvx::testing::TemporaryFolder projects_;
};

TEST_F(P3ImportDialogTest, LabelsDefaultsAndEnabling) {
  auto* dialog = new p3ImportDialog(nullptr, P3FormatBranding::P3, false);
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Primavera 3 Import");
  EXPECT_EQ(dialog->folderBox->GetLabel(), "Primavera 3 Project Folder");
  EXPECT_EQ(dialog->projectsFolderPicker->GetPath(), "");
  EXPECT_EQ(dialog->projectsList->GetItemCount(), 0);
  EXPECT_EQ(dialog->projectsList->GetColumnCount(), 2);
  EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled());
  EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "&Import");
  EXPECT_FALSE(dialog->saveFolderPicker->IsEnabled());
  EXPECT_TRUE(dialog->activityCodesRadio->GetValue());
  EXPECT_FALSE(dialog->descriptionsRadio->IsShown());
  EXPECT_FALSE(dialog->useShortCodeNames());
  EXPECT_TRUE(dialog->noticePanel->IsShown());
  EXPECT_FALSE(dialog->enginePanel->IsShown());
  EXPECT_FALSE(dialog->developerPanel->IsShown());
  EXPECT_FALSE(dialog->useLocalBtrieve());
  EXPECT_EQ(dialog->noticePanel->GetBackgroundColour(), wxColour(255, 255, 225));

  choose_folder(*dialog, projects_.path());
  EXPECT_EQ(dialog->projectsList->GetItemCount(), 6);
  select_rows(*dialog, 2);
  EXPECT_TRUE(dialog->FindWindow(wxID_OK)->IsEnabled());
  // The save folder picker reacts to the checkbox event, not to SetValue, so the event has to
  // follow.
  dialog->bulkImportCheck->SetValue(true);
  wxCommandEvent bulk(wxEVT_CHECKBOX, p3ImportDialog::bulkImportId);
  dialog->ProcessWindowEvent(bulk);
  EXPECT_TRUE(dialog->saveFolderPicker->IsEnabled());
  // No event is sent for this radio button, so getOptions has to read the control at the time of
  // the call.
  dialog->wbsRadio->SetValue(true);
  EXPECT_EQ(dialog->getOptions().defaultOrganization, 1);
  EXPECT_EQ(dialog->getOptions().codeNaming, 1);
  EXPECT_EQ(dialog->getSelectedProjects().size(), 2u);
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "p3_import_dialog").empty());
  // Destroy on a top-level window only queues the deletion; the yield afterwards lets it happen
  // within this test.
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(P3ImportDialogTest, SureTrakWithTheEngineAndDeveloperTools) {
  // The key is set before the dialog is built, since the panel's visibility is checked straight
  // after construction.
  push_config(config_keys::ui_developer_tools_enable.key, true, ConfigLevel::Runtime);
  // The last argument swaps the panels: true shows the engine panel and hides the notice, false in
  // the first test does the reverse.
  auto* dialog = new p3ImportDialog(nullptr, P3FormatBranding::SureTrak, true);
  EXPECT_EQ(dialog->GetTitle(), "Suretrak Import");
  EXPECT_EQ(dialog->folderBox->GetLabel(), "Suretrak Project Folder");
  EXPECT_FALSE(dialog->noticePanel->IsShown());
  EXPECT_TRUE(dialog->enginePanel->IsShown());
  EXPECT_TRUE(dialog->developerPanel->IsShown());
  EXPECT_TRUE(dialog->conversionServerRadio->GetValue());
  dialog->localBtrieveRadio->SetValue(true);
  EXPECT_TRUE(dialog->useLocalBtrieve());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST_F(P3ImportDialogTest, ManyProjectsWarnAtSixAndFoldersAreRememberedOnlyOnOk) {
  auto* dialog = new p3ImportDialog(nullptr, P3FormatBranding::P3, false);
  choose_folder(*dialog, projects_.path());
  select_rows(*dialog, 5);
  {
    // Answering with Cancel makes an unexpected box show twice: in the count and as a refused OK.
    ModalAnswer none([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    EXPECT_TRUE(press_ok(*dialog));
    EXPECT_EQ(none.shown, 0);
  }
  EXPECT_EQ(get_config_or(config_keys::ui_p3_import_last_projects_path), projects_.path().string());
  EXPECT_EQ(get_config_or(config_keys::ui_suretrak_import_last_projects_path), "");
  dialog->Destroy();

  // A new dialog opens at the remembered folder, the save folder with it.
  dialog = new p3ImportDialog(nullptr, P3FormatBranding::P3, false);
  EXPECT_EQ(dialog->getProjectsPath(), wxString::FromUTF8(projects_.path().string()));
  EXPECT_EQ(dialog->getSavePath(), wxString::FromUTF8(projects_.path().string()));
  EXPECT_EQ(dialog->projectsList->GetItemCount(), 6);
  select_rows(*dialog, 6);
  wxString caption;
  {
    // The box exists only while it is being answered, so its title is copied out here and compared
    // later.
    ModalAnswer cancel([&](wxDialog& box) {
      caption = box.GetTitle();
      return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_FALSE(press_ok(*dialog));
    EXPECT_EQ(cancel.shown, 1);
  }
  EXPECT_EQ(caption, "Opening Many Projects");
  // Refusing the warning leaves the dialog open with its selection intact, so the same six rows
  // can be accepted next.
  EXPECT_EQ(dialog->projectsList->GetSelectedItemCount(), 6);
  {
    ModalAnswer ok([](wxDialog&) { return static_cast<int>(wxID_OK); });
    EXPECT_TRUE(press_ok(*dialog));
    EXPECT_EQ(ok.shown, 1);
  }
  dialog->Destroy();

  // A SureTrak dialog cancelled writes nothing.
  dialog = new p3ImportDialog(nullptr, P3FormatBranding::SureTrak, false);
  choose_folder(*dialog, projects_.path());
  dialog->Destroy();
  EXPECT_EQ(get_config_or(config_keys::ui_suretrak_import_last_projects_path), "");
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

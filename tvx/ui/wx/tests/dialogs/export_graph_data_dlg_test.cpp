/*
 * Checks the dialog that asks where and how to export graph data, and the function that runs it
 * modally. The tests that open the dialog themselves keep it in the fixture, whose destructor
 * removes it; the runner test makes its dialog inside the call and reaches it through a
 * ModalAnswer. The choices are read from the controls, so setting a control is enough to change
 * the result.
 */
#include "tvx/ui/wx/dialogs/export_graph_data_dlg.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>

namespace tvx::ui::wx {
namespace {

class ExportGraphDataDlgTest : public ::testing::Test {
protected:
  // Runs after a failed assertion too, so a dialog is not left open for the next test. The pointer
  // stays null in the runner test. Draining the loop carries out the deletion that Destroy()
  // queued.
  ~ExportGraphDataDlgTest() override {
    if (dialog != nullptr) {
      dialog->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  // SetValue sends no event, so the one a user's click would cause is sent by hand, with 1 as its
  // "now selected" value.
  static void click(wxRadioButton* radio) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
  }

  ExportGraphDataDlg* dialog = nullptr;
};

TEST_F(ExportGraphDataDlgTest, OpensOnTheFullDefaultPathPerActivityAndShowInFolder) {
  dialog = new ExportGraphDataDlg("Bridge - Costs.xlsx", nullptr);
  EXPECT_EQ(dialog->GetTitle(), "Export Graph Data");
  EXPECT_EQ(dialog->GetId(), ExportGraphDataDlg::dialogId);
  // The expected path is built from the working directory, so the test holds wherever it is
  // started. The dialog has to turn the bare file name into the same absolute path.
  wxFileName expected("Bridge - Costs.xlsx");
  expected.MakeAbsolute();
  EXPECT_EQ(dialog->filePicker->GetPath(), expected.GetFullPath());
  EXPECT_TRUE(dialog->perActivityRadio->GetValue());
  EXPECT_FALSE(dialog->combinedRadio->GetValue());
  EXPECT_TRUE(dialog->showInFolderCheck->GetValue());
  EXPECT_EQ(dialog->exportButton->GetLabel(), "&Export");
  EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->exportButton);
  EXPECT_TRUE(dialog->exportButton->IsEnabled());
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "export_graph_data").empty());
  // Comes last because it closes the dialog.
  EXPECT_TRUE(tvx::testing::escape_closes(*dialog));
}

TEST_F(ExportGraphDataDlgTest, TabMovesFromTheLayoutToTheCheckBox) {
  dialog = new ExportGraphDataDlg("graph.xlsx", nullptr);
  dialog->Show();
  tvx::testing::yield_until_idle();
  dialog->perActivityRadio->SetFocus();
  // Focus changes may arrive through the event loop, so it is drained before moving on from the
  // radio button and again before the focus is read.
  tvx::testing::yield_until_idle();
  dialog->perActivityRadio->Navigate(wxNavigationKeyEvent::IsForward);
  tvx::testing::yield_until_idle();
  // The toolkit's radio group is one stop.
  EXPECT_EQ(wxWindow::FindFocus(), dialog->showInFolderCheck);
}

TEST_F(ExportGraphDataDlgTest, TheTwoLayoutsExcludeEachOther) {
  dialog = new ExportGraphDataDlg("graph.xlsx", nullptr);
  // Starts with the combined layout because the other one is selected on opening; the second click
  // then proves the way back.
  click(dialog->combinedRadio);
  EXPECT_TRUE(dialog->combinedRadio->GetValue());
  EXPECT_FALSE(dialog->perActivityRadio->GetValue());
  EXPECT_FALSE(dialog->choices().perActivity);
  click(dialog->perActivityRadio);
  EXPECT_TRUE(dialog->perActivityRadio->GetValue());
  EXPECT_FALSE(dialog->combinedRadio->GetValue());
  EXPECT_TRUE(dialog->choices().perActivity);
}

TEST_F(ExportGraphDataDlgTest, TheRunnerGivesTheChoicesAfterExportOnly) {
  {
    tvx::testing::ModalAnswer answer([](wxDialog& shown) {
      auto& dlg = dynamic_cast<ExportGraphDataDlg&>(shown);
      // The path has no extension and comes back exactly as typed.
      dlg.filePicker->SetPath("/tmp/typed by hand");
      dlg.combinedRadio->SetValue(true);
      dlg.perActivityRadio->SetValue(false);
      dlg.showInFolderCheck->SetValue(false);
      return wxID_OK;
    });
    const auto choices = run_export_graph_data_dialog(nullptr, "graph.xlsx");
    ASSERT_TRUE(choices);
    EXPECT_EQ(choices->path, "/tmp/typed by hand");
    EXPECT_FALSE(choices->perActivity);
    EXPECT_FALSE(choices->showInFolder);
  }
  // Cancel gives an empty optional. The first answer has gone out of scope by now, so this one
  // alone handles the second run.
  tvx::testing::ModalAnswer cancel([](wxDialog&) { return wxID_CANCEL; });
  EXPECT_FALSE(run_export_graph_data_dialog(nullptr, "graph.xlsx"));
}

} // namespace
} // namespace tvx::ui::wx

/*
 * Checks the file lock, new project and feedback dialogs by comparing ids, labels, sizes and
 * accessor results with literal values. Events are made by hand and given to the dialog or control
 * directly, without a modal loop. Layout checks record a size after the window has been shown and
 * its events have run, then change something and compare. A dialog stays readable until Destroy,
 * even after a button has ended it.
 */
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dialogs/file_locked_dialog.hpp"
#include "tvx/ui/wx/dialogs/new_project.hpp"
#include "tvx/ui/wx/dialogs/send_feedback_dlg.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace tvx::ui::wx {
namespace {

// An absent id, or a window that is not a wxButton, gives "<missing>", so the comparison fails
// with a readable text instead of a null dereference. A toggle button is not a wxButton, which is
// why the lock dialog's otherOptions is read through its member.
wxString project_dialog_button_label(wxWindow& dialog, int id) {
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
  return button != nullptr ? button->GetLabel() : wxString("<missing>");
}

TEST(FileLockedDialogTest, ButtonsEndWithTheirIdsAndOtherOptionsRevealsTheRest) {
  auto* dialog = new FileLockedDialog(nullptr);
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "File Opened Elsewhere");
  dialog->setOwnerText("alice@desk");
  dialog->setDateText("2023-Oct-05 14:15:03");
  EXPECT_EQ(project_dialog_button_label(*dialog, wxID_CANCEL), "Cancel");
  EXPECT_EQ(project_dialog_button_label(*dialog, wxID_OK), "Open Read-Only");
  EXPECT_EQ(project_dialog_button_label(*dialog, 10001), "Remove Lock");
  EXPECT_EQ(project_dialog_button_label(*dialog, 10003), "Open Anyway");
  EXPECT_EQ(dialog->otherOptions->GetId(), 10002);
  EXPECT_EQ(dialog->otherOptions->GetLabel(), "Other Options");
  dialog->Show();
  tvx::testing::yield_until_idle();
  // Hidden buttons still exist and have labels, so the label checks above pass although this one
  // is not on show.
  EXPECT_FALSE(dialog->removeLock->IsShown());
  EXPECT_FALSE(dialog->warningText->IsShown());
  EXPECT_EQ(dialog->warningText->GetForegroundColour(), wxColour(213, 0, 5));
  EXPECT_EQ(dialog->removeLock->GetForegroundColour(), wxColour(213, 0, 5));
  EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
  EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "file_locked_dialog_compact").empty());
  // Baseline for both directions: the expanded dialog must be taller than this, and collapsing
  // must bring back the same height.
  const wxSize compact = dialog->GetSize();
  dialog->otherOptions->SetValue(true);
  // SetValue on a toggle button sends nothing, so the event is made here. It carries no state: the
  // same object serves for opening and closing, and only the button's value tells the two apart.
  wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, 10002);
  dialog->ProcessWindowEvent(toggled);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(dialog->removeLock->IsShown());
  EXPECT_TRUE(dialog->openAnyway->IsShown());
  EXPECT_TRUE(dialog->warningText->IsShown());
  EXPECT_GT(dialog->GetSize().GetHeight(), compact.GetHeight());
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "file_locked_dialog").empty());
  dialog->otherOptions->SetValue(false);
  dialog->ProcessWindowEvent(toggled);
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(dialog->warningText->IsShown());
  EXPECT_EQ(dialog->GetSize().GetHeight(), compact.GetHeight());
  // The minimum size has to shrink back as well; if it kept the expanded height, the window could
  // not return to its compact one.
  EXPECT_EQ(dialog->GetMinSize(), compact);
  // The casts give the list a single element type, since the wxID constants belong to an enum.
  // Each click must leave its own id as the return code, which is how a caller learns the choice.
  for (const int id : {10001, 10003, static_cast<int>(wxID_OK), static_cast<int>(wxID_CANCEL)}) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    dialog->ProcessWindowEvent(click);
    EXPECT_EQ(dialog->GetReturnCode(), id);
  }
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST(NewProjectDialogTest, ReadsItsFourControls) {
  auto* dialog = new NewProject(nullptr);
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "New Project");
  EXPECT_EQ(dialog->calendar->GetCount(), 3u);
  EXPECT_EQ(dialog->calendarName(), "5 Day");
  dialog->title->SetValue("Bridge");
  dialog->description->SetValue("North span");
  // Index 2 is the last of the three calendars and yields "7 Day"; before any selection the dialog
  // reports "5 Day".
  dialog->calendar->SetSelection(2);
  // The wxDateTime arguments are day, month, year, so this is 2023-10-05.
  dialog->setProjectStart(wxDateTime(5, wxDateTime::Oct, 2023));
  EXPECT_EQ(dialog->titleText(), "Bridge");
  EXPECT_EQ(dialog->descriptionText(), "North span");
  EXPECT_EQ(dialog->calendarName(), "7 Day");
  EXPECT_EQ(dialog->projectStart().Format("%Y-%m-%d"), "2023-10-05");
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "new_project_dialog").empty());
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

TEST(SendFeedbackDlgTest, StartsWithBothBoxesOffAndListsTheContents) {
  // Names one file of each kind that could be sent. They appear in the contents text only once
  // their box is ticked, so the first text lists just version.txt.
  FeedbackContents offered;
  offered.logFiles = {"run.log"};
  offered.projectFiles = {"plan.tqd"};
  auto* dialog = new SendFeedbackDlg(nullptr, "Send Feedback", wxSize(267, 185), offered);
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "Send Feedback");
  // The name comes from wxWidgets' run-time class information; a class that does not declare its
  // own would report its base's name.
  EXPECT_EQ(dialog->GetClassInfo()->GetClassName(), wxString("SendFeedbackDlg"));
  // This style stops command events from travelling on to the parent window.
  EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  EXPECT_EQ(project_dialog_button_label(*dialog, wxID_OK), "&Send");
  EXPECT_EQ(project_dialog_button_label(*dialog, wxID_CANCEL), "&Cancel");
  EXPECT_EQ(dialog->commentsField->GetId(), SendFeedbackDlg::commentsId);
  EXPECT_EQ(dialog->emailField->GetId(), SendFeedbackDlg::emailId);
  EXPECT_EQ(dialog->logsBox->GetId(), SendFeedbackDlg::logsId);
  EXPECT_EQ(dialog->projectsBox->GetId(), SendFeedbackDlg::projectsId);
  EXPECT_TRUE(dialog->commentsField->IsMultiLine());
  EXPECT_EQ(dialog->logsBox->GetLabel(), "Include application logs");
  EXPECT_EQ(dialog->projectsBox->GetLabel(), "Include currently open projects");
  EXPECT_FALSE(dialog->includeLogs());
  EXPECT_FALSE(dialog->includeProjects());
  EXPECT_EQ(dialog->contentsLabel->GetLabelText(), "Sent with the report:\n- version.txt: the program's version");
  // The size the controls need is also the smallest.
  EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());

  dialog->logsBox->SetValue(true);
  wxCommandEvent checked(wxEVT_CHECKBOX, dialog->logsBox->GetId());
  checked.SetEventObject(dialog->logsBox);
  // Sent to the box, the event travels up to the dialog. The projects box stays off, so plan.tqd
  // must not appear in the text below.
  dialog->logsBox->ProcessWindowEvent(checked);
  // Unlike the checkbox, a text control sends its change event from SetValue, so the contents text
  // can gain its feedback.txt line without a hand-made event.
  dialog->commentsField->SetValue("  ");
  EXPECT_EQ(dialog->contentsLabel->GetLabelText(),
            "Sent with the report:\n- feedback.txt: your comments\n- application logs: run.log\n"
            "- version.txt: the program's version");
  // A comment of blanks is a comment.
  EXPECT_EQ(dialog->comments(), "  ");
  dialog->Show();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "send_feedback_dialog").empty());

  // Enlarging gives the comment box the height and the boxes the width.
  const wxSize comments = dialog->commentsField->GetSize();
  const wxSize email = dialog->emailField->GetSize();
  const wxSize box = dialog->logsBox->GetSize();
  // Grows the window by 80 by 60 pixels; the strict comparisons below need room to spare in both
  // directions.
  dialog->SetSize(dialog->GetSize() + wxSize(80, 60));
  dialog->Layout();
  tvx::testing::yield_until_idle();
  EXPECT_GT(dialog->commentsField->GetSize().y, comments.y);
  EXPECT_GT(dialog->commentsField->GetSize().x, comments.x);
  EXPECT_GT(dialog->emailField->GetSize().x, email.x);
  // The email field may only widen; the added height belongs to the comments.
  EXPECT_EQ(dialog->emailField->GetSize().y, email.y);
  EXPECT_EQ(dialog->logsBox->GetSize(), box);
  dialog->Destroy();
  tvx::testing::yield_until_idle();
}

} // namespace
} // namespace tvx::ui::wx

/*
 * Drives the update notice dialog through its setters and links, then reads back labels,
 * visibility, opened addresses and the downloadRequested flag. The fixture swaps in a recording
 * launcher before it builds the dialog, so an address followed in a link lands in a vector that
 * the test compares. A dialog starts with a file set; summary and notes address are added by the
 * tests that need them. Links are followed by a sent event, by a simulated mouse click, or from
 * inside a modal expectation. The closing tests use no dialog: they check how addresses are
 * escaped and how nested launchers give way to one another.
 */
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/browser_launcher.hpp"
#include "tvx/ui/wx/dialogs/update_available_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <vector>

namespace tvx::ui::wx {
namespace {

constexpr const char* update_dialog_test_address = "https://updates.example.test/tarvena-5.7.1-amd64.deb";
constexpr const char* update_dialog_test_notes = "https://updates.example.test/notes/5.7.1";

// A dialog as the update notice builds it, over a parent frame, with every
// browser start recorded instead of made.
class UpdateAvailableDialogTest : public ::testing::Test {
protected:
  // The lambda writes to opened through this, which works because opened is declared before
  // launcher and so already exists when the launcher is installed. Returning true reports a
  // successful browser start.
  UpdateAvailableDialogTest()
      : launcher([this](const wxString& address) {
          opened.push_back(address);
          return true;
        }) {
    BitmapManager::registerEmbeddedFiles();
    parent = new wxFrame(nullptr, wxID_ANY, "Parent", wxDefaultPosition, wxSize(400, 300));
    dialog = new UpdateAvailableDialog(parent, "Update Available", wxSize(267, 185));
    dialog->setFile(update_dialog_test_address, "tarvena-5.7.1-amd64.deb");
  }
  // Destroy on a top-level window just queues it for deletion; the idle loop then carries the
  // deletion out. This happens in the destructor body, while opened and launcher are still alive,
  // since members go after the body.
  ~UpdateAvailableDialogTest() override {
    dialog->Destroy();
    parent->Destroy();
    tvx::testing::yield_until_idle();
  }

  // Must stay declared ahead of launcher, so that it is built first and destroyed last.
  std::vector<wxString> opened;
  ScopedBrowserLauncher launcher;
  wxFrame* parent = nullptr;
  UpdateAvailableDialog* dialog = nullptr;
};

TEST_F(UpdateAvailableDialogTest, BuildsTheFileRowWithTheSummaryRowHidden) {
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetName(), "dialog");
  EXPECT_EQ(dialog->GetTitle(), "Update Available");
  ASSERT_NE(dialog->fileLink, nullptr);
  EXPECT_EQ(dialog->fileLink->GetId(), 10001);
  EXPECT_EQ(dialog->fileLink->GetLabel(), "tarvena-5.7.1-amd64.deb");
  EXPECT_EQ(dialog->fileLink->GetURL(), update_dialog_test_address);
  ASSERT_NE(dialog->readMoreLink, nullptr);
  EXPECT_EQ(dialog->readMoreLink->GetId(), 10003);
  EXPECT_EQ(dialog->readMoreLink->GetLabel(), "Read more");
  // The fixture has called setFile but not setSummary, so the summary row has nothing to show yet.
  EXPECT_FALSE(dialog->summaryText->IsShown());
  EXPECT_FALSE(dialog->readMoreLink->IsShown());
  EXPECT_TRUE(dialog->fileLink->IsShown());
  auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->GetLabel(), "&OK");
  EXPECT_FALSE(dialog->downloadRequested);
  // The size hints keep the dialog at least as large as its contents.
  const wxSize best = dialog->GetSizer()->GetMinSize();
  EXPECT_GE(dialog->GetClientSize().x, best.x);
  EXPECT_GE(dialog->GetClientSize().y, best.y);
}

TEST_F(UpdateAvailableDialogTest, SummaryIsShownAsWrittenWithoutTheLink) {
  dialog->setSummary("Faster imports & fewer crashes");
  EXPECT_TRUE(dialog->summaryText->IsShown());
  // GetLabelText strips mnemonic marks and turns a doubled ampersand back into one, giving the
  // text as the user sees it.
  EXPECT_EQ(dialog->summaryText->GetLabelText(), "Faster imports & fewer crashes");
  // Stored with the ampersand doubled: no mnemonic.
  EXPECT_EQ(dialog->summaryText->GetLabel(), "Faster imports && fewer crashes");
  EXPECT_FALSE(dialog->readMoreLink->IsShown());
  // Fitted to the contents, the summary row included.
  EXPECT_EQ(dialog->GetClientSize(), dialog->GetSizer()->GetMinSize());
}

TEST_F(UpdateAvailableDialogTest, ReadMoreOpensTheNotesAndKeepsTheDialogOpen) {
  dialog->setSummary("Bug fixes & more");
  dialog->setReadMoreUrl(update_dialog_test_notes);
  dialog->setFile(update_dialog_test_address, "tarvena & tools-5.7.1.deb");
  EXPECT_TRUE(dialog->readMoreLink->IsShown());
  EXPECT_EQ(dialog->readMoreLink->GetURL(), update_dialog_test_notes);
  dialog->Show();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "update_available_dialog").empty());
  // SendEvent raises the hyperlink event without a mouse. An unhandled one would make wxWidgets
  // start the browser itself, so the single recorded entry also shows that the dialog handled the
  // event.
  dialog->readMoreLink->SendEvent();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(opened, std::vector<wxString>{update_dialog_test_notes});
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(dialog->downloadRequested);
}

TEST_F(UpdateAvailableDialogTest, ClickingTheFileLinkOpensItAndClosesTheDialog) {
  dialog->Show();
  // The simulated pointer hits whatever window lies on top at that spot, so the dialog has to be
  // raised, laid out and painted before the link's screen position is read.
  dialog->Raise();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*dialog);
  // A real click on the link: the launcher is called once, the toolkit's
  // own browser start never.
  wxUIActionSimulator pointer;
  const wxRect link = dialog->fileLink->GetScreenRect();
  // Aims at the middle of the link: a link whose left edge is at 100 and whose width is 60 is
  // clicked at x = 130.
  pointer.MouseMove(link.GetLeft() + link.GetWidth() / 2, link.GetTop() + link.GetHeight() / 2);
  tvx::testing::yield_until_idle();
  pointer.MouseClick();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(opened, std::vector<wxString>{update_dialog_test_address});
  EXPECT_TRUE(dialog->downloadRequested);
  EXPECT_FALSE(dialog->IsShown());
}

// Follows the file link of the modal dialog, as a user would.
class FollowUpdateFileLink : public wxExpectModalBase<UpdateAvailableDialog, FollowUpdateFileLink> {
protected:
  // Runs from the modal hook in place of the modal loop, and its return value becomes the result
  // of ShowModal. GetReturnCode is used just when the dialog reports itself modal; otherwise
  // wxID_CANCEL is handed back. The test looks at the flag and the recorded addresses, not at this
  // code.
  int OnInvoked(UpdateAvailableDialog* shown) const override {
    shown->fileLink->SendEvent();
    return shown->IsModal() ? shown->GetReturnCode() : wxID_CANCEL;
  }
};

// Closes the modal dialog with its OK button.
class PressUpdateDialogOk : public wxExpectModalBase<UpdateAvailableDialog, PressUpdateDialogOk> {
protected:
  // Hands back wxID_OK as the result of ShowModal without touching a control, so no link event
  // takes place.
  int OnInvoked(UpdateAvailableDialog*) const override { return wxID_OK; }
};

TEST_F(UpdateAvailableDialogTest, ModalDialogRecordsTheDownloadOnlyWhenTheFileLinkIsFollowed) {
  // The OK run has to come first: both runs share one dialog, and the followed link leaves
  // downloadRequested set.
  wxTEST_DIALOG(dialog->ShowModal(), PressUpdateDialogOk());
  EXPECT_FALSE(dialog->downloadRequested);
  EXPECT_TRUE(opened.empty());

  wxTEST_DIALOG(dialog->ShowModal(), FollowUpdateFileLink());
  EXPECT_TRUE(dialog->downloadRequested);
  EXPECT_EQ(opened, std::vector<wxString>{update_dialog_test_address});
}

TEST_F(UpdateAvailableDialogTest, FileWithoutANameIsOfferedUnderItsAddressAndWithoutAnAddressNotAtAll) {
  // With an empty name the address itself becomes the label, so the link still has something to
  // click.
  dialog->setFile(update_dialog_test_address, "");
  EXPECT_EQ(dialog->fileLink->GetLabel(), update_dialog_test_address);
  EXPECT_TRUE(dialog->fileLink->IsShown());
  dialog->setFile(update_dialog_test_address, "tarvena & tools.deb");
  EXPECT_EQ(dialog->fileLink->GetLabelText(), "tarvena & tools.deb");
  // An empty address hides the link even though a name is given, as there would be nothing to
  // open.
  dialog->setFile("", "tarvena-5.7.1-amd64.deb");
  EXPECT_FALSE(dialog->fileLink->IsShown());
}

TEST_F(UpdateAvailableDialogTest, IconIsTheInstallerAt26Pixels) {
  const wxBitmapBundle icon = dialog->GetBitmapResource("icon-software-installer-30.svg");
  ASSERT_TRUE(icon.IsOk());
  // The size does not follow the 30 in the file name: the bundle reports 26 by 26.
  EXPECT_EQ(icon.GetDefaultSize(), wxSize(26, 26));
  EXPECT_FALSE(dialog->GetIconResource("anything").IsOk());
  EXPECT_TRUE(UpdateAvailableDialog::ShowToolTips());
}

TEST(BrowserAddress, IsRebuiltInItsEscapedForm) {
  // The space becomes %20, while the question mark and equals sign of the query keep their meaning
  // and stay as they are.
  EXPECT_EQ(escaped_browser_address("https://h.test/a b/notes?v=5.7"), "https://h.test/a%20b/notes?v=5.7");
  // Text that is already escaped must not be escaped twice, which would turn %C3 into %25C3.
  EXPECT_EQ(escaped_browser_address("https://h.test/%C3%BC"), "https://h.test/%C3%BC");
  // The two UTF-8 bytes of one letter become two escapes. Upper-casing the whole result makes the
  // comparison indifferent to the case of the hex digits.
  EXPECT_EQ(escaped_browser_address("https://h.test/\xC3\xBC").Upper(), "HTTPS://H.TEST/%C3%BC");
}

TEST(BrowserLauncher, ScopedLauncherIsPutBackAfterwards) {
  std::vector<wxString> outer;
  // Answers false where the inner launcher answers true, so the result of launch_browser tells
  // which of the two was asked.
  ScopedBrowserLauncher first([&](const wxString& address) {
    outer.push_back(address);
    return false;
  });
  {
    ScopedBrowserLauncher second([](const wxString&) { return true; });
    EXPECT_TRUE(launch_browser("https://a.test/"));
  }
  EXPECT_FALSE(launch_browser("https://b.test/"));
  // The first address is missing here because the inner launcher took it; the second arrives once
  // the inner scope has ended.
  EXPECT_EQ(outer, std::vector<wxString>{"https://b.test/"});
}

} // namespace
} // namespace tvx::ui::wx

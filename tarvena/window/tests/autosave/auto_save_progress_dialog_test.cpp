#include "tvx/app/auto_save_progress_dialog.hpp"

#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace {

using std::chrono::milliseconds;
using Time = std::chrono::steady_clock::time_point;

// The "Auto-saving" dialog over a document's frame, with the clocks of the
// presenter and of the dialog's repaints moved by the test.
class AutoSaveProgressDialogTest : public ::testing::Test {
protected:
  AutoSaveProgressDialogTest()
      : frame(new wxFrame(nullptr, wxID_ANY, "Bridge.tqd", wxDefaultPosition, wxSize(640, 400))),
        window([this] { return std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count(); }),
        progress(window, [this] { return now; }, [this] { return active; }) {
    frame->Show();
    tvx::testing::yield_until_idle();
  }
  ~AutoSaveProgressDialogTest() override {
    progress.poll(std::nullopt);
    if (frame != nullptr) {
      frame->Destroy();
    }
    tvx::testing::yield_until_idle();
  }
  tvx::app::AutoSaveWriting writing(double fraction, std::string text) {
    return tvx::app::AutoSaveWriting{1, frame, start, fraction, std::move(text)};
  }

  Time start = Time(std::chrono::hours(20));
  Time now = start;
  bool active = true;
  wxFrame* frame;
  tvx::app::ToolkitAutoSaveProgressWindow window;
  tvx::app::AutoSaveProgress progress;
};

TEST_F(AutoSaveProgressDialogTest, HiddenForTwoSecondsThenShownOverTheDocumentsFrame) {
  now = start + milliseconds(400);
  progress.poll(writing(0.0, "Saving Settings"));
  tvx::ui::wx::ProgressDialog* dialog = window.dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), "Auto-saving");
  EXPECT_EQ(dialog->GetParent(), frame);
  EXPECT_FALSE(dialog->IsShown());

  now = start + milliseconds(2000);
  progress.poll(writing(0.2, "Saving Storepoint 1 of 1"));
  EXPECT_FALSE(dialog->IsShown()) << "exactly 2 seconds is not more than 2 seconds";

  now = start + milliseconds(2400);
  progress.poll(writing(0.6, "Saving Storepoint 1 of 1"));
  ASSERT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->value(), 300);
  EXPECT_EQ(dialog->text(), "Saving Storepoint 1 of 1");
  dialog->Raise();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*dialog);
  EXPECT_FALSE(tvx::testing::grab_window(*dialog, "auto_save_progress").empty());

  // Written: the dialog goes.
  progress.poll(std::nullopt);
  EXPECT_EQ(window.dialog(), nullptr);
}

TEST_F(AutoSaveProgressDialogTest, InTheBackgroundNothingIsShown) {
  active = false;
  now = start + milliseconds(5000);
  progress.poll(writing(0.5, "Saving Storepoint 1 of 1"));
  ASSERT_NE(window.dialog(), nullptr);
  EXPECT_FALSE(window.dialog()->IsShown());
  EXPECT_EQ(window.dialog()->value(), 250);
}

// The document is closed while its copy is written: its frame takes the
// dialog along, and the next look at the worker finds none to destroy.
TEST_F(AutoSaveProgressDialogTest, AFrameClosedDuringTheCopyTakesItsDialogAlong) {
  now = start + milliseconds(3000);
  progress.poll(writing(0.5, "Saving Storepoint 1 of 1"));
  ASSERT_NE(window.dialog(), nullptr);
  const void* closed = frame;
  frame->Destroy();
  frame = nullptr;
  tvx::testing::yield_until_idle();
  EXPECT_EQ(window.dialog(), nullptr);
  progress.poll(writing(0.9, "Saving Layouts"));
  progress.poll(std::nullopt);
  // A copy whose frame is gone gets a dialog without a parent.
  tvx::app::AutoSaveWriting orphan = writing(0.1, "Saving Settings");
  orphan.copy = 2;
  orphan.window = closed;
  progress.poll(orphan);
  ASSERT_NE(window.dialog(), nullptr);
  EXPECT_EQ(window.dialog()->GetParent(), nullptr);
}

} // namespace

/*
 * Checks the node date options dialog: what it shows first, what it returns after OK and after
 * Cancel, and the conversion between side names and alignments. The dialogs share one remembered
 * side, which an OK stores and the next dialog starts from, so the fixture clears it before each
 * test. Buttons are pressed by sending their event to the button's own window, with the dialog
 * shown by Show instead of a modal loop.
 */
#include "tvx/app/view/node_date_options_dialog.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/richtext/richtextctrl.h>

namespace {

using tvx::app::NodeDateOptionsDialog;

// A click on one of the dialog's buttons, with the dialog shown.
void press_in(NodeDateOptionsDialog& dialog, int button) {
  dialog.Show();
  wxCommandEvent click(wxEVT_BUTTON, button);
  click.SetEventObject(dialog.FindWindow(button));
  dialog.FindWindow(button)->ProcessWindowEvent(click);
}

class NodeDateOptionsDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The remembered side outlives its dialog, so without this a test would start from the choice
    // of the one before it.
    NodeDateOptionsDialog::forgetLastUsed();
    parent = new wxFrame(nullptr, wxID_ANY, "parent");
  }
  void TearDown() override {
    parent->Destroy();
    // Destroy only schedules a top-level window for deletion; the idle yield lets it go before the
    // next test.
    tvx::testing::yield_until_idle();
  }
  wxFrame* parent = nullptr;
};

TEST_F(NodeDateOptionsDialogTest, TheFirstDialogShowsTopAndTheDefaultFace) {
  NodeDateOptionsDialog dialog(parent, "Start Node Date Options");
  EXPECT_EQ(dialog.alignmentBox->GetStringSelection(), "Top");
  const wxString text = dialog.preview->GetValue();
  EXPECT_TRUE(text.EndsWith(" (9 point)")) << text;
  EXPECT_EQ(dialog.GetTitle(), "Start Node Date Options");
  dialog.Show();
  tvx::testing::yield_until_idle();
  tvx::testing::grab_window(dialog, "node_date_options_dialog");
  dialog.Hide();
}

TEST_F(NodeDateOptionsDialogTest, OkKeepsTheSideForTheNextAndCancelGivesTheDefault) {
  {
    NodeDateOptionsDialog dialog(parent, "Start Node Date Options");
    dialog.alignmentBox->SetStringSelection("Left");
    press_in(dialog, wxID_OK);
    EXPECT_TRUE(dialog.result().shown);
    EXPECT_EQ(dialog.result().alignment, tvx::NodeDateAlignment::Left);
  }
  {
    NodeDateOptionsDialog dialog(parent, "Finish Node Date Options");
    // The title differs from the first dialog's, yet Left is preselected: start and finish options
    // share one memory.
    EXPECT_EQ(dialog.alignmentBox->GetStringSelection(), "Left");
    dialog.alignmentBox->SetStringSelection("Bottom");
    press_in(dialog, wxID_CANCEL);
    EXPECT_EQ(dialog.result(), tvx::default_node_date_options());
  }
  NodeDateOptionsDialog again(parent, "Start Node Date Options");
  // Bottom was selected before the Cancel, so Left here shows that a cancelled choice is not
  // remembered.
  EXPECT_EQ(again.alignmentBox->GetStringSelection(), "Left");
}

TEST(NodeDateSideText, ReadsBackEverySide) {
  for (const tvx::NodeDateAlignment side : {tvx::NodeDateAlignment::Top, tvx::NodeDateAlignment::Right,
                                            tvx::NodeDateAlignment::Bottom, tvx::NodeDateAlignment::Left}) {
    EXPECT_EQ(tvx::app::node_date_side_from_text(tvx::app::node_date_side_text(side)), side);
  }
  // Text that names no side reads as Left.
  EXPECT_EQ(tvx::app::node_date_side_from_text("anything"), tvx::NodeDateAlignment::Left);
}

} // namespace

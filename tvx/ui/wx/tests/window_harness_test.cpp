// What every window test may rely on: the private display's fixed desktop,
// animations switched off, and failures for toolkit asserts and unexpected
// dialogs, while expected ones are answered.
#include "tvx/render/animation/steady_clock.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/testing.h>

#include <cstdlib>
#include <string>

namespace tvx {
namespace {

// An unset variable reads as empty, since a std::string may not be built from null; so the DISPLAY
// check fails for unset and empty alike.
std::string environment_text(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TEST(WindowHarness, TheDesktopIsFixed) {
  EXPECT_EQ(environment_text("GDK_BACKEND"), "x11");
  EXPECT_EQ(environment_text("TZ"), "UTC");
  EXPECT_EQ(environment_text("GTK_OVERLAY_SCROLLING"), "0");
  EXPECT_NE(environment_text("DISPLAY"), "");
  EXPECT_NE(environment_text("HOME").find("tvx-display."), std::string::npos) << "a temporary home";
  EXPECT_EQ(animation_duration_scale(), 0.0);
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  EXPECT_EQ(gui.GetFaceName(), "DejaVu Sans");
  EXPECT_EQ(gui.GetPointSize(), 10);
}

// The macro passes only if its statement raises exactly one non-fatal failure containing the given
// text, so an assert that went unreported would fail here.
TEST(WindowHarness, ToolkitAssertsFailTheTest) {
  EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("probe assertion"), "probe assertion");
}

TEST(WindowHarness, UnexpectedDialogsFailAndAreCancelled) {
  // Zero is not wxID_CANCEL, so the last check holds only if ShowModal returned the cancel itself;
  // the dialog offers just Yes and No.
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(
      {
        wxMessageDialog dialog(nullptr, "Nobody expects this", "Surprise", wxYES_NO);
        answer = dialog.ShowModal();
      },
      "unexpected modal dialog");
  EXPECT_EQ(answer, wxID_CANCEL);
}

TEST(WindowHarness, ExpectedDialogsAreAnswered) {
  int answer = 0;
  // The expectation holds for this one statement, and fails if no message dialog appears.
  // wxMessageBox answers with wxYES, not the wxID_YES that ShowModal gives.
  wxTEST_DIALOG(answer = wxMessageBox("Remove the lock?", "Locked", wxYES_NO),
                wxExpectModal<wxMessageDialog>(wxYES));
  EXPECT_EQ(answer, wxYES);
}

} // namespace
} // namespace tvx

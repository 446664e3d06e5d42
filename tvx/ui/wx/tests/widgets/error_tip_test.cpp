/*
 * Opens an error tip for a text entry and checks its place, its theme colours, the contrast
 * actually drawn and its removal. The tip is held through a weak reference, which becomes null
 * when the window is destroyed, so the test can ask afterwards whether it is gone. The event loop
 * has to run after showing and after expiring, before the result is checked.
 */
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cairo.h>

#include <cstdlib>

namespace tvx::ui::wx {
namespace {

class ErrorTipTest : public ::testing::Test {
protected:
  ErrorTipTest() {
    frame = new wxFrame(nullptr, wxID_ANY, "Tip", wxPoint(40, 40), wxSize(420, 200));
    entry = new wxTextCtrl(frame, wxID_ANY, "pump");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(entry, 0, wxALL | wxEXPAND, 10);
    frame->SetSizer(column);
    frame->Show();
    tvx::testing::yield_until_idle();
  }
  ~ErrorTipTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  wxFrame* frame = nullptr;
  wxTextCtrl* entry = nullptr;
};

// Every text of the tip in the theme's tool tip text colour.
void expect_tip_colours(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) != nullptr) {
      EXPECT_EQ(child->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    }
    // Goes down through the children, so texts nested in inner panels are checked too.
    expect_tip_colours(*child);
  }
}

TEST_F(ErrorTipTest, ShowsUnderTheEntryInTheToolTipColours) {
  wxWeakRef<ErrorTip> tip = show_error_tip(entry, "Expression error", "Unknown name pump\n\nA second line");
  ASSERT_TRUE(tip);
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(tip->IsShown());
  // Both values are screen coordinates, so they compare although the two windows have different
  // parents.
  EXPECT_GE(tip->GetScreenPosition().y, entry->GetScreenRect().GetBottom());
  ASSERT_FALSE(tip->GetChildren().empty());
  wxWindow* panel = tip->GetChildren().front();
  EXPECT_EQ(panel->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
  expect_tip_colours(*tip);

  // The background drawn stands apart from the text colour (the toolkit's
  // own rich tip drew dark text on a dark theme's tip background).
  const std::string shot = tvx::testing::grab_window(*tip, "error_tip");
  // Without a screenshot the contrast check is skipped and the rest of the test still runs.
  if (!shot.empty()) {
    cairo_surface_t* image = tvx::testing::read_png(shot);
    ASSERT_NE(image, nullptr);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    // Three pixels in from the bottom left corner, a spot meant to hold background and no text.
    const tvx::testing::Rgb corner = tvx::testing::pixel_rgb(image, 3, cairo_image_surface_get_height(image) - 3);
    // Weighted brightness from 0 to 255. White text gives 255 and a background of 40, 40, 40 gives
    // 40: a difference of 215, well over the 100 asked for.
    const auto luminance = [](int red, int green, int blue) { return (299 * red + 587 * green + 114 * blue) / 1000; };
    EXPECT_GT(std::abs(luminance(corner.red, corner.green, corner.blue) -
                       luminance(text.Red(), text.Green(), text.Blue())),
              100);
    cairo_surface_destroy(image);
  }

  // Its time up, it goes.
  tip->expire();
  tvx::testing::yield_until_idle();
  EXPECT_FALSE(tip);
}

} // namespace
} // namespace tvx::ui::wx

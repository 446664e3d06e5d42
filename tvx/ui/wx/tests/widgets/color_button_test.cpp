/*
 * Drives ColorButton and FontButton with hand-made events and direct calls, while a ModalAnswer
 * stands in for the user at the modal dialogs. The fixture puts two colour buttons in one frame
 * and gathers the colours of the change events that reach the frame. Those events are queued, so a
 * test must run the event loop before it reads them. The painting tests show the frame, force a
 * repaint and compare pixels of a screenshot with the expected colour. Custom colours live in data
 * shared by the buttons, so a test either notes the earlier value or fills the entries it reads.
 */
#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/font_button.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <wx/clrpicker.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <dlfcn.h>

#include <vector>

namespace tvx::ui::wx {
namespace {

// GTK's colour dialog reads its colour back from the native colour
// selection when it ends, so a test answer sets the selection itself
// (functions of the running toolkit, which has GTK loaded).
struct ChooserRgba {
  // Passed by pointer to a C function of GTK, so the four doubles and their order must match GTK's
  // own colour struct.
  double red, green, blue, alpha;
};
void set_native_chooser_colour(wxDialog& dialog, const wxColour& colour) {
  using GetSelection = void* (*)(void*);
  using SetRgba = void (*)(void*, const ChooserRgba*);
  // Looked up by name among the libraries already loaded, which spares the test GTK's headers. A
  // name that is not found gives null, and the assertions below then leave this helper before the
  // call through it.
  auto selection = reinterpret_cast<GetSelection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
  auto set = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(set, nullptr);
  // Channels of 0 to 255 become 0.0 to 1.0: 51 gives 0.2 and 255 gives 1.0.
  const ChooserRgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, colour.Alpha() / 255.0};
  set(selection(dialog.m_widget), &rgba);
}

class ColorButtonTest : public ::testing::Test {
protected:
  ColorButtonTest() {
    frame = new wxFrame(nullptr, wxID_ANY, "Colours", wxDefaultPosition, wxSize(300, 120));
    // In 8-bit channels this is 51, 102, 204, the colour the painting test looks for. The alpha of
    // 0.5 is there to show that the swatch ignores it.
    button = new ColorButton(frame, 4711, Color{0.2f, 0.4f, 0.8f, 0.5f}, wxDefaultPosition, wxSize(60, 40));
    // A default wxColour is not a valid colour; it is the unset case.
    other = new ColorButton(frame, 4712, wxColour(), wxDefaultPosition, wxSize(60, 40));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(button, 0, wxALL, 5);
    row->Add(other, 0, wxALL, 5);
    frame->SetSizer(row);
    // Bound without an id, so a change from either button would arrive here. The id check fails
    // the test if one comes from the other button.
    frame->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
      picked.push_back(event.GetColour());
      EXPECT_EQ(event.GetId(), 4711);
    });
  }
  ~ColorButtonTest() override {
    // Destroy() on a frame only schedules the deletion. Running the loop here completes it while
    // the fixture's members still exist, which the handler bound above needs because it captures
    // this.
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  // Confirms the colour dialog with this colour.
  static tvx::testing::ModalAnswer choosing(const wxColour& colour) {
    // The colour is captured by value: the handler runs later, when a dialog opens, and the
    // argument may be a temporary that is gone by then.
    return tvx::testing::ModalAnswer([colour](wxDialog& dialog) {
      auto* colours = dynamic_cast<wxColourDialog*>(&dialog);
      EXPECT_NE(colours, nullptr);
      colours->GetColourData().SetColour(colour);
      set_native_chooser_colour(dialog, colour);
      return wxID_OK;
    });
  }

  // The frame owns both buttons as its children, so destroying it is enough.
  wxFrame* frame = nullptr;
  ColorButton* button = nullptr;
  ColorButton* other = nullptr;
  // Colours of the change events in the order they arrived.
  std::vector<wxColour> picked;
};

TEST_F(ColorButtonTest, AnUnsetColourIsOpaqueBlack) {
  EXPECT_EQ(other->color(), (Color{0, 0, 0, 1}));
  // The size given to the constructor is also the minimum, which keeps the sizer from shrinking
  // the button.
  EXPECT_EQ(other->GetMinSize(), wxSize(60, 40));
}

TEST_F(ColorButtonTest, HoverPressAndReleaseOutsideStillClicks) {
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  button->GetEventHandler()->ProcessEvent(enter);
  EXPECT_TRUE(button->hovered());
  frame->Show();
  tvx::testing::yield_until_idle();
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  button->GetEventHandler()->ProcessEvent(down);
  EXPECT_TRUE(button->pressed());
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  button->GetEventHandler()->ProcessEvent(leave);
  EXPECT_FALSE(button->hovered());
  // The answer must be in place before the release, because the dialog opens and closes inside the
  // processing of that event.
  auto answer = choosing(wxColour(10, 20, 30));
  wxMouseEvent up(wxEVT_LEFT_UP);
  // Far outside the 60 by 40 button, yet the release still counts as a click.
  up.SetPosition(wxPoint(500, 500));
  button->GetEventHandler()->ProcessEvent(up);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(answer.shown, 1);
  EXPECT_TRUE(picked.empty()) << "queued, not sent inside the choice";
  tvx::testing::yield_until_idle();
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], wxColour(10, 20, 30));
  EXPECT_EQ(to_wxColour(button->color()), wxColour(10, 20, 30));
}

TEST_F(ColorButtonTest, CancelChangesNothing) {
  const Color before = button->color();
  // Earlier tests in the same process may have filled the shared custom colours, so the test
  // compares with the value found here and not with a fixed one.
  const wxColour firstCustom = shared_colour_data().GetCustomColour(0);
  tvx::testing::ModalAnswer cancel([](wxDialog&) { return wxID_CANCEL; });
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  button->GetEventHandler()->ProcessEvent(click);
  tvx::testing::yield_until_idle();
  // Proves that the dialog did open; otherwise the unchanged values below would say nothing.
  EXPECT_EQ(cancel.shown, 1);
  EXPECT_EQ(button->color(), before);
  EXPECT_EQ(shared_colour_data().GetCustomColour(0), firstCustom);
  EXPECT_TRUE(picked.empty());
}

TEST_F(ColorButtonTest, CustomColoursHoldTheLatestChoicesFirst) {
  const wxColour a(200, 0, 0), b(0, 200, 0), c(0, 0, 200);
  for (const wxColour& colour : {a, b, c}) {
    auto answer = choosing(colour);
    // Red and blue go through one button and green through the other, so the order checked below,
    // blue, green, red, also shows that both feed one list.
    ColorButton* target = colour == b ? other : button;
    EXPECT_TRUE(target->chooseColor());
  }
  EXPECT_EQ(shared_colour_data().GetCustomColour(0), c);
  EXPECT_EQ(shared_colour_data().GetCustomColour(1), b);
  EXPECT_EQ(shared_colour_data().GetCustomColour(2), a);
}

// Half-transparent colour: opaque swatch; disabled: lightened.
TEST_F(ColorButtonTest, PaintsTheSwatchOpaqueAndLightensWhenDisabled) {
  frame->Show();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*frame);
  auto probe = [&](const char* name) {
    const std::string shot = tvx::testing::grab_window(*button, name);
    EXPECT_FALSE(shot.empty());
    cairo_surface_t* screen = tvx::testing::read_png(shot);
    const double s = button->GetContentScaleFactor();
    // The middle of the 60 by 40 button in logical pixels, scaled to the pixels of the screenshot:
    // at a scale of 2 it reads (60, 40).
    const tvx::testing::Rgb centre = tvx::testing::pixel_rgb(screen, static_cast<int>(30 * s), static_cast<int>(20 * s));
    cairo_surface_destroy(screen);
    return centre;
  };
  EXPECT_EQ(probe("color_button"), (tvx::testing::Rgb{51, 102, 204})) << "alpha 0.5 still fills opaque";
  button->Enable(false);
  tvx::testing::repaint_now(*frame);
  const tvx::testing::Rgb disabled = probe("color_button_disabled");
  // Red starts at 51 and green at 102, so passing 150 shows the lightening. Blue is already 204
  // and would prove nothing.
  EXPECT_GT(disabled.red, 150);
  EXPECT_GT(disabled.green, 150);
  button->Enable(true);
  tvx::testing::repaint_now(*frame);
  EXPECT_EQ(probe("color_button_enabled_again"), (tvx::testing::Rgb{51, 102, 204}));
}

// A small button still shows its colour: the comparison window's are 20 by
// 10, where a swatch 5 pixels inside on every side was a line.
TEST_F(ColorButtonTest, SmallButtonsShowASwatchOfTheirColour) {
  const wxSize sizes[] = {wxSize(20, 10), wxSize(24, 12), wxSize(60, 40)};
  auto* row = frame->GetSizer();
  std::vector<ColorButton*> buttons;
  for (const wxSize& size : sizes) {
    buttons.push_back(new ColorButton(frame, wxID_ANY, Color{0.2f, 0.4f, 0.8f, 1.0f}, wxDefaultPosition, size));
    row->Add(buttons.back(), 0, wxALL, 5);
  }
  // The buttons joined the sizer after the frame was built, so they need a new layout before they
  // are drawn.
  frame->Layout();
  frame->Show();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*frame);
  for (ColorButton* small : buttons) {
    const wxSize size = small->GetClientSize();
    SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
    const std::string shot =
        tvx::testing::grab_window(*small, fmt::format("color_button_{}x{}", size.x, size.y));
    ASSERT_FALSE(shot.empty());
    cairo_surface_t* screen = tvx::testing::read_png(shot);
    const double s = small->GetContentScaleFactor();
    // Three rows through the middle, so a swatch of one line fails.
    for (const int dy : {-1, 0, 1}) {
      const int x = static_cast<int>(size.x / 2 * s);
      // For a 20 by 10 button at scale 1 the rows read are 4, 5 and 6, at column 10.
      const int y = static_cast<int>((size.y / 2 + dy) * s);
      EXPECT_EQ(tvx::testing::pixel_rgb(screen, x, y), (tvx::testing::Rgb{51, 102, 204})) << "row " << dy;
    }
    cairo_surface_destroy(screen);
  }
}

TEST_F(ColorButtonTest, FontButtonKeepsItsChoiceOrItsOldFont) {
  auto* fonts = new FontButton(frame, wxID_ANY);
  EXPECT_EQ(fonts->GetLabel(), "Font...");
  fonts->font = wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  fonts->colour = *wxRED;
  wxFont* before = fonts->font;
  {
    // The inner block ends this answer before the next one is made, so the two never overlap.
    tvx::testing::ModalAnswer cancel([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_FALSE(fonts->chooseFont());
  }
  // Compares pointers: after a cancel the button must still hold the very same font object.
  EXPECT_EQ(fonts->font, before);
  EXPECT_EQ(fonts->colour, *wxRED);
  tvx::testing::ModalAnswer choose([](wxDialog& dialog) {
    auto* fontDialog = dynamic_cast<wxFontDialog*>(&dialog);
    EXPECT_NE(fontDialog, nullptr);
    fontDialog->GetFontData().SetChosenFont(
        wxFont(14, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, false, "DejaVu Serif"));
    return wxID_OK;
  });
  EXPECT_TRUE(fonts->chooseFont());
  ASSERT_NE(fonts->font, nullptr);
  EXPECT_EQ(fonts->font->GetPointSize(), 14);
  EXPECT_EQ(fonts->font->GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(fonts->font->GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(fonts->colour, *wxRED) << "the font dialog has no colour of its own here";
}

} // namespace
} // namespace tvx::ui::wx

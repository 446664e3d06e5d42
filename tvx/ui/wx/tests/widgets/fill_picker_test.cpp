/*
 * Drives a FillPicker in a wxFrame and checks that the fill put in comes out again, that user
 * changes post events, and that sizes, colours and previews are right. The fixture collects the
 * posted fills in picked; posting is queued, so tests yield before reading it. Programmatic
 * setters send no events, so the helpers set a child control's value and then hand it the matching
 * event, as the toolkit would after a user's action. The preview test draws the items into a
 * bitmap and reads pixels from it.
 */
#include "tvx/core/values/color_models.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/widgets/color_button.hpp"
#include "tvx/ui/wx/widgets/fill_picker.hpp"
#include "tvx/ui/wx/widgets/fill_picker_rules.hpp"

#include <gtest/gtest.h>

#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/sizer.h>
#include <wx/slider.h>

#include <vector>

namespace tvx::ui::wx {
namespace {

class FillPickerTest : public ::testing::Test {
protected:
  FillPickerTest() {
    frame = new wxFrame(nullptr, wxID_ANY, "Fill", wxDefaultPosition, wxSize(360, 120));
    picker = new FillPicker(frame, 4321);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(picker, 0, wxEXPAND | wxALL, 10);
    frame->SetSizer(box);
    // The picker's events climb to the frame, where the id is checked, so a fill from a picker
    // with another id would fail the test.
    frame->Bind(EVT_FILL_PICKED, [this](FillPickEvent& event) {
      EXPECT_EQ(event.GetId(), 4321);
      picked.push_back(event.fill);
    });
  }
  ~FillPickerTest() override {
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }
  // SetValue moves the slider without sending wxEVT_SLIDER, so the event is delivered by hand;
  // without it the picker would not learn of the move.
  void userMovesSlider(wxSlider* slider, int value) {
    slider->SetValue(value);
    wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
    moved.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(moved);
  }
  // Setting the selection sends nothing either. The event carries the item number and the combo as
  // its source, as a real choice does.
  void userPicksItem(int item) {
    picker->combo->SetSelection(item);
    wxCommandEvent chosen(wxEVT_COMBOBOX, picker->combo->GetId());
    chosen.SetInt(item);
    chosen.SetEventObject(picker->combo);
    picker->combo->GetEventHandler()->ProcessEvent(chosen);
  }

  wxFrame* frame = nullptr;
  FillPicker* picker = nullptr;
  std::vector<Brush> picked;
};

TEST_F(FillPickerTest, StartsOpaqueWhiteWithBlackHiddenForeground) {
  EXPECT_EQ(picker->fill(), Brush(SolidBrush{Color{1, 1, 1, 1}}));
  EXPECT_EQ(picker->foregroundColor(), (Color{0, 0, 0, 1}));
  // One solid item and 53 hatch styles make 54, so item 53 is the last and a hatch item has a
  // style one lower than its number.
  EXPECT_EQ(picker->combo->GetCount(), 54u);
  EXPECT_EQ(picker->combo->GetString(53), "Solid Diamond");
  EXPECT_EQ(picker->backgroundSlider->GetToolTipText(), "Background opacity 100%");
  EXPECT_EQ(picker->foregroundSlider->GetToolTipText(), "Foreground opacity 100%");
  EXPECT_EQ(picker->backgroundButton->GetToolTipText(), "Background color");
  EXPECT_EQ(picker->backgroundButton->GetMinSize().y, picker->combo->GetSize().y);
}

TEST_F(FillPickerTest, EveryItemRoundTrips) {
  // The opacities 51/255 and 204/255 lie exactly on slider steps, so no rounding can disturb the
  // exact comparison of fills.
  const Color background{0.2f, 0.4f, 0.6f, 51 / 255.0f};
  const Color foreground{0.8f, 0.2f, 0.0f, 204 / 255.0f};
  for (int item = 0; item < fill_item_count; ++item) {
    SCOPED_TRACE(item);
    const Brush fill = item_fill(item, background, foreground);
    picker->setFill(fill);
    EXPECT_EQ(picker->combo->GetSelection(), item);
    EXPECT_EQ(picker->fill(), fill);
  }
  // Events would arrive only now, so checking before the yield would prove nothing.
  tvx::testing::yield_until_idle();
  EXPECT_TRUE(picked.empty()) << "setFill posts nothing";
}

TEST_F(FillPickerTest, AnUntouchedOpacityKeepsItsValueAndAMovedSliderGivesItsStep) {
  // The slider holds steps of 1/255: 0.5 shows as 127 and 0.15 as 38.
  for (const float alpha : {0.5f, 0.15f, 0.3f, 1.0f, 0.0f}) {
    SCOPED_TRACE(alpha);
    picker->setFill(SolidBrush{Color{0.2f, 0.4f, 0.6f, alpha}});
    EXPECT_EQ(picker->backgroundSlider->GetValue(), opacity_slider_value(alpha));
    EXPECT_EQ(picker->fill(), Brush(SolidBrush{Color{0.2f, 0.4f, 0.6f, alpha}}));
    picker->setFill(HatchBrush{3, Color{0, 0, 0, alpha}, Color{1, 1, 1, alpha}});
    EXPECT_EQ(picker->fill(), Brush(HatchBrush{3, Color{0, 0, 0, alpha}, Color{1, 1, 1, alpha}}));
  }
  picker->setFill(SolidBrush{Color{0.2f, 0.4f, 0.6f, 0.5f}});
  EXPECT_EQ(picker->backgroundSlider->GetToolTipText(), "Background opacity 50%");
  EXPECT_EQ(picker->foregroundSlider->GetToolTipText(), "Foreground opacity 50%");
  // The move replaces the 0.5 put in with the slider's own step, 100/255, about 0.39.
  userMovesSlider(picker->backgroundSlider, 100);
  EXPECT_EQ(picker->fill(), Brush(SolidBrush{Color{0.2f, 0.4f, 0.6f, 100 / 255.0f}}));
  // Back on the step of the value put in: that value again.
  userMovesSlider(picker->backgroundSlider, 127);
  // Step 127 alone would give 127/255, about 0.498; the picker returns the 0.5 that was put in.
  EXPECT_EQ(picker->fill(), Brush(SolidBrush{Color{0.2f, 0.4f, 0.6f, 0.5f}}));
}

TEST_F(FillPickerTest, LightSolidOffersTheSoftContrastAsForeground) {
  const Color light{0.9f, 0.9f, 0.8f, 1.0f};
  picker->setFill(SolidBrush{light});
  // The expected lightness is about 0.327. The tolerance absorbs the rounding of the conversion
  // between colour models.
  EXPECT_NEAR(rgb_to_hsl(picker->foregroundButton->color()).lightness, 0.66f - 1.0f / 3.0f, 1e-3);
  // Switching from solid to a hatch turns the solid colour into the background and brings in the
  // offered contrast colour as the foreground; item 5 is style 4.
  userPicksItem(5);
  tvx::testing::yield_until_idle();
  ASSERT_EQ(picked.size(), 1u);
  const auto* hatch = std::get_if<HatchBrush>(&picked[0]);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(hatch->style, 4);
  Color expected = soft_contrast_color(light);
  EXPECT_EQ(hatch->foreground, expected);
  EXPECT_EQ(hatch->background, light);
}

TEST_F(FillPickerTest, EachUserChangePostsOneEvent) {
  const Color dark{0.1f, 0.2f, 0.3f, 0.6f};
  picker->setFill(SolidBrush{dark});
  userMovesSlider(picker->foregroundSlider, 40);
  EXPECT_EQ(picker->foregroundButton->color(), contrast_color(dark)) << "the full contrast colour";
  // While the fill is solid the foreground opacity follows it: after the move to 40, which would
  // be 16%, the tooltip still gives the fill's 60%.
  EXPECT_EQ(picker->foregroundSlider->GetToolTipText(), "Foreground opacity 60%");
  userMovesSlider(picker->backgroundSlider, 255);
  EXPECT_EQ(picker->backgroundSlider->GetToolTipText(), "Background opacity 100%");
  wxColourPickerEvent colour(picker->backgroundButton, picker->backgroundButton->GetId(), *wxRED);
  picker->backgroundButton->GetEventHandler()->ProcessEvent(colour);
  wxColourPickerEvent other(picker->foregroundButton, picker->foregroundButton->GetId(), *wxRED);
  picker->foregroundButton->GetEventHandler()->ProcessEvent(other);
  userPicksItem(2);
  // Five changes were made, but their events wait in the queue until the loop runs, and then
  // arrive in the order made.
  EXPECT_TRUE(picked.empty()) << "queued";
  tvx::testing::yield_until_idle();
  ASSERT_EQ(picked.size(), 5u);
  // The opacity 0.6 is step 153 of 255, so it comes out the same although the foreground slider
  // was moved.
  EXPECT_EQ(std::get<SolidBrush>(picked[0]).color, (Color{0.1f, 0.2f, 0.3f, 153 / 255.0f})) << "the fill is unchanged";
  EXPECT_EQ(std::get<SolidBrush>(picked[1]).color.alpha, 1.0f);
  EXPECT_EQ(picked[4].index(), 1u);
}

TEST_F(FillPickerTest, ItemSizesAndCallbacks) {
  if (picker->GetDPIScaleFactor() != 1.0) {
    GTEST_SKIP() << "the sizes are those at 96 dots per inch";
  }
  EXPECT_EQ(picker->combo->OnMeasureItem(0), 28);
  EXPECT_EQ(picker->combo->OnMeasureItemWidth(3), 52);
  picker->setItemHeight([] { return 40; });
  // The item is four pixels higher than the 40 returned by the callback.
  EXPECT_EQ(picker->combo->OnMeasureItem(0), 44);
  int painted = 0;
  picker->setItemPainter([&](render::RenderPack&, const render::rect_di& area, const Brush&) {
    // The count proves that the painter ran; without it, the width check inside could be skipped
    // unnoticed.
    ++painted;
    EXPECT_EQ(area.width, 60);
  });
  // The bitmap is declared before the device context, so it outlives the context that draws on it.
  wxBitmap bitmap(60, 44);
  wxMemoryDC dc(bitmap);
  picker->combo->OnDrawItem(dc, wxRect(0, 0, 60, 44), 3, 0);
  EXPECT_EQ(painted, 1);
}

// A picker made like another lays out as that one does, with its own id,
// and keeps and posts its own fill.
TEST_F(FillPickerTest, APickerMadeLikeAnotherHasItsSizesAndItsOwnFill) {
  auto* like = new FillPicker(frame, 4322, *picker);
  frame->GetSizer()->Add(like, 0, wxEXPAND | wxALL, 10);
  frame->Layout();
  tvx::testing::yield_until_idle();
  EXPECT_EQ(like->GetId(), 4322);
  EXPECT_EQ(like->GetName(), picker->GetName());
  EXPECT_EQ(like->GetSize(), picker->GetSize());
  for (const auto& [made, measured] : std::vector<std::pair<wxWindow*, wxWindow*>>{
           {like->combo, picker->combo},
           {like->backgroundButton, picker->backgroundButton},
           {like->backgroundSlider, picker->backgroundSlider},
           {like->foregroundButton, picker->foregroundButton},
           {like->foregroundSlider, picker->foregroundSlider}}) {
    // The rectangles are relative to each picker, so they can be equal although the two pickers
    // stand one below the other.
    EXPECT_EQ(made->GetRect(), measured->GetRect()) << made->GetName();
  }
  const Brush hatch = item_fill(7, Color{0.2f, 0.4f, 0.6f, 1.0f}, Color{0.8f, 0.2f, 0.0f, 1.0f});
  like->setFill(hatch);
  EXPECT_EQ(like->fill(), hatch);
  EXPECT_EQ(picker->fill(), Brush(SolidBrush{Color{1, 1, 1, 1}}));
}

// The pattern combo takes the toolkit's combo box colours, as every combo
// control does: the pickers made after the first as the first.
TEST_F(FillPickerTest, TheComboTakesTheToolkitsComboColours) {
  const wxVisualAttributes toolkit = wxComboBox::GetClassDefaultAttributes();
  for (int made = 0; made < 3; ++made) {
    // The first round takes the fixture's picker and the next two make new ones like it, all owned
    // by the frame.
    auto* another = made == 0 ? picker : new FillPicker(frame, wxID_ANY, *picker);
    EXPECT_EQ(another->combo->GetForegroundColour(), toolkit.colFg) << made;
    EXPECT_EQ(another->combo->GetBackgroundColour(), another->GetBackgroundColour()) << made;
  }
}

TEST_F(FillPickerTest, DisablingDisablesAllChildren) {
  picker->Enable(false);
  // IsEnabled is also false for a child whose parent is disabled, so this is the state the user
  // meets, whichever window was switched off.
  EXPECT_FALSE(picker->combo->IsEnabled());
  EXPECT_FALSE(picker->backgroundButton->IsEnabled());
  EXPECT_FALSE(picker->backgroundSlider->IsEnabled());
  EXPECT_FALSE(picker->foregroundButton->IsEnabled());
  EXPECT_FALSE(picker->foregroundSlider->IsEnabled());
  picker->Enable(true);
  EXPECT_TRUE(picker->foregroundSlider->IsEnabled());
}

// Every item's preview, drawn as the combo draws it, on one sheet; and the
// picker itself on the screen.
TEST_F(FillPickerTest, PreviewsOfEveryItem) {
  picker->setFill(HatchBrush{0, Color{0.1f, 0.2f, 0.6f, 1.0f}, Color{1.0f, 0.9f, 0.6f, 1.0f}});
  constexpr int columns = 9;
  constexpr int cellWidth = 60, cellHeight = 28;
  // Nine columns by six rows hold the 54 items on a sheet of 540 by 168 pixels.
  wxBitmap sheet(columns * cellWidth, 6 * cellHeight, 24);
  {
    // The block ends the device context before the sheet is converted, since a bitmap should not
    // be read while it is selected into one.
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (int item = 0; item < fill_item_count; ++item) {
      // Item 10, for example, goes to column 1 of row 1, with its corner at (60, 28).
      picker->combo->OnDrawItem(dc, wxRect((item % columns) * cellWidth, (item / columns) * cellHeight, cellWidth,
                                           cellHeight),
                                item, 0);
    }
  }
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
    wxImage::AddHandler(new wxPNGHandler);
  }
  const wxImage image = sheet.ConvertToImage();
  const std::string path = tvx::testing::screenshot_path("fill_picker_items");
  ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
  // The solid item: its background colour inside, white at the 2-pixel inset.
  EXPECT_EQ(image.GetRed(30, 14), 255);
  // The background's green of 0.9 is 229.5 of 255, rounded to 230, and its blue of 0.6 is 153.
  EXPECT_EQ(image.GetGreen(30, 14), 230);
  EXPECT_EQ(image.GetBlue(30, 14), 153);
  EXPECT_EQ(image.GetGreen(0, 0), 255) << "outside the inset rectangle";
  // A hatched item holds both colours.
  int foregroundPixels = 0;
  // This is the first cell of the second row, item 9, without a margin of three pixels. Both
  // colours have a blue of about 153, so it is the low red, about 26 against 255, that tells the
  // foreground from the background.
  for (int y = cellHeight + 3; y < 2 * cellHeight - 3; ++y) {
    for (int x = 3; x < cellWidth - 3; ++x) {
      foregroundPixels += image.GetBlue(x, y) > 120 && image.GetRed(x, y) < 80 ? 1 : 0;
    }
  }
  EXPECT_GT(foregroundPixels, 10);
  frame->Show();
  tvx::testing::yield_until_idle();
  // The sliders keep the width the toolkit needs to draw them.
  EXPECT_GE(picker->backgroundSlider->GetSize().x, picker->backgroundSlider->GetBestSize().x);
  EXPECT_GE(picker->foregroundSlider->GetSize().x, picker->foregroundSlider->GetBestSize().x);
  EXPECT_FALSE(tvx::testing::grab_window(*frame, "fill_picker").empty());
}

} // namespace
} // namespace tvx::ui::wx

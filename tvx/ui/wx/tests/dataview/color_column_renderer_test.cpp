/*
 * Exercises a renderer that shows a colour text as a swatch and opens the colour dialog when its
 * cell is activated. Drawing is checked by rendering into a memory bitmap and reading single
 * pixels. Activation is checked by answering the modal dialog from a callback, so no user is
 * needed. A chosen colour travels from the dialog through the graph model into the graph element,
 * where the tests read it back.
 */
#include "tvx/ui/wx/dataview/color_column_renderer.hpp"

#include "tvx/testing/wx/modal_answer.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/dataview/graph_model.hpp"

#include <gtest/gtest.h>

#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <dlfcn.h>

#include <cmath>

namespace tvx::ui::wx {
namespace {

// GTK's colour dialog reads its colour back from the native selection when
// it ends, so the answer sets the selection itself.
struct SwatchChooserRgba {
  // Has the layout of GTK's own RGBA struct, four doubles in this order, because its address is
  // passed straight to a GTK function. Changing order or type would garble the colour.
  double red, green, blue, alpha;
};
void set_swatch_chooser_colour(wxDialog& dialog, const wxColour& colour) {
  using GetSelection = void* (*)(void*);
  using SetRgba = void (*)(void*, const SwatchChooserRgba*);
  // Finds the GTK functions by name among the libraries already loaded. dlsym gives null for an
  // unknown name, and the assertions below stop before such a pointer is called.
  auto selection = reinterpret_cast<GetSelection>(dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
  auto set = reinterpret_cast<SetRgba>(dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(set, nullptr);
  // GTK wants channels from 0 to 1: 128 becomes about 0.502.
  const SwatchChooserRgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                               colour.Alpha() / 255.0};
  set(selection(dialog.m_widget), &rgba);
}

struct SwatchPixel {
  int red, green, blue;
  friend bool operator==(const SwatchPixel&, const SwatchPixel&) = default;
};

class ColorColumnRendererTest : public ::testing::Test {
protected:
  ColorColumnRendererTest() : graph("G") {
    graph.addElement(std::make_unique<TimescaledHistogramGraphElement>(
        "H", ActivityDataTarget::CurrentStart, ActivityDataTarget::CurrentFinish, ActivityDataTarget::BudgetedCost,
        std::nullopt, Color{1, 0, 0, 1}, std::vector<InheritedGraphElement>{}));
    model = new GraphModel(graph, nullptr);
  }
  ~ColorColumnRendererTest() override {
    // No column owns the renderer here, so the fixture deletes it, while the model is released by
    // its reference count. Both happen in the destructor body, before the graph member that the
    // model was built on is destroyed.
    delete renderer;
    model->DecRef();
  }

  // Draws the cell text into a 70 x 30 grey bitmap at (5, 5), 60 x 20.
  wxImage draw(const char* text) {
    // SetValue must accept an empty text or one that parses as a colour and refuse the rest.
    // Drawing goes on after a refusal, so the picture for a bad text can be checked too.
    EXPECT_EQ(renderer->SetValue(wxVariant(text)), std::string_view(text).empty() || color_from_str(text).has_value());
    wxBitmap bitmap(70, 30, 24);
    wxMemoryDC dc(bitmap);
    // The backdrop of 100 differs from white and from the 225 of the edges, so an unpainted pixel
    // can be told from a painted one.
    dc.SetBackground(wxBrush(wxColour(100, 100, 100)));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    renderer->Render(wxRect(5, 5, 60, 20), &dc, 0);
    // The bitmap has to be released from the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  }
  // The toolkit draws through cairo: lines are smoothed by a few levels.
  static bool near_grey(const SwatchPixel& p) {
    // Accepts 213 to 237 in each channel, which leaves out both pure white and the backdrop.
    return std::abs(p.red - 225) <= 12 && std::abs(p.green - 225) <= 12 && std::abs(p.blue - 225) <= 12;
  }
  static SwatchPixel at(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
  }
  bool activate(std::optional<wxPoint> position) {
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    if (position) {
      click.SetPosition(*position);
    }
    // The cell is larger than the swatch, so a click can be inside the cell and still miss the
    // swatch. A null event stands for activation from the keyboard.
    return renderer->ActivateCell(wxRect(0, 0, 120, 30), model, GraphModel::itemOf(graph.elements()[0].get()), 5,
                                  position ? &click : nullptr);
  }
  const Color& elementColor() const {
    return dynamic_cast<const TimescaledHistogramGraphElement&>(*graph.elements()[0]).color;
  }

  Graph graph;
  GraphModel* model = nullptr;
  ColorColumnRenderer* renderer = new ColorColumnRenderer;
};

const SwatchPixel swatch_white{255, 255, 255};

TEST_F(ColorColumnRendererTest, AnEmptyCellIsAWhiteBoxCrossedOutInLightGrey) {
  const wxImage image = draw("");
  EXPECT_EQ(renderer->GetSize(), wxSize(50, 20));
  EXPECT_EQ(renderer->GetVariantType(), "string");
  EXPECT_EQ(renderer->GetMode(), wxDATAVIEW_CELL_ACTIVATABLE);
  // The box covers x 5 to 64 and y 5 to 24, so this pixel and the next are opposite corners. At x
  // 20 the falling diagonal is near y 10, so (20, 8) stays white.
  EXPECT_TRUE(near_grey(at(image, 5, 5)));
  EXPECT_TRUE(near_grey(at(image, 64, 24)));
  EXPECT_TRUE(near_grey(at(image, 35, 14))) << "the diagonals meet in the middle";
  EXPECT_EQ(at(image, 20, 8), swatch_white);
  EXPECT_EQ(at(image, 2, 2), (SwatchPixel{100, 100, 100}));
  wxVariant value;
  EXPECT_TRUE(renderer->GetValue(value));
  EXPECT_FALSE(value.GetAny().As<wxColour>().IsOk());
}

TEST_F(ColorColumnRendererTest, NearWhiteGetsALightGreyEdgeFromASumAboveTwoPointNine) {
  struct Case {
    const char* text;
    bool edged;
  };
  // 0.97 is 247 of 255, 0.96 is 245.
  const Case cases[] = {{"rgb(255, 255, 255)", true}, {"rgb(247, 247, 247)", true}, {"rgb(245, 245, 245)", false}};
  // Three times 247/255 is about 2.906, just above the limit, and three times 245/255 is about
  // 2.882, just below it.
  for (const Case& c : cases) {
    const wxImage image = draw(c.text);
    EXPECT_EQ(near_grey(at(image, 5, 5)), c.edged) << c.text;
    const int fill = static_cast<int>(std::lround(color_from_str(c.text)->red * 255));
    EXPECT_EQ(at(image, 30, 15), (SwatchPixel{fill, fill, fill})) << c.text;
  }
  const wxImage red = draw("rgb(255, 0, 0)");
  EXPECT_EQ(at(red, 30, 15), (SwatchPixel{255, 0, 0}));
  wxVariant value;
  renderer->GetValue(value);
  EXPECT_EQ(value.GetAny().As<wxColour>(), wxColour(255, 0, 0, 255));
}

TEST_F(ColorColumnRendererTest, ATextThatIsNoColourDrawsAsEmpty) {
  const wxImage image = draw("blue");
  EXPECT_FALSE(renderer->color().has_value());
  EXPECT_TRUE(near_grey(at(image, 35, 14)));
}

TEST_F(ColorColumnRendererTest, AClickOutsideTheFiftyByTwentySwatchOpensNothing) {
  renderer->SetValue(wxVariant("rgb(255, 0, 0)"));
  tvx::testing::ModalAnswer answer([](wxDialog&) { return wxID_CANCEL; });
  // x 60 is past the width of 50, and in the next call y 25 is past the height of 20. A cancelled
  // dialog also returns false, so the count of dialogs shown is what tells a miss from a hit.
  EXPECT_FALSE(activate(wxPoint(60, 5)));
  EXPECT_FALSE(activate(wxPoint(10, 25)));
  EXPECT_EQ(answer.shown, 0);
  EXPECT_FALSE(activate(wxPoint(49, 19)));
  EXPECT_EQ(answer.shown, 1) << "inside: the dialog opens, and is cancelled";
  EXPECT_EQ(elementColor(), (Color{1, 0, 0, 1}));
}

TEST_F(ColorColumnRendererTest, AChosenColourGoesToTheModelAndAnAbsentOneStartsAtBlack) {
  renderer->SetValue(wxVariant(""));
  wxColour initial;
  tvx::testing::ModalAnswer answer([&](wxDialog& dialog) {
    auto* colours = dynamic_cast<wxColourDialog*>(&dialog);
    EXPECT_NE(colours, nullptr);
    // Must be read before the next line overwrites it, as it is the colour the dialog was opened
    // with.
    initial = colours->GetColourData().GetColour();
    colours->GetColourData().SetColour(wxColour(0, 128, 255));
    set_swatch_chooser_colour(dialog, wxColour(0, 128, 255));
    return wxID_OK;
  });
  EXPECT_TRUE(activate(wxPoint(10, 10)));
  EXPECT_EQ(initial, *wxBLACK);
  EXPECT_EQ(color_to_str(elementColor()), "rgb(0, 128, 255)");
}

TEST_F(ColorColumnRendererTest, ActivationFromTheKeyboardOpensTheDialog) {
  renderer->SetValue(wxVariant("rgb(255, 0, 0)"));
  wxColour initial;
  tvx::testing::ModalAnswer answer([&](wxDialog& dialog) {
    initial = dynamic_cast<wxColourDialog&>(dialog).GetColourData().GetColour();
    return wxID_CANCEL;
  });
  // With no mouse position there is no swatch to miss, so the dialog opens at once.
  EXPECT_FALSE(activate(std::nullopt));
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(initial, wxColour(255, 0, 0));
}

} // namespace
} // namespace tvx::ui::wx

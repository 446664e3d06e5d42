/*
 * Checks the renderers that draw small previews of bars and sightlines in list columns. Values
 * travel from model to renderer as typed variant payloads, and each renderer takes only its own
 * type. One test hands payloads to the renderers directly. The other puts both lists in a real
 * window, grabs a picture of it and counts coloured pixels.
 */
#include "tvx/ui/wx/dataview/bar_column_renderer.hpp"
#include "tvx/ui/wx/dataview/bars_model.hpp"
#include "tvx/ui/wx/dataview/sightline_column_renderer.hpp"
#include "tvx/ui/wx/dataview/sightlines_model.hpp"

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/wx/window_testing.hpp"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>

namespace tvx::ui::wx {
namespace {

Bar preview_columns_bar(const char* name, const Color& colour) {
  Bar bar;
  bar.name = name;
  bar.height = 12;
  bar.brush = SolidBrush{colour};
  // Both expression texts here must stay ones that compile, since the result is dereferenced
  // straight away.
  BarPoint end(*activity_expression_if_valid(compile_activity_expression("[Early Finish]")));
  end.endpoint_style = EndpointStyle::Diamond;
  end.brush = SolidBrush{Color{0.0f, 0.0f, 0.0f, 1.0f}};
  bar.finish = end;
  BarPoint start(*activity_expression_if_valid(compile_activity_expression("[Early Start]")));
  bar.start = start;
  return bar;
}

class PreviewColumnsTest : public ::testing::Test {
protected:
  PreviewColumnsTest() : layout(generate_uuid(), "Plan") {
    frame = new wxFrame(nullptr, wxID_ANY, "Previews", wxDefaultPosition, wxSize(520, 420));
    auto* box = new wxBoxSizer(wxVERTICAL);
    bars = new wxDataViewCtrl(frame, wxID_ANY);
    sightlines = new wxDataViewCtrl(frame, wxID_ANY);
    // Both lists get proportion 1 and so share the height equally, with the bars on top. The pixel
    // count further down relies on this when it reads the upper half alone.
    box->Add(bars, 1, wxEXPAND | wxALL, 4);
    box->Add(sightlines, 1, wxEXPAND | wxALL, 4);
    frame->SetSizer(box);
  }
  ~PreviewColumnsTest() override {
    // Destroying a frame is put off until the event loop is idle, so the yield lets it finish
    // before the next test starts.
    frame->Destroy();
    tvx::testing::yield_until_idle();
  }

  GanttLayout layout;
  wxFrame* frame = nullptr;
  wxDataViewCtrl* bars = nullptr;
  wxDataViewCtrl* sightlines = nullptr;
};

TEST_F(PreviewColumnsTest, RenderersTakeOnlyTheirOwnPayloads) {
  BarColumnRenderer barRenderer;
  // The variant takes over the new payload and frees it, so nothing is deleted here.
  EXPECT_TRUE(barRenderer.SetValue(wxVariant(new MaybeBarWx(preview_columns_bar("A", {1, 0, 0, 1})))));
  EXPECT_TRUE(barRenderer.bar());
  EXPECT_FALSE(barRenderer.SetValue(wxVariant(wxString("text"))));
  // This payload is empty but of the other type, and is still refused: the type decides, not the
  // content.
  EXPECT_FALSE(barRenderer.SetValue(wxVariant(new MaybeSightlineWx(std::nullopt))));
  // Two refusals later the first bar is still held, so a refused value must not clear the current
  // one.
  ASSERT_TRUE(barRenderer.bar());
  EXPECT_EQ(barRenderer.bar()->name, "A");
  EXPECT_EQ(barRenderer.GetSize(), wxSize(95, 20));
  wxVariant back;
  EXPECT_TRUE(barRenderer.GetValue(back));
  EXPECT_EQ(back.GetType(), "MaybeBarWx");
  EXPECT_TRUE(barRenderer.SetValue(wxVariant(new MaybeBarWx(std::nullopt))));
  EXPECT_FALSE(barRenderer.bar());
  // The size follows the value: 95 wide with this bar, 75 when empty.
  EXPECT_EQ(barRenderer.GetSize(), wxSize(75, 20));

  SightlineColumnRenderer sightlineRenderer;
  EXPECT_FALSE(sightlineRenderer.SetValue(wxVariant(new MaybeBarWx(std::nullopt))));
  EXPECT_TRUE(sightlineRenderer.SetValue(wxVariant(new MaybeSightlineWx(default_sightlines().front()))));
  EXPECT_TRUE(sightlineRenderer.sightline());
  EXPECT_EQ(sightlineRenderer.GetSize(), wxSize(-1, -1));
}

TEST_F(PreviewColumnsTest, ListsShowThePreviews) {
  // The pointer holds the creator's reference and the control adds its own when the model is
  // associated, so the model outlives whichever lets go first.
  wxObjectDataPtr<BarsModel> barsModel(
      new BarsModel({preview_columns_bar("Red", {0.9f, 0.1f, 0.1f, 1}), preview_columns_bar("Green", {0.1f, 0.7f, 0.1f, 1}),
                     preview_columns_bar("Blue", {0.1f, 0.2f, 0.9f, 1})}));
  bars->AssociateModel(barsModel.get());
  bars->AppendToggleColumn("Shown", BarsModel::shownColumn, wxDATAVIEW_CELL_ACTIVATABLE);
  // The column owns its renderer and the control owns the column, unlike the renderers on the
  // stack in the test above.
  bars->AppendColumn(new wxDataViewColumn("Bar", new BarColumnRenderer, BarsModel::previewColumn, 100));
  bars->AppendTextColumn("Name", BarsModel::nameColumn);
  bars->AppendTextColumn("Finish", BarsModel::finishColumn);

  wxObjectDataPtr<SightlinesModel> sightlinesModel(new SightlinesModel(layout));
  sightlines->AssociateModel(sightlinesModel.get());
  sightlines->AppendToggleColumn("Shown", SightlinesModel::shownColumn, wxDATAVIEW_CELL_ACTIVATABLE);
  sightlines->AppendColumn(
      new wxDataViewColumn("", new SightlineColumnRenderer, SightlinesModel::previewColumn, 100));
  sightlines->AppendTextColumn("Description", SightlinesModel::descriptionColumn);

  frame->Show();
  tvx::testing::yield_until_idle();
  const std::string path = tvx::testing::grab_window(*frame, "preview_columns");
  ASSERT_FALSE(path.empty());
  cairo_surface_t* shot = tvx::testing::read_png(path);
  ASSERT_NE(shot, nullptr);
  // Some pixels of the top row's bar (the last stored one, blue) and of
  // the red one appear in the bar column.
  int blue = 0;
  int red = 0;
  const int width = cairo_image_surface_get_width(shot);
  // Half the height keeps the sightline list out of the count.
  const int height = cairo_image_surface_get_height(shot) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const tvx::testing::Rgb pixel = tvx::testing::pixel_rgb(shot, x, y);
      // The blue bar is about (26, 51, 230) and the red one about (230, 26, 26), so each passes
      // one test only. The green bar, about (26, 179, 26), passes neither.
      blue += pixel.blue > 200 && pixel.red < 60 && pixel.green < 80 ? 1 : 0;
      red += pixel.red > 200 && pixel.green < 60 && pixel.blue < 60 ? 1 : 0;
    }
  }
  cairo_surface_destroy(shot);
  EXPECT_GT(blue, 50);
  EXPECT_GT(red, 50);
}

} // namespace
} // namespace tvx::ui::wx

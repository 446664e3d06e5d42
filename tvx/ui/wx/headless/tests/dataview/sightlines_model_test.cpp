/*
 * Checks how sightlines are described, compared, previewed and listed. Small builders make
 * intervals, lines and nets that the table-driven tests pass to the free functions. The pixel
 * fixture draws a preview onto an in-memory cairo surface and reads colours back from it. The
 * model fixture loads three intervals from a Gantt layout into the list model, then compares both
 * the row texts and the recorded view notifications. The model edits its own list, so the layout's
 * sightlines have to stay as they were.
 */
#include "tvx/ui/wx/dataview/sightlines_model.hpp"

#include "data_view_recorder.hpp"
#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"
#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/ui/wx/dataview/sightline_rules.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

// The result is dereferenced without a check, so the text passed in must compile to a valid
// expression.
LayoutExpression sightline_test_expression(const char* text) {
  return *layout_expression_if_valid(compile_layout_expression(text));
}

Pen sightline_test_pen(std::int32_t style = 0, double width = 1.0) {
  return Pen{Color{0.0f, 0.0f, 1.0f, 1.0f}, width, style, 0};
}

// Without a label the optional stays empty, which is what makes the description fall back to the
// date expression. A given label is stored as plain text on side 0.
ExpressionSightline sightline_test_line(const char* date, std::optional<const char*> label = std::nullopt) {
  ExpressionSightline line{sightline_test_expression(date), sightline_test_pen(), std::nullopt};
  if (label) {
    line.label = SightlineLabel{std::string(*label), 0};
  }
  return line;
}

Sightline sightline_test_interval(BaseUnit unit, std::int32_t interval) {
  return Sightline{1, IntervalSightline{unit, interval, sightline_test_pen()}};
}

// The start is a field expression and the finish a literal date, so a description can show both
// forms: the field by its source, the date formatted.
Sightline sightline_test_net(std::optional<const char*> start, std::optional<const char*> finish) {
  return Sightline{1, SightlineNet{sightline_test_line("[Data Date]", start), sightline_test_line("date(2024, 3, 15)", finish),
                                   SolidBrush{Color{1.0f, 0.0f, 0.0f, 1.0f}}}};
}

TEST(SightlineTextsTest, IntervalsDatesAndDescriptions) {
  const DateFormat format;
  // The expected date text comes from the same DateFormat that is passed to sightline_description,
  // so the test does not depend on the default date pattern.
  const std::string march15(format.formatDate(boost::gregorian::date(2024, 3, 15)));
  struct Case {
    Sightline sightline;
    std::string description;
    std::string start;
    std::string finish;
  };
  // A label replaces the date in the description but not in the start and finish texts, which keep
  // the expression source. With only the finish labelled, a net is described as "B" alone, not as
  // "[Data Date] to B". Unit 9 falls back to the word "Units".
  const Case cases[] = {
      {sightline_test_interval(BaseUnit::Weeks, 1), "Every Week", "Every Week", ""},
      {sightline_test_interval(BaseUnit::Days, 3), "Every 3 Days", "Every 3 Days", ""},
      {sightline_test_interval(static_cast<BaseUnit>(9), 2), "Every 2 Units", "Every 2 Units", ""},
      {Sightline{1, sightline_test_line("date(2024, 3, 15)")}, march15, "date(2024, 3, 15)", ""},
      {Sightline{1, sightline_test_line("[Data Date]")}, "[Data Date]", "[Data Date]", ""},
      {Sightline{0, sightline_test_line("[Data Date]", "Status")}, "Status", "[Data Date]", ""},
      {sightline_test_net("A", "B"), "A to B", "[Data Date]", "date(2024, 3, 15)"},
      {sightline_test_net(std::nullopt, "B"), "B", "[Data Date]", "date(2024, 3, 15)"},
      {sightline_test_net(std::nullopt, std::nullopt), "[Data Date] to " + march15, "[Data Date]",
       "date(2024, 3, 15)"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(sightline_description(test.sightline, format), test.description);
    EXPECT_EQ(sightline_start_text(test.sightline), test.start) << test.description;
    EXPECT_EQ(sightline_finish_text(test.sightline), test.finish) << test.description;
  }
  // An expression label is described by its source, not evaluated.
  ExpressionSightline labelled = sightline_test_line("[Data Date]");
  labelled.label = SightlineLabel{sightline_test_expression("\"Data \" + \"Date\""), 1};
  // Evaluated, the label would read Data Date. The expected text still has the quotes and the plus
  // sign.
  EXPECT_EQ(sightline_description(Sightline{1, labelled}, format), "\"Data \" + \"Date\"");
}

TEST(SightlineTextsTest, EqualityComparesWhatIsDrawn) {
  // Both ends carry labels because the "label side" case dereferences start.label, which would be
  // undefined on an empty optional.
  const Sightline base = sightline_test_net("A", "B");
  struct Case {
    const char* name;
    // A lambda without captures converts to a plain function pointer, so each row can carry its
    // own edit.
    void (*change)(Sightline&);
    bool equal;
  };
  const Case cases[] = {
      {"same", [](Sightline&) {}, true},
      {"antialias", [](Sightline& s) { std::get<SightlineNet>(s.kind).start.pen.antialias = 1; }, true},
      {"tiny colour change",
       [](Sightline& s) { std::get<SightlineNet>(s.kind).start.pen.color.red += 1e-6f; }, true},
      {"shown", [](Sightline& s) { s.visible = 0; }, false},
      {"width", [](Sightline& s) { std::get<SightlineNet>(s.kind).finish.pen.width = 2.0; }, false},
      {"label side", [](Sightline& s) { std::get<SightlineNet>(s.kind).start.label->side = 1; }, false},
      {"fill", [](Sightline& s) { std::get<SightlineNet>(s.kind).fill = HatchBrush{}; }, false},
      {"kind", [](Sightline& s) { s.kind = IntervalSightline{}; }, false},
  };
  for (const Case& test : cases) {
    // A fresh copy for each row keeps one change from leaking into the next.
    Sightline changed = base;
    test.change(changed);
    EXPECT_EQ(sightlines_equal(base, changed), test.equal) << test.name;
    // The variant wrapper has to agree with sightlines_equal in each case. Two empty wrappers are
    // equal, while an empty one differs from a full one.
    MaybeSightlineWx left(base);
    MaybeSightlineWx right(changed);
    EXPECT_EQ(left.Eq(right), test.equal) << test.name;
  }
  MaybeSightlineWx empty(std::nullopt);
  MaybeSightlineWx otherEmpty(std::nullopt);
  MaybeSightlineWx full(base);
  EXPECT_TRUE(empty.Eq(otherEmpty));
  EXPECT_FALSE(empty.Eq(full));
}

TEST(SightlinePreviewTest, IntervalLinesAcrossTheArea) {
  // A cell of 116 by 30: box inset 4, area 8 narrower, 100 wide from 8.
  const render::rect_di area = sightline_preview_area({0, 0, 116, 30}, 1.0);
  EXPECT_EQ(area.x, 8.0);
  EXPECT_EQ(area.width, 100.0);
  // The inset depends on the scale: at 1.5 the left edge lands on 0 + 6 + 4 = 10 instead of 8.
  EXPECT_EQ(sightline_preview_area({0, 0, 116, 30}, 1.5).x, 0 / 1.5 + 6 + 4);
  struct Case {
    BaseUnit unit;
    std::int32_t interval;
    std::vector<double> xs;
  };
  // Positions are whole numbers between 8 and 108. One-day lines are 100 / 6 = 16.67 apart, so
  // 24.67 becomes 25 and 41.33 becomes 41; two-day lines are 33.33 apart, giving 41 and 75. Years
  // leave just the first line, even with an interval of 0, and the unit value 12 gives the two
  // edges.
  const Case cases[] = {
      {BaseUnit::Days, 1, {8, 25, 41, 58, 75, 91, 108}},
      {BaseUnit::Days, 2, {8, 41, 75, 108}},
      {BaseUnit::Years, 5, {8}},
      {BaseUnit::Years, 0, {8}},
      {static_cast<BaseUnit>(12), 3, {8, 108}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(sightline_interval_xs(IntervalSightline{test.unit, test.interval, {}}, area), test.xs)
        << static_cast<int>(test.unit) << " " << test.interval;
  }
}

class SightlinePreviewPixelsTest : public ::testing::Test {
protected:
  // The surface is larger than the 116 by 30 cell, which leaves room to check that nothing is
  // painted beyond it.
  SightlinePreviewPixelsTest()
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 140, 40)), context(cairo_create(surface.get())) {}

  // Paints everything black first, so a pixel the preview does not reach reads 0x000000 and
  // nothing remains from an earlier call. The preview is then built into the pack and the pack
  // drawn onto the surface.
  void draw(const Sightline& sightline) {
    cairo_set_source_rgb(context.get(), 0, 0, 0);
    cairo_paint(context.get());
    build_sightline_preview(pack, sightline, {0, 0, 116, 30}, 1.0, {0, 0});
    render::cairo::draw(surface.get(), pack, 1.0, 1.0, 0, nullptr);
  }
  unsigned pixel(int x, int y) { return data_view_preview_pixel(surface.get(), x, y); }

  // The surface must be declared before the context: members are initialised in this order, and
  // the context is created from the surface.
  render::cairo::SurfaceHandle surface;
  render::cairo::ContextHandle context;
  render::RenderPack pack;
};

TEST_F(SightlinePreviewPixelsTest, BoxLineAndBand) {
  // A transparent line is drawn solid, in the middle of the area.
  Sightline line{0, sightline_test_line("[Data Date]")};
  // The sightline is also marked as not shown, yet its line is still expected, so the preview does
  // not depend on that flag. The area runs from 8 to 108, so the middle is 58, and a pen 2 wide
  // covers 57 to 59, which fills pixel 58 completely.
  std::get<ExpressionSightline>(line.kind).pen = Pen{Color{0.0f, 0.0f, 1.0f, 1.0f}, 2.0, 5, 0};
  draw(line);
  EXPECT_EQ(pixel(58, 15), 0x0000FFu);
  EXPECT_EQ(pixel(30, 15), 0xFFFFFFu);
  EXPECT_EQ(pixel(2, 15), 0x000000u) << "outside the box";
  EXPECT_EQ(pixel(130, 15), 0x000000u);

  draw(sightline_test_net(std::nullopt, std::nullopt));
  // The band over the middle third (x 41 to 75), white outside it.
  EXPECT_EQ(pixel(58, 15), 0xFF0000u);
  EXPECT_EQ(pixel(20, 15), 0xFFFFFFu);
  EXPECT_EQ(pixel(95, 15), 0xFFFFFFu);
}

class SightlinesModelTest : public ::testing::Test {
protected:
  SightlinesModelTest() : layout(generate_uuid(), "Plan") {
    get_timescaling(layout)->setSightlines({sightline_test_interval(BaseUnit::Days, 1),
                                            sightline_test_interval(BaseUnit::Weeks, 1),
                                            sightline_test_interval(BaseUnit::Years, 1)});
    // The layout already has its three sightlines when the model is built from it. Recording
    // starts last, so the log holds just what a test does itself.
    model = wxObjectDataPtr<SightlinesModel>(new SightlinesModel(layout));
    log = record_data_view_notifications(*model);
  }
  // Reads the rows through GetChildren and GetValue, with the null item as the root, so the tests
  // see the order and texts that a view would get.
  std::vector<std::string> rowTexts() const {
    wxDataViewItemArray rows;
    model->GetChildren(wxDataViewItem(nullptr), rows);
    std::vector<std::string> texts;
    for (const wxDataViewItem& row : rows) {
      wxVariant value;
      model->GetValue(value, row, SightlinesModel::descriptionColumn);
      texts.push_back(value.GetString().utf8_string());
    }
    return texts;
  }
  // The index is not checked and must be below the current row count.
  wxDataViewItem row(std::size_t index) const {
    wxDataViewItemArray rows;
    model->GetChildren(wxDataViewItem(nullptr), rows);
    return rows[index];
  }

  GanttLayout layout;
  wxObjectDataPtr<SightlinesModel> model;
  std::shared_ptr<std::vector<std::string>> log;
};

TEST_F(SightlinesModelTest, RowsInListOrderWithRemoveAndMove) {
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Every Day", "Every Week", "Every Year"}));
  const wxDataViewItem first = row(0);
  const wxDataViewItem second = row(1);
  const wxDataViewItem last = row(2);
  EXPECT_TRUE(model->isFirst(first));
  EXPECT_TRUE(model->isLast(last));
  // Moving past either end returns the same item and sends no notification.
  EXPECT_EQ(model->moveSightlineUp(first), first);
  EXPECT_EQ(model->moveSightlineDown(last), last);
  EXPECT_TRUE(log->empty());
  // The two items trade contents and stay in place themselves. "Every Day" is now found under the
  // second item, which is returned, and the view is told that 2 items changed.
  EXPECT_EQ(model->moveSightlineDown(first), second);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Every Week", "Every Day", "Every Year"}));
  EXPECT_EQ(model->moveSightlineUp(second), first);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Every Day", "Every Week", "Every Year"}));

  // The returned item is the next row if there is one, otherwise the previous one, and nothing
  // once the list is empty. Removing an item that is already gone also returns nothing and adds no
  // "deleted" entry.
  EXPECT_EQ(model->removeSightline(second), std::optional<wxDataViewItem>(last));
  EXPECT_EQ(model->removeSightline(last), std::optional<wxDataViewItem>(first));
  EXPECT_EQ(model->removeSightline(first), std::nullopt);
  EXPECT_EQ(model->removeSightline(first), std::nullopt);
  EXPECT_EQ(*log, (std::vector<std::string>{"items changed 2", "items changed 2", "deleted", "deleted", "deleted"}));
  // The layout's own sightlines are untouched.
  EXPECT_EQ(get_timescaling(layout)->sightlines().size(), 3u);
}

TEST_F(SightlinesModelTest, AddUpdateResetAndTheShownColumn) {
  const wxDataViewItem added = model->addSightline(Sightline{1, sightline_test_line("[Data Date]", "Now")});
  EXPECT_TRUE(model->isLast(added));
  model->updateSightline(added, sightline_test_interval(BaseUnit::Months, 2));
  EXPECT_EQ(rowTexts().back(), "Every 2 Months");
  // The address of a local makes an item the model never handed out. Updating it is ignored, which
  // is why the log has a single "changed".
  int unknown = 0;
  model->updateSightline(wxDataViewItem(&unknown), sightline_test_interval(BaseUnit::Months, 3));
  EXPECT_EQ(*log, (std::vector<std::string>{"added", "changed"}));

  log->clear();
  model->setSightlines(default_sightlines());
  EXPECT_EQ(model->sightlines().size(), default_sightlines().size());
  // Three initial rows plus the added one make four deletions, all reported before the additions
  // for the new list.
  std::vector<std::string> expected(4, "deleted");
  expected.insert(expected.end(), default_sightlines().size(), "added");
  EXPECT_EQ(*log, expected);

  EXPECT_TRUE(model->SetValue(wxVariant(false), row(0), SightlinesModel::shownColumn));
  EXPECT_EQ(model->sightlines().front().visible, 0);
  wxVariant shown;
  model->GetValue(shown, row(0), SightlinesModel::shownColumn);
  EXPECT_FALSE(shown.GetBool());
  wxVariant preview;
  model->GetValue(preview, row(0), SightlinesModel::previewColumn);
  EXPECT_EQ(preview.GetType(), "MaybeSightlineWx");

  // The five columns are 0 to 4, so 5 and 7 are out of range. The preview column can be read, but
  // writing to it is refused with the same error, which makes three equal log entries.
  tvx::testing::LogCapture capture;
  wxVariant invalid;
  model->GetValue(invalid, row(0), 5);
  EXPECT_EQ(invalid.GetString(), "");
  EXPECT_FALSE(model->SetValue(preview, row(0), SightlinesModel::previewColumn));
  EXPECT_EQ(model->GetColumnType(7), "string");
  EXPECT_EQ(capture.texts(LogLevel::error),
            std::vector<std::string>(3, "Invalid column requested in sightlines wxDataViewModel"));
  EXPECT_EQ(model->GetColumnCount(), 5u);
}

TEST(SightlinesModelEmptyTest, ALayoutWithoutSightlinesGivesAnEmptyList) {
  GanttLayout layout(generate_uuid(), "Empty");
  // The list is emptied explicitly, so the result does not depend on what a new layout starts
  // with. In an empty list the null item counts as neither first nor last.
  get_timescaling(layout)->setSightlines({});
  wxObjectDataPtr<SightlinesModel> model(new SightlinesModel(layout));
  wxDataViewItemArray rows;
  EXPECT_EQ(model->GetChildren(wxDataViewItem(nullptr), rows), 0u);
  EXPECT_FALSE(model->isFirst(wxDataViewItem(nullptr)));
  EXPECT_FALSE(model->isLast(wxDataViewItem(nullptr)));
}

} // namespace
} // namespace tvx::ui::wx

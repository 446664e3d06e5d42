/*
 * Writes timescaling settings as layout XML, reads the text into a new layout and checks that
 * nothing was lost. The helpers at the top assemble settings that cover the kinds of tiers, bars,
 * sightlines and loose items, and the fixture runs them through writer and reader. round_trip
 * compares the result with the original, while stable_round_trip compares the first reading with
 * the second, for settings whose colours change slightly on the first write. Bars refer to filters
 * of a project, so writing and reading share the fixture's project.
 */
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"

#include "timescaling_xml.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using testing::printed_layout;
using testing::read_layout;

// Dereferences the compile result unchecked, so the text must be a valid activity expression. Bar
// ends and bar labels take this kind; sightline dates and labels take the layout kind built below.
ActivityExpression activity_expression(std::string_view text) {
  return *activity_expression_if_valid(compile_activity_expression(text));
}

LayoutExpression layout_expression(std::string_view text) {
  return *layout_expression_if_valid(compile_layout_expression(text));
}

// Takes components from 0 to 255, so 128 becomes 128/255, about 0.502. The file keeps 8 bits a
// component, so such a value can come back exactly, which 0.5 (127.5 of 255) could not.
constexpr Color color(int red, int green, int blue, int alpha = 255) {
  return Color{red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

Timescaling::Tiers custom_tiers() {
  Timescaling::Tiers tiers = Timescaling::default_tiers();
  // Colours as the file keeps them: whole 255ths.
  for (Tier& tier : tiers) {
    tier.background_color = color(238, 238, 238);
    tier.font_color = color(115, 115, 115);
  }
  // The individual settings must follow the loop, which would otherwise overwrite the colours of
  // tiers 0 and 1.
  tiers[0].scale = GregorianScale{BaseUnit::Years};
  tiers[0].background_color = color(10, 20, 30);
  tiers[1].scale = OrdinalScale{BaseUnit::Weeks, 1, 1};
  tiers[1].font = Font("Arial", 11, FontFamily::Roman, FontWeight::Bold, FontStyle::Italic, true);
  tiers[1].font_color = color(200, 100, 0, 128);
  // A hidden tier must still keep its scale in the file, so it gets a non-default one.
  tiers[2].show = false;
  tiers[2].scale = OrdinalScale{BaseUnit::Hours, 0, 0};
  return tiers;
}

Bar full_bar(const Filter* filter) {
  Bar bar;
  bar.visible = 1;
  // Quotes and an ampersand have to be escaped in XML and unescaped on reading.
  bar.name = "Remaining \"work\" & more";
  bar.filter = filter;
  bar.comparison_template = 1;
  bar.row = 2;
  bar.height = -3;
  bar.style = BarStyle::NeckedBar;
  bar.brush = HatchBrush{44, color(1, 2, 3), color(255, 255, 255, 0)};
  bar.color_overrides = ColorOverrides::CriticalAndCode;
  BarLabel top(activity_expression("[Description]"));
  top.position = BarLabelPosition::TopBarCenter;
  top.draw_condition = 1;
  top.clipping = 1;
  top.color = color(0, 0, 255);
  BarLabel bottom(activity_expression("[Remaining Duration]"));
  bottom.position = BarLabelPosition::BottomRight;
  bottom.font = Font("Segoe UI", 7, FontFamily::Modern, FontWeight::Light, FontStyle::Slant, false);
  bar.labels = {top, bottom};
  BarPoint start(activity_expression("[Remaining Early Start]"));
  // All three target kinds, in an order that has to survive because the lists are compared element
  // by element.
  start.targets = {WorkingDurationTarget{ActivityDataTarget::RemainingDuration},
                   DateTarget{ActivityDataTarget::CurrentStart},
                   CalendarDurationTarget{ActivityDataTarget::OriginalDuration}};
  start.relatable = Relatable::ToOnly;
  start.endpoint_style = EndpointStyle::RightHalfFlatBottomDiamond;
  start.brush = SolidBrush{color(9, 8, 7)};
  start.color_overrides = ColorOverrides::Critical;
  bar.start = start;
  BarPoint finish(activity_expression("[Early Finish]"));
  finish.relatable = Relatable::Yes;
  finish.color_overrides = ColorOverrides::Code;
  bar.finish = finish;
  return bar;
}

// The counterpart to full_bar: hidden, without labels or ends, with a fully transparent fill, and
// tied to a storepoint by uuid.
Bar plain_bar(const Filter* filter, boost::uuids::uuid storepoint) {
  Bar bar;
  bar.visible = 0;
  bar.name = "Baseline";
  bar.filter = filter;
  bar.storepoint_filter = storepoint;
  bar.style = BarStyle::None;
  bar.brush = SolidBrush{color(0, 0, 0, 0)};
  return bar;
}

std::vector<Sightline> all_sightline_kinds() {
  const Pen thick{color(255, 0, 0), 2.5, 2, 0};
  // 0.1 has no exact binary form, so this width shows whether the printed number reads back as the
  // same value.
  const Pen thin{color(0, 0, 0), 0.1, 5, 0};
  std::vector<Sightline> sightlines;
  // The five entries cover a text label, an expression label, no label, an interval and a net
  // whose two ends differ in pen and label.
  sightlines.push_back(
      Sightline{1, ExpressionSightline{layout_expression("[Data Date]"), thick, SightlineLabel{"Data, date", 1}}});
  sightlines.push_back(Sightline{0, ExpressionSightline{layout_expression("[Project Finish]"), thin,
                                                        SightlineLabel{layout_expression("[Project Name]"), 0}}});
  sightlines.push_back(Sightline{1, ExpressionSightline{layout_expression("[Project Start]"), thin, std::nullopt}});
  sightlines.push_back(Sightline{0, IntervalSightline{BaseUnit::Weeks, 2, thick}});
  sightlines.push_back(
      Sightline{1, SightlineNet{ExpressionSightline{layout_expression("[Data Date]"), thin, std::nullopt},
                                ExpressionSightline{layout_expression("[Data Date] + 4w"), thick,
                                                    SightlineLabel{"Look-ahead", 1}},
                                HatchBrush{9, color(128, 230, 128), color(255, 255, 255, 0)}}});
  return sightlines;
}

// Everything the file keeps, every switch away from its default.
Timescaling full_timescaling(const Project& project, boost::uuids::uuid storepoint) {
  Timescaling timescaling;
  timescaling.setTiers(custom_tiers());
  // Both filter names must exist in the project, so its default filters have to be added before
  // this is called.
  timescaling.setBars({full_bar(project.getFilterByName("Tasks")), plain_bar(project.getFilterByName("All"), storepoint)});
  timescaling.setSightlines(all_sightline_kinds());
  timescaling.show_relationships = false;
  timescaling.show_nondriving_relationships = false;
  timescaling.show_retained_logic_relationships = false;
  timescaling.critical_tasks = false;
  timescaling.critical_milestones = false;
  timescaling.critical_bars = 0;
  timescaling.critical_bar_outlines = Timescaling::CriticalBarOutlines::No;
  timescaling.critical_relationships = false;
  timescaling.color_bars_by_code = generate_uuid();
  LooseText text;
  text.date = time_from_string("2026-03-04 08:30:00");
  text.line = 7;
  // XML parsers turn a raw "\r\n" into "\n", so the carriage return comes back only if the writer
  // escapes or encodes it.
  text.text = "Note:\r\nsee <this> & \"that\"";
  text.font = Font("Courier", 12, FontFamily::Modern, FontWeight::Normal, FontStyle::Normal, true);
  text.color = color(0, 128, 0);
  timescaling.addLooseText(text);
  LooseImage image;
  image.date = time_from_string("2026-03-05 00:00:00");
  image.line = -1;
  image.filename = "logo.png";
  image.scale = 0.5;
  for (int i = 0; i < 200; ++i) {
    // The cast wraps modulo 256: i = 37 gives 259, stored as 3. As 7 and 256 share no factor, the
    // 200 bytes are all different, with zero and values above 127 among them.
    image.bytes.push_back(static_cast<std::uint8_t>(i * 7));
  }
  timescaling.addLooseImage(image);
  return timescaling;
}

// Compares setting by setting, so a failure names the one that differs. A setting added to
// Timescaling is not covered until it gets a line here.
void expect_same(const Timescaling& read, const Timescaling& written) {
  EXPECT_EQ(read.tiers(), written.tiers());
  EXPECT_EQ(read.bars(), written.bars());
  EXPECT_EQ(read.sightlines(), written.sightlines());
  EXPECT_EQ(read.looseTexts(), written.looseTexts());
  EXPECT_EQ(read.looseImages(), written.looseImages());
  EXPECT_EQ(read.color_bars_by_code, written.color_bars_by_code);
  EXPECT_EQ(read.critical_bars, written.critical_bars);
  EXPECT_EQ(read.critical_bar_outlines, written.critical_bar_outlines);
  EXPECT_EQ(read.critical_tasks, written.critical_tasks);
  EXPECT_EQ(read.critical_milestones, written.critical_milestones);
  EXPECT_EQ(read.critical_relationships, written.critical_relationships);
  EXPECT_EQ(read.show_relationships, written.show_relationships);
  EXPECT_EQ(read.show_nondriving_relationships, written.show_nondriving_relationships);
  EXPECT_EQ(read.show_retained_logic_relationships, written.show_retained_logic_relationships);
}

class TimescalingRoundTrip : public ::testing::Test {
protected:
  TimescalingRoundTrip() {
    project.addDefaultFilters();
  }

  // Written, read back into a new layout, compared and written again.
  void round_trip(const Timescaling& written) {
    const std::string first = printed_layout(written);
    GanttLayout layout(generate_uuid(), "Read back");
    read_layout(first, layout, project);
    expect_same(layout.timescaling(), written);
    // Writing again also catches differences in the output that expect_same does not compare.
    EXPECT_EQ(printed_layout(layout.timescaling()), first);
  }

  // For settings whose colours are no whole 255ths (the file keeps 8 bits
  // a component): what is read back reads back the same and writes the same
  // bytes.
  void stable_round_trip(const Timescaling& written) {
    const std::string first = printed_layout(written);
    GanttLayout once(generate_uuid(), "Once");
    read_layout(first, once, project);
    const std::string second = printed_layout(once.timescaling());
    EXPECT_EQ(second, first);
    GanttLayout twice(generate_uuid(), "Twice");
    read_layout(second, twice, project);
    // Compares the two readings with each other and not with the original, whose colours may have
    // been rounded by the first write.
    expect_same(twice.timescaling(), once.timescaling());
    // Two readings that had both lost the same bar or sightline would still agree, so the counts
    // are checked against the original.
    EXPECT_EQ(once.timescaling().sightlines().size(), written.sightlines().size());
    EXPECT_EQ(once.timescaling().bars().size(), written.bars().size());
  }

  Project project;
};

TEST_F(TimescalingRoundTrip, EverySettingComesBackAndWritesTheSameBytes) {
  testing::LogCapture log;
  round_trip(full_timescaling(project, generate_uuid()));
  // A fallback could produce the right value by chance, but it would show up here as a message.
  EXPECT_TRUE(log.texts(LogLevel::error).empty());
  EXPECT_TRUE(log.texts(LogLevel::warning).empty());
}

TEST_F(TimescalingRoundTrip, NothingButTheTiers) {
  Timescaling empty;
  empty.setTiers(custom_tiers());
  // Set explicitly, because an empty list must come back empty and not as the sightlines a new
  // layout starts with.
  empty.setSightlines({});
  round_trip(empty);
}

TEST_F(TimescalingRoundTrip, DefaultsOfANewLayout) {
  GanttLayout fresh(generate_uuid(), "Fresh");
  // The default colours are not all whole 255ths, so the strict round_trip does not fit here.
  stable_round_trip(fresh.timescaling());
}

TEST_F(TimescalingRoundTrip, TransparentWordsReadAsFillsThatPaintNothing) {
  const std::string text = R"x(<gantt_layout><bars><bar visible="true" name="Clear" filter_uuid="" storepoint_filter="active" comparison_template="false" row="1" height="10" style="bar" brush_style="transparent" color_overrides="none"><bar_point type="start" expression="[Current Start]" relatable="no" endpoint_style="none" brush_style="transparent" color_overrides="none"/></bar></bars><sightlines><net style="transparent" visible="true"><start><expression_sightline expression="[Data Date]" visible="true"/></start><finish><expression_sightline expression="[Project Finish]"/></finish></net></sightlines></gantt_layout>)x";
  GanttLayout layout(generate_uuid(), "Clear");
  testing::LogCapture log; // the bar names no filter
  read_layout(text, layout, project);
  // The word "transparent" has no brush type of its own: it reads as a solid black fill with alpha
  // 0. The same value is expected in three places: the bar, its start point and the net.
  const Brush clear = SolidBrush{Color{0.0f, 0.0f, 0.0f, 0.0f}};
  ASSERT_EQ(layout.timescaling().bars().size(), 1U);
  EXPECT_EQ(layout.timescaling().bars()[0].brush, clear);
  ASSERT_TRUE(layout.timescaling().bars()[0].start.has_value());
  EXPECT_EQ(layout.timescaling().bars()[0].start->brush, clear);
  ASSERT_EQ(layout.timescaling().sightlines().size(), 1U);
  EXPECT_EQ(std::get<SightlineNet>(layout.timescaling().sightlines()[0].kind).fill, clear);
}

} // namespace
} // namespace tvx

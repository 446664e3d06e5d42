/*
 * Feeds small gantt_layout texts to the layout reader and checks the timescaling settings that
 * result, along with the errors and warnings logged on the way. A test builds its text with
 * layout() and, for bars, bar(), passes it to read() with a file format version, and inspects the
 * settings inside the fixture's layout. Several reads in one test go into that same layout, so
 * what one read sets is still there when the next begins, and some tests rely on this to tell
 * "left alone" from "reset". Broadly, unknown words fall back to a default or drop an element,
 * while text in a numeric attribute such as level or row throws.
 */
#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/log_capture.hpp"

#include "timescaling_xml.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace tvx {
namespace {

using testing::read_layout;

// Pastes both arguments in unescaped, so a caller must supply well-formed XML. With no attributes
// the tag becomes "<gantt_layout >", which is still valid.
std::string layout(const std::string& attributes, const std::string& children = "") {
  return "<gantt_layout " + attributes + ">" + children + "</gantt_layout>";
}

// GoogleTest builds a new fixture for each test, so project, layout and log carry nothing over
// between tests, only between reads inside one.
class TimescalingReader : public ::testing::Test {
protected:
  // Must run before any bar is built: bar() dereferences the filter named "All" without checking
  // for null.
  TimescalingReader() { project.addDefaultFilters(); }

  // A bar element drawing the project's filter "All".
  std::string bar(const std::string& attributes, const std::string& children = "") const {
    // Leaves out name, visible and color_overrides, which the caller adds. Passing one of the
    // attributes already set here would give a duplicate, and XML does not allow that.
    return "<bar filter_uuid=\"" + boost::uuids::to_string(project.getFilterByName("All")->getUuid()) +
           R"x(" storepoint_filter="active" comparison_template="false" row="1" height="10" style="bar" brush_style="solid" brush_color="rgb(0, 0, 0)" )x" +
           attributes + ">" + children + "</bar>";
  }

  // Returns a reference into the fixture's layout, not a copy. A reference kept from an earlier
  // read therefore shows the values of the latest one. The default version, 5.7, stands for a
  // current file in these tests.
  Timescaling& read(const std::string& text, FileFormatVersion version = {5, 7}) {
    read_layout(text, gantt, project, version);
    return gantt.timescaling();
  }

  Project project;
  // The name "Plan" is quoted in the warning that BarOfAMissingFilterDrawsAll expects, so changing
  // it breaks that test.
  GanttLayout gantt{generate_uuid(), "Plan"};
  // Collects messages until it is cleared. A test that compares exact lists after several reads
  // has to clear it between them, or count the messages of all reads together.
  testing::LogCapture log;
};

// Matching is exact: "true" sets the flag, while "True" and "yes" clear it. An absent attribute
// changes nothing, which the two null rows show by starting from false and from true.
TEST_F(TimescalingReader, RelationshipFlagsAcceptTrueOnAndTheirOwnName) {
  struct Case {
    const char* value; // null: absent
    bool before;
    bool expected;
  };
  const Case cases[] = {
      {"true", false, true}, {"on", false, true},    {"show_relationships", false, true},
      {"yes", true, false},  {"True", true, false}, {nullptr, false, false},
      {nullptr, true, true},
  };
  for (const Case& c : cases) {
    // Where the attribute is present, the flag starts at the opposite of the expected value, so a
    // reader that ignored the attribute would fail.
    gantt.timescaling().show_relationships = c.before;
    const std::string attributes = c.value ? std::string("show_relationships=\"") + c.value + "\"" : "";
    EXPECT_EQ(read(layout(attributes)).show_relationships, c.expected) << (c.value ? c.value : "absent");
  }
}

// Without critical_color the four "false" values of the first read are ignored and the flags stay
// on. With it they count, and here case does not matter: "TRUE" and "tRuE" both read as true,
// unlike the relationship flags.
TEST_F(TimescalingReader, CriticalDisplayOnlyBesideACriticalColour) {
  Timescaling& timescaling = gantt.timescaling();
  read(layout(R"x(critical_tasks="false" critical_milestones="false" critical_bars="false" critical_relationships="false")x"));
  EXPECT_TRUE(timescaling.critical_tasks);
  EXPECT_TRUE(timescaling.critical_milestones);
  EXPECT_EQ(timescaling.critical_bars, 1);
  EXPECT_TRUE(timescaling.critical_relationships);

  read(layout(R"x(critical_color="rgb(255, 0, 0)" critical_tasks="TRUE" critical_milestones="no" critical_bars="False" critical_bar_outlines="always" critical_relationships="tRuE")x"));
  EXPECT_TRUE(timescaling.critical_tasks);
  EXPECT_FALSE(timescaling.critical_milestones);
  EXPECT_EQ(timescaling.critical_bars, 0);
  // "always" is not a known word, so the setting becomes No and an error is logged.
  EXPECT_EQ(timescaling.critical_bar_outlines, Timescaling::CriticalBarOutlines::No);
  EXPECT_TRUE(timescaling.critical_relationships);
  // The log was not cleared between the two reads, so this also shows that the ignored attributes
  // of the first read caused no error.
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"Unknown critical_bar_outlines value"});
}

// Five tiers are given. Level 4 is passed over, levels 3, 2 and 1 fill slots 0, 1 and 2, and level
// 0 comes too late to get a slot. Slots follow the position in the file and not the level number.
TEST_F(TimescalingReader, TiersAreTheFirstThreeBelowLevelFourInDocumentOrder) {
  const std::string tiers =
      R"x(<timescale><tier level="3" type="ordinal" unit="Hours" show="TRUE" font_color="rgb(255, 0, 0)"/><tier level="4" unit="Years" show="true"/><tier level="2" type="calendar" unit="Fortnights" show="false" backgroundcolor="rgb(0, 0, 255)"/><tier level="1" type="ordinal" unit="Weeks" epoch="project_finish" time_arrow="backward" show="true" font="face: Arial; points: 12;"/><tier level="0" unit="Days" show="true"/></timescale>)x";
  const Timescaling& timescaling = read(layout("", tiers));
  const auto& read_tiers = timescaling.tiers();
  // The expected scale is wrapped in the full variant type because std::variant compares only with
  // the same variant type. Without epoch and time_arrow both ordinal numbers are 0;
  // "project_finish" and "backward" make them 1 in slot 2.
  EXPECT_EQ(read_tiers[0].scale, (std::variant<GregorianScale, OrdinalScale>(OrdinalScale{BaseUnit::Hours, 0, 0})));
  EXPECT_TRUE(read_tiers[0].show);
  EXPECT_EQ(read_tiers[0].font_color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // A missing or differently spelled colour is not an error: the background falls back to white
  // here, and the font colour of slot 1 to black.
  EXPECT_EQ(read_tiers[0].background_color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
  // "Fortnights" is no known unit, and the tier is kept with Days instead of being dropped.
  EXPECT_EQ(read_tiers[1].scale, (std::variant<GregorianScale, OrdinalScale>(GregorianScale{BaseUnit::Days})));
  EXPECT_FALSE(read_tiers[1].show);
  EXPECT_EQ(read_tiers[1].background_color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(read_tiers[1].font_color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(read_tiers[2].scale, (std::variant<GregorianScale, OrdinalScale>(OrdinalScale{BaseUnit::Weeks, 1, 1})));
  EXPECT_EQ(read_tiers[2].font.face(), "Arial");
  EXPECT_EQ(read_tiers[2].font.points(), 12);
}

// Unlike an unknown unit, a level that cannot be converted has no fallback: the exception leaves
// the read.
TEST_F(TimescalingReader, TierLevelThatIsNoNumberFailsTheRead) {
  EXPECT_THROW(read(layout("", R"x(<timescale><tier level="one" unit="Days" show="true"/></timescale>)x")),
               attribute_conversion_error);
}

// Three outcomes have to stay distinct: a valid uuid is kept, unreadable text gives the nil uuid,
// and an absent attribute gives nullopt. The last read follows two that stored a value, so absence
// really clears this setting, whereas an absent relationship flag keeps its old one.
TEST_F(TimescalingReader, BarColourCode) {
  const boost::uuids::uuid code = generate_uuid();
  EXPECT_EQ(read(layout("color_bars_by_code=\"" + boost::uuids::to_string(code) + "\"")).color_bars_by_code, code);
  EXPECT_EQ(read(layout(R"x(color_bars_by_code="red")x")).color_bars_by_code, boost::uuids::nil_uuid());
  EXPECT_EQ(read(layout("")).color_bars_by_code, std::nullopt);
}

// ---- Sightlines ----

const char* const net_to_proposed =
    R"x(<sightlines><net style="solid" color="rgb(0, 0, 0)" visible="on"><start><expression_sightline expression="[Data Date]" style="dot" color="rgb(255, 0, 0)" width="2"/></start><finish><expression_sightline expression="[Proposed Data Date]"/></finish></net></sightlines>)x";

// The version decides: the same text read as 5.6 gives one expression line, and read as 5.7 gives
// no sightline at all. In the older case the line takes its date and pen from the start element
// but its visibility from the net, where "on" counts as 1.
TEST_F(TimescalingReader, OlderNetsToTheProposedDataDateBecomeTheirStartLine) {
  const Timescaling& older = read(layout("", net_to_proposed), {5, 6});
  // ASSERT and not EXPECT, since a wrong count must end the test before element 0 is accessed. The
  // same holds for the other size and has_value assertions.
  ASSERT_EQ(older.sightlines().size(), 1U);
  EXPECT_EQ(older.sightlines()[0].visible, 1);
  // std::get throws if the sightline holds another kind, so this line also checks that no net was
  // kept.
  const auto& line = std::get<ExpressionSightline>(older.sightlines()[0].kind);
  EXPECT_EQ(line.date.source(), "[Data Date]");
  EXPECT_EQ(line.pen, (Pen{Color{1.0f, 0.0f, 0.0f, 1.0f}, 2.0, 1, 0}));

  // Current files keep such a net as a net: its finish is read as written
  // (and, naming no field of the layout, leaves the net out).
  log.clear();
  EXPECT_TRUE(read(layout("", net_to_proposed), {5, 7}).sightlines().empty());
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not create expression for sightline from \"[Proposed Data Date]\""));
  EXPECT_TRUE(log.contains(LogLevel::error,
                           "Could not create start expression sightline or finish expression sightline for net"));
}

// Up to 5.6 the expression text is rewritten while reading, so source() differs from what the file
// says.
TEST_F(TimescalingReader, OlderBaselineFinishIsTheBaselineStorepointsFinish) {
  const std::string line = R"x(<sightlines><expression_sightline expression="Baseline.[Project Finish]" visible="true"/></sightlines>)x";
  const Timescaling& older = read(layout("", line), {5, 6});
  ASSERT_EQ(older.sightlines().size(), 1U);
  EXPECT_EQ(std::get<ExpressionSightline>(older.sightlines()[0].kind).date.source(),
            "[Baseline Storepoint].[Project Finish]");
  const Timescaling& current = read(layout("", line), {5, 7});
  // A 5.7 file gets no rewriting. The check accepts that the line was left out, but a line that
  // was kept must carry its text unchanged.
  if (!current.sightlines().empty()) {
    EXPECT_EQ(std::get<ExpressionSightline>(current.sightlines()[0].kind).date.source(), "Baseline.[Project Finish]");
  }
}

// Each row damages one element, and the read still finishes. Damage to the unit, interval,
// expression or fill drops the sightline, but an unknown tag side only logs an error and the line
// stays. An interval of -2 is accepted, and an unknown element such as circle is skipped without
// an error.
TEST_F(TimescalingReader, DamagedSightlinesAreSkippedWithTheirMessages) {
  struct Case {
    const char* element;
    std::size_t kept;
    // Compared as a whole and in logging order, so an extra or a missing error fails the row.
    // Warnings are not part of it.
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {R"x(<interval_sightline base_unit="Fortnights" interval="1" visible="true"/>)x", 0,
       {"Could parse base unit from string for interval sightline: \"Fortnights\""}},
      {R"x(<interval_sightline base_unit="Weeks" interval="1.5" visible="true"/>)x", 0,
       {"Could parse interval integer from string for interval sightline: \"1.5\""}},
      {R"x(<interval_sightline base_unit="Weeks" interval="-2" visible="true"/>)x", 1, {}},
      {R"x(<expression_sightline expression="[No Such Field]" visible="true"/>)x", 0,
       {"Could not create expression for sightline"}},
      {R"x(<expression_sightline expression="[Data Date]" visible="true"><tag static_label="DD" side="up"/></expression_sightline>)x",
       1, {"Unknown str while reading tag side: \"up\""}},
      {R"x(<net style="solid" visible="true"><start/></net>)x", 0, {"Could get start or finish element for net"}},
      {R"x(<net style="solid" visible="true"><start/><finish/></net>)x", 0,
       {"Could get start expression or finish expression element for net"}},
      {R"x(<net style="Solid" visible="true"><start><expression_sightline expression="[Data Date]"/></start><finish><expression_sightline expression="[Project Finish]"/></finish></net>)x",
       0, {"Could not create brush for net"}},
      {R"x(<net visible="true"><start><expression_sightline expression="[Data Date]"/></start><finish><expression_sightline expression="[Nothing]"/></finish></net>)x",
       0,
       {"Could not create expression for sightline",
        "Could not create start expression sightline or finish expression sightline for net"}},
      {R"x(<circle visible="true"/>)x", 0, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    const Timescaling& timescaling = read(layout("", std::string("<sightlines>") + c.element + "</sightlines>"));
    // The layout is reused for all rows, so this count also depends on each read replacing the
    // sightlines of the row before.
    EXPECT_EQ(timescaling.sightlines().size(), c.kept) << c.element;
    EXPECT_EQ(log.texts(LogLevel::error), c.errors) << c.element;
  }
}

// Covers a fixed label, an expression label and a label whose expression does not compile. "right"
// is stored as side 1 and "left" as 0.
TEST_F(TimescalingReader, TagLabelsAndSides) {
  const Timescaling& timescaling = read(layout(
      "", R"x(<sightlines><expression_sightline expression="[Data Date]" visible="true"><tag static_label="DD" side="right"/></expression_sightline><expression_sightline expression="[Data Date]" visible="false"><tag expression_label="[Project Name]" side="left"/></expression_sightline><expression_sightline expression="[Data Date]" visible="true"><tag expression_label="[Nothing]" side="left"/></expression_sightline></sightlines>)x"));
  ASSERT_EQ(timescaling.sightlines().size(), 3U);
  const auto& fixed = std::get<ExpressionSightline>(timescaling.sightlines()[0].kind);
  ASSERT_TRUE(fixed.label.has_value());
  EXPECT_EQ(std::get<std::string>(fixed.label->text), "DD");
  EXPECT_EQ(fixed.label->side, 1);
  EXPECT_EQ(timescaling.sightlines()[1].visible, 0);
  const auto& expression = std::get<ExpressionSightline>(timescaling.sightlines()[1].kind);
  ASSERT_TRUE(expression.label.has_value());
  EXPECT_EQ(std::get<LayoutExpression>(expression.label->text).source(), "[Project Name]");
  // The bad label costs only the label: its sightline is still the third in the list.
  EXPECT_FALSE(std::get<ExpressionSightline>(timescaling.sightlines()[2].kind).label.has_value());
}

TEST_F(TimescalingReader, CurrentFileWithoutSightlinesHasNone) {
  // A new layout starts with sightlines of its own. If it did not, the empty list below would
  // prove nothing.
  ASSERT_FALSE(gantt.timescaling().sightlines().empty());
  EXPECT_TRUE(read(layout("")).sightlines().empty());
}

// At version 0.19 a missing sightlines element leaves the list as it was, while a current file
// without one empties it. Only the count is compared.
TEST_F(TimescalingReader, FilesBeforeSightlinesLeaveThemAlone) {
  const std::size_t before = gantt.timescaling().sightlines().size();
  EXPECT_EQ(read(layout(""), {0, 19}).sightlines().size(), before);
}

// At 5.0 the lines are attributes of a single element and come out in a fixed order: minor and
// major interval, project start, project finish, data date, today. Only minor and major are given
// here, so everything else checked is a default, such as Weeks for minor and Months for major.
TEST_F(TimescalingReader, OlderFilesHaveSixFixedLines) {
  const Timescaling& timescaling = read(layout("", R"x(<sightlines minor="true" major="false"/>)x"), {5, 0});
  ASSERT_EQ(timescaling.sightlines().size(), 6U);
  const auto& lines = timescaling.sightlines();
  EXPECT_EQ(lines[0].visible, 1);
  EXPECT_EQ(std::get<IntervalSightline>(lines[0].kind).unit, BaseUnit::Weeks);
  EXPECT_EQ(lines[1].visible, 0);
  EXPECT_EQ(std::get<IntervalSightline>(lines[1].kind).unit, BaseUnit::Months);
  const Color red_orange{213 / 255.0f, 95 / 255.0f, 74 / 255.0f, 1.0f};
  const Color grey_green{164 / 255.0f, 173 / 255.0f, 147 / 255.0f, 1.0f};
  const Color black{0.0f, 0.0f, 0.0f, 1.0f};
  struct Expected {
    std::int32_t visible;
    const char* date;
    Pen pen;
    const char* label;
    std::int32_t side;
  };
  const Expected expected[] = {
      {1, "[Project Start]", Pen{black, 2.0, 1, 0}, "Project Start", 0},
      {0, "[Project Finish]", Pen{red_orange, 2.0, 1, 0}, "Project Finish", 1},
      {1, "[Data Date]", Pen{black, 2.0, 0, 0}, "Data Date", 1},
      {0, "[Today]", Pen{grey_green, 2.0, 1, 0}, "Today", 1},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const Expected& e = expected[i];
    // The first two entries are the interval lines, hence the offset: i = 0 checks lines[2], the
    // project start.
    EXPECT_EQ(lines[i + 2].visible, e.visible) << e.date;
    const auto& line = std::get<ExpressionSightline>(lines[i + 2].kind);
    EXPECT_EQ(line.date.source(), e.date);
    EXPECT_EQ(line.pen, e.pen) << e.date;
    ASSERT_TRUE(line.label.has_value());
    EXPECT_EQ(std::get<std::string>(line.label->text), e.label);
    EXPECT_EQ(line.label->side, e.side);
  }
  // Both interval lines without a line type: one error each.
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Unknown line type for sightlines", "Unknown line type for sightlines"}));
}

// Names with and without underscores are mixed on purpose, as in minorunit beside major_unit. A
// line is switched on by "true", "on" or its own name, as with today="today". The line types map
// to pen styles: "Long Dash" is 2, "Short Dash" 3 and "Dot Dash" 4.
TEST_F(TimescalingReader, OlderLinesUseTheirAttributesUnderBothSpellings) {
  const Timescaling& timescaling = read(
      layout("", R"x(<sightlines minor="minor" minorunit="Days" minorspread="3" minorcolor="rgb(0, 0, 255)" minorlinetype="Dot Dash" major="on" major_unit="Years" major_line_type="Long Dash" projectfinish="true" projectfinishcolor="red" today="today" today_line_type="Short Dash" data_date="false"/>)x"),
      {4, 4});
  const auto& lines = timescaling.sightlines();
  ASSERT_EQ(lines.size(), 6U);
  EXPECT_EQ(lines[0].visible, 1);
  EXPECT_EQ(std::get<IntervalSightline>(lines[0].kind),
            (IntervalSightline{BaseUnit::Days, 3, Pen{Color{0.0f, 0.0f, 1.0f, 1.0f}, 1.0, 4, 0}}));
  EXPECT_EQ(lines[1].visible, 1);
  EXPECT_EQ(std::get<IntervalSightline>(lines[1].kind).unit, BaseUnit::Years);
  EXPECT_EQ(std::get<IntervalSightline>(lines[1].kind).pen.style, 2);
  EXPECT_EQ(lines[3].visible, 1);
  // "red" is not a readable colour and gives black, not the red-orange this line has when the
  // attribute is absent.
  EXPECT_EQ(std::get<ExpressionSightline>(lines[3].kind).pen.color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(lines[4].visible, 0);
  EXPECT_EQ(lines[5].visible, 1);
  EXPECT_EQ(std::get<ExpressionSightline>(lines[5].kind).pen.style, 3);
}

// The exception must come before the layout's list is touched, so a failed read leaves the number
// of sightlines as it was.
TEST_F(TimescalingReader, OlderIntervalThatIsNoNumberFailsAndKeepsTheLines) {
  const std::size_t before = gantt.timescaling().sightlines().size();
  EXPECT_THROW(read(layout("", R"x(<sightlines minor="true" minorspread="x"/>)x"), {5, 0}), attribute_conversion_error);
  EXPECT_EQ(gantt.timescaling().sightlines().size(), before);
}

// ---- Bars ----

TEST_F(TimescalingReader, BarsStayWithoutTheirElementAndEmptyWithAnEmptyOne) {
  Timescaling& timescaling = gantt.timescaling();
  // One bar is put in first so that both outcomes can be told apart: it survives a file without a
  // bars element and is gone after an empty one. Sightlines differ, as a current file without
  // their element clears them.
  timescaling.setBars({Bar{}});
  read(layout(""));
  EXPECT_EQ(timescaling.bars().size(), 1U);
  read(layout("", "<bars/>"));
  EXPECT_TRUE(timescaling.bars().empty());
}

// At 5.3 a bar named exactly "Completed" reads "critical,code" as Code; from 5.4 on, or under
// another name, it gives CriticalAndCode. The value is matched as a whole, so "code,critical" is
// unknown and gives None. Visibility accepts only "true": the "on" that works for sightlines gives
// 0 here.
TEST_F(TimescalingReader, BarVisibilityAndOverridesByVersionAndName) {
  struct Case {
    FileFormatVersion version;
    const char* name;
    const char* visible;
    const char* overrides;
    std::int32_t expected_visible;
    ColorOverrides expected;
  };
  const Case cases[] = {
      {{5, 3}, "Completed", "true", "critical,code", 1, ColorOverrides::Code},
      {{5, 4}, "Completed", "on", "critical,code", 0, ColorOverrides::CriticalAndCode},
      {{5, 3}, "Completed work", "visible", "critical,code", 0, ColorOverrides::CriticalAndCode},
      {{5, 7}, "X", "true", "critical", 1, ColorOverrides::Critical},
      {{5, 7}, "X", "true", "code", 1, ColorOverrides::Code},
      {{5, 7}, "X", "true", "none", 1, ColorOverrides::None},
      {{5, 7}, "X", "true", "code,critical", 1, ColorOverrides::None},
  };
  for (const Case& c : cases) {
    const std::string element = bar(std::string("name=\"") + c.name + "\" visible=\"" + c.visible +
                                    "\" color_overrides=\"" + c.overrides + "\"");
    const Timescaling& timescaling = read(layout("", "<bars>" + element + "</bars>"), c.version);
    ASSERT_EQ(timescaling.bars().size(), 1U);
    EXPECT_EQ(timescaling.bars()[0].visible, c.expected_visible) << c.name << " " << c.visible;
    EXPECT_EQ(timescaling.bars()[0].color_overrides, c.expected) << c.name << " " << c.overrides;
  }
}

// Words are case-sensitive, so "Circle" falls back to None.
TEST_F(TimescalingReader, EndpointStyleWords) {
  struct Case {
    const char* word;
    EndpointStyle expected;
  };
  const Case cases[] = {
      {"left_half_flat_bottom_diamond", EndpointStyle::LeftHalfFlatBottomDiamond},
      {"right_half_flat_bottom_diamond", EndpointStyle::RightHalfFlatBottomDiamond},
      {"triangle_up", EndpointStyle::TriangleUp},
      {"Circle", EndpointStyle::None},
  };
  for (const Case& c : cases) {
    const std::string point = std::string(R"x(<bar_point type="finish" expression="[Current Finish]" relatable="yes" endpoint_style=")x") +
                              c.word + R"x(" color_overrides="none"/>)x";
    const Timescaling& timescaling =
        read(layout("", "<bars>" + bar(R"x(name="B" visible="true" color_overrides="none")x", point) + "</bars>"));
    ASSERT_TRUE(timescaling.bars()[0].finish.has_value());
    EXPECT_EQ(timescaling.bars()[0].finish->endpoint_style, c.expected) << c.word;
    // The bar_point has no brush attributes, and its fill then defaults to opaque black.
    EXPECT_EQ(timescaling.bars()[0].finish->brush, Brush(SolidBrush{Color{0.0f, 0.0f, 0.0f, 1.0f}}));
  }
}

// The start expression does not compile, so the bar loses its start but is itself kept, with its
// finish, although the warning speaks of skipping the bar. "maybe" is read as No and logged as an
// error.
TEST_F(TimescalingReader, BarEndThatDoesNotCompileLeavesTheBarWithoutIt) {
  const Timescaling& timescaling = read(layout(
      "", "<bars>" +
              bar(R"x(name="B" visible="true" color_overrides="none")x",
                  R"x(<bar_point type="start" expression="description" relatable="yes" endpoint_style="none" color_overrides="none"/><bar_point type="finish" expression="[Current Finish]" relatable="maybe" endpoint_style="none" color_overrides="none"/>)x") +
              "</bars>"));
  ASSERT_EQ(timescaling.bars().size(), 1U);
  EXPECT_FALSE(timescaling.bars()[0].start.has_value());
  ASSERT_TRUE(timescaling.bars()[0].finish.has_value());
  EXPECT_EQ(timescaling.bars()[0].finish->relatable, Relatable::No);
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"Could not create expression for bar point. Skipping bar."});
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"unknown relatable"});
}

// The first label omits draw_condition and clipping and gets 1 and 0. The second has words that
// are not known and falls back to TopLeft and black. The third names a field that does not compile
// and is dropped, which leaves two.
TEST_F(TimescalingReader, LabelDefaultsAndUnknownWords) {
  const Timescaling& timescaling = read(layout(
      "", "<bars>" +
              bar(R"x(name="B" visible="true" color_overrides="none")x",
                  R"x(<bar_label expression="[Id]" color="rgb(0, 0, 255)" font="face: &quot;Arial&quot;" position="middle_bar_center"/><bar_label expression="[Id]" color="blue" font="" position="middle" draw_condition="sometimes" clipping="maybe"/><bar_label expression="[No Field]" color="rgb(0, 0, 0)" font="" position="top_left"/>)x") +
              "</bars>"));
  const auto& labels = timescaling.bars()[0].labels;
  ASSERT_EQ(labels.size(), 2U);
  EXPECT_EQ(labels[0].position, BarLabelPosition::MiddleBarCenter);
  EXPECT_EQ(labels[0].draw_condition, 1);
  EXPECT_EQ(labels[0].clipping, 0);
  EXPECT_EQ(labels[0].color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(labels[1].position, BarLabelPosition::TopLeft);
  EXPECT_EQ(labels[1].color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  // One error for each of three unknown words, in this order. The unreadable colour "blue" and the
  // dropped third label add none.
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"unknown bar label position string", "unknown bar label draw condition string",
                                      "unknown bar label clipping string"}));
}

// Of four targets the first and third survive, in file order. "duration" is not a target type, and
// "Activity:Nothing" names no known data.
TEST_F(TimescalingReader, TargetsOfUnknownKindsAreDropped) {
  const Timescaling& timescaling = read(layout(
      "", "<bars>" +
              bar(R"x(name="B" visible="true" color_overrides="none")x",
                  R"x(<bar_point type="start" expression="[Current Start]" relatable="yes" endpoint_style="none" color_overrides="none"><bar_target type="calendar_duration" data="Activity:Original Duration"/><bar_target type="duration" data="Activity:Current Start"/><bar_target type="date" data="Activity:Current Start"/><bar_target type="date" data="Activity:Nothing"/></bar_point>)x") +
              "</bars>"));
  ASSERT_TRUE(timescaling.bars()[0].start.has_value());
  EXPECT_EQ(timescaling.bars()[0].start->targets,
            (std::vector<BarTarget>{CalendarDurationTarget{ActivityDataTarget::OriginalDuration},
                                    DateTarget{ActivityDataTarget::CurrentStart}}));
  EXPECT_TRUE(log.contains(LogLevel::error, "unknown bar target type"));
}

// A uuid that matches no filter does not lose the bar: it falls back to the project's "All"
// filter, with both a warning and an error. A storepoint filter that is neither "active" nor a
// uuid becomes the nil uuid.
TEST_F(TimescalingReader, BarOfAMissingFilterDrawsAll) {
  const Timescaling& timescaling = read(layout(
      "", R"x(<bars><bar visible="true" name="Lost" filter_uuid="00000000-0000-0000-0000-00000000000f" storepoint_filter="not a uuid" comparison_template="true" row="2" height="4" style="wide" brush_style="transparent" color_overrides="none"/></bars>)x"));
  ASSERT_EQ(timescaling.bars().size(), 1U);
  const Bar& read_bar = timescaling.bars()[0];
  EXPECT_EQ(read_bar.filter, project.getFilterByName("All"));
  EXPECT_EQ(read_bar.storepoint_filter, BarStorepointFilter(boost::uuids::nil_uuid()));
  EXPECT_EQ(read_bar.comparison_template, 1);
  EXPECT_EQ(read_bar.style, BarStyle::None);
  EXPECT_EQ(log.texts(LogLevel::warning),
            std::vector<std::string>{
                "Could not find filter with uuid '00000000-0000-0000-0000-00000000000f' for bar 'Lost' in layout 'Plan'"});
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Could not find filter for bar", "unknown bar style string"}));
}

TEST_F(TimescalingReader, BarRowThatIsNoNumberFailsAndKeepsTheBars) {
  Timescaling& timescaling = gantt.timescaling();
  // Two bars against the one in the file: a count of 2 afterwards rules out a cleared list (0) as
  // well as a replaced one (1).
  timescaling.setBars({Bar{}, Bar{}});
  EXPECT_THROW(read(layout("", R"x(<bars><bar visible="true" name="B" row="first"/></bars>)x")),
               attribute_conversion_error);
  EXPECT_EQ(timescaling.bars().size(), 2U);
}

} // namespace
} // namespace tvx

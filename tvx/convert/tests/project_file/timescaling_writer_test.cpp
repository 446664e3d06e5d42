/*
 * Prints Timescaling objects through printed_layout and compares pieces of the resulting XML text,
 * so attribute order, quoting and spacing are part of what is checked. Each test starts from a
 * default or sightline-free timescaling, changes the one part it is about and searches the text
 * for the exact fragment. The last test also captures the log, because a value without a word of
 * its own shows up both as a substitute in the XML and as an error record.
 */
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/testing/log_capture.hpp"

#include "timescaling_xml.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace tvx {
namespace {

using testing::printed_layout;

bool has_part(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Replaces the sightlines with an empty list, so that a test can expect no sightlines element at
// all whatever a default Timescaling holds.
Timescaling without_sightlines() {
  Timescaling timescaling;
  timescaling.setSightlines({});
  return timescaling;
}

TEST(TimescalingWriter, EmptyListsLeaveOutTheirElementsButBars) {
  const std::string text = printed_layout(without_sightlines());
  EXPECT_TRUE(has_part(text, "<bars/>"));
  EXPECT_FALSE(has_part(text, "<sightlines"));
  EXPECT_FALSE(has_part(text, "<loose_texts"));
  EXPECT_FALSE(has_part(text, "<loose_images"));
  // Searched without an opening bracket, so the name may appear neither as an element nor as an
  // attribute.
  EXPECT_FALSE(has_part(text, "color_bars_by_code"));
  EXPECT_TRUE(has_part(
      text,
      R"x(<timescale><tier level="1" type="gregorian" unit="Years" show="true" background_color="rgb(238, 238, 238)" font=)x"));
  EXPECT_TRUE(has_part(text, R"x(<tier level="3" type="gregorian" unit="Days" show="true")x"));
  // Position 0 means that nothing, not even an XML declaration, comes before the element. The
  // closing bracket in the expected text means that no further attribute follows the listed ones.
  EXPECT_EQ(text.find("<gantt_layout critical_color=\"rgb(255, 0, 0)\" show_relationships=\"true\" "
                      "show_nondriving_relationships=\"true\" show_retained_logic_relationships=\"true\" "
                      "critical_tasks=\"true\" critical_milestones=\"true\" critical_bars=\"true\" "
                      "critical_bar_outlines=\"yes_if_bar_color_overridden\" critical_relationships=\"true\">"),
            0U);
}

TEST(TimescalingWriter, OrdinalTierNamesWhereCountingStartsAndItsDirection) {
  Timescaling timescaling = without_sightlines();
  Timescaling::Tiers tiers = timescaling.tiers();
  // Index 1 is the tier written as level 2. In the scale, the second value picks the epoch (1
  // gives project_finish, 0 project_start) and the third the arrow (0 gives forward, 1 backward).
  // The two tiers use opposite values, so swapped fields would be noticed.
  tiers[1].scale = OrdinalScale{BaseUnit::Months, 1, 0};
  tiers[2].scale = OrdinalScale{BaseUnit::Days, 0, 1};
  timescaling.setTiers(tiers);
  const std::string text = printed_layout(timescaling);
  EXPECT_TRUE(has_part(text, R"x(<tier level="2" type="ordinal" unit="Months" epoch="project_finish" time_arrow="forward" show)x"));
  EXPECT_TRUE(has_part(text, R"x(<tier level="3" type="ordinal" unit="Days" epoch="project_start" time_arrow="backward" show)x"));
}

TEST(TimescalingWriter, NetEdgesCarryNoVisibility) {
  Timescaling timescaling;
  const LayoutExpression date = *layout_expression_if_valid(compile_layout_expression("[Data Date]"));
  // The brush colour is in fractions of one, so 1, 0, 0 is written as rgb(255, 0, 0). The expected
  // start edge closes right after its width, which is how the absence of a visible attribute is
  // checked, while the net element itself has one.
  timescaling.setSightlines({Sightline{0, SightlineNet{ExpressionSightline{date, Pen{}, std::nullopt},
                                                        ExpressionSightline{date, Pen{}, std::nullopt},
                                                        SolidBrush{Color{1.0f, 0.0f, 0.0f, 1.0f}}}}});
  const std::string text = printed_layout(timescaling);
  EXPECT_TRUE(has_part(
      text,
      R"x(<sightlines><net style="solid" color="rgb(255, 0, 0)" visible="false"><start><expression_sightline expression="[Data Date]" style="solid" color="rgb(0, 0, 0)" width="1"/></start><finish>)x"));
}

TEST(TimescalingWriter, LooseImageBytesAreBase64InFullLinesOfSeventySixCharacters) {
  struct Case {
    std::size_t bytes;
    std::string content;
  };
  const std::string line(76, 'A');
  // Base64 turns 3 bytes into 4 characters, so 57 bytes fill exactly one line of 76, and that line
  // gets its break although nothing follows. The 58th byte starts a new line as AA==, which is too
  // short to get a break. The carriage return is written as a character reference because an XML
  // parser would otherwise normalise it away.
  const Case cases[] = {
      {0, ""},
      {57, line + "&#13;\n"},
      {58, line + "&#13;\nAA=="},
  };
  for (const Case& c : cases) {
    Timescaling timescaling = without_sightlines();
    LooseImage image;
    image.date = boost::posix_time::time_from_string("2026-01-02 00:00:00");
    image.filename = "a.png";
    // Zero bytes encode as the letter A, which keeps the expected lines easy to build.
    image.bytes.assign(c.bytes, 0);
    timescaling.addLooseImage(image);
    const std::string text = printed_layout(timescaling);
    const std::string expected = std::string(R"x(<loose_images><loose_image filename="a.png" date="2026-01-02T00:00:00" line="0" scale="1">)x") +
                                 std::string(c.content) + "</loose_image></loose_images>";
    EXPECT_TRUE(has_part(text, expected)) << c.bytes << ": " << text;
  }
}

TEST(TimescalingWriter, ValuesOutsideTheirTablesGetTheFirstWordAndAnError) {
  const ActivityExpression date = *activity_expression_if_valid(compile_activity_expression("[Current Start]"));
  Bar bar;
  bar.name = "Odd";
  // The casts make enumerators that the writer has no word for. If an enumeration grows to include
  // such a number, this test needs a larger one.
  bar.style = static_cast<BarStyle>(7);
  BarLabel label(date);
  label.position = static_cast<BarLabelPosition>(15);
  bar.labels.push_back(label);
  BarPoint point(date);
  point.relatable = static_cast<Relatable>(3);
  point.endpoint_style = static_cast<EndpointStyle>(14);
  bar.start = point;
  Timescaling timescaling = without_sightlines();
  timescaling.setBars({bar});
  // Has to exist before the printing, since the errors are logged while the XML is written.
  testing::LogCapture log;
  const std::string text = printed_layout(timescaling);
  EXPECT_TRUE(has_part(text, R"x(row="1" height="10" style="none" brush_style="solid")x"));
  EXPECT_TRUE(has_part(text, R"x(position="top_left")x"));
  EXPECT_TRUE(has_part(text, R"x(relatable="no" endpoint_style="none")x"));
  // No filter was set on the bar, and the attribute is still written, with the nil UUID.
  EXPECT_TRUE(has_part(text, R"x(filter_uuid="00000000-0000-0000-0000-000000000000")x"));
  const std::vector<std::string> errors = log.texts(LogLevel::error);
  // Compares the whole list, so each odd value must be reported once and in the order in which the
  // writer reaches it: bar, label, then point.
  EXPECT_EQ(errors, (std::vector<std::string>{"unknown bar style", "unknown bar position", "unknown relatable",
                                              "unknown endpoint style"}));
  for (const auto& record : log.records()) {
    EXPECT_FALSE(record.file.empty()) << record.text;
  }
}

} // namespace
} // namespace tvx

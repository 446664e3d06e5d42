// The readers of one layout element's parts, over hand-written elements:
// each row of a table is one element and what the layout holds after it.

#include "tvx/convert/project_file/active_filters_reader.hpp"
#include "tvx/convert/project_file/comparison_row_formatting_text.hpp"
#include "tvx/convert/project_file/layouts_reader.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::LogCapture;

// The fixture gives this uuid to its storepoint, and gantt() and network() write it as
// active_storepoint, so both places must use the same constant for the element to name a
// storepoint of the project.
constexpr std::string_view element_storepoint_uuid = "5a5a5a5a-0000-0000-0000-000000000001";
constexpr std::string_view element_code_uuid = "0a0a0a0a-0000-0000-0000-00000000000a";
constexpr std::string_view other_code_uuid = "0b0b0b0b-0000-0000-0000-00000000000b";
// What several readers give for a colour that is missing or unreadable, such as
// row_foreground="bad". The critical colour differs: it keeps the layout's own value, as the
// Criticality test shows.
const Color opaque_black{0.0f, 0.0f, 0.0f, 1.0f};

using testing::uuid_of;

// A project with one storepoint holding two activity codes; each test
// parses a layout element and reads it.
class LayoutElement : public ::testing::Test {
protected:
  // Area is added before Phase, and the expected lists of the CodeOptions test rely on that order.
  // The storepoint is filled before the move, since the local pointer is empty afterwards.
  LayoutElement() {
    auto storepoint = std::make_unique<Storepoint>("S", BaseUnit::Days, &project);
    storepoint->setUuid(uuid_of(element_storepoint_uuid));
    storepoint->addActivityCode(ActivityCode("Area", uuid_of(element_code_uuid)));
    storepoint->addActivityCode(ActivityCode("Phase", uuid_of(other_code_uuid)));
    project.addStorepoint(std::move(storepoint));
  }

  // Parses into the fixture's document, so the elements stay alive while load_layout walks them.
  // The version is passed beside the XML instead of being read from it, which lets one text be
  // tried as files of different ages. Malformed XML is reported together with its text.
  std::unique_ptr<Layout> read(const std::string& xml, FileFormatVersion version = {5, 7}) {
    document.Clear();
    EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    return load_layout(*document.RootElement(), version, project);
  }

  // Wraps the attributes and children under test in an element that already has a name, a uuid and
  // the fixture's storepoint. The layout is released, cast and taken over by the returned pointer;
  // a layout of another kind gives null.
  std::unique_ptr<GanttLayout> gantt(const std::string& attributes, const std::string& children = "",
                                     FileFormatVersion version = {5, 7}) {
    auto layout = read("<gantt_layout name=\"G\" uuid=\"77777777-0000-0000-0000-000000000001\" "
                       "active_storepoint=\"" +
                           std::string(element_storepoint_uuid) + "\" " + attributes + ">" + children + "</gantt_layout>",
                       version);
    return std::unique_ptr<GanttLayout>(dynamic_cast<GanttLayout*>(layout.release()));
  }

  // The network counterpart of gantt(), fixed to the default version of read(). The name N written
  // here is part of the log messages that the line height test expects.
  std::unique_ptr<NetworkLayout> network(const std::string& attributes, const std::string& children = "") {
    auto layout = read("<network_layout name=\"N\" uuid=\"77777777-0000-0000-0000-000000000002\" "
                       "active_storepoint=\"" +
                       std::string(element_storepoint_uuid) + "\" " + attributes + ">" + children + "</network_layout>");
    return std::unique_ptr<NetworkLayout>(dynamic_cast<NetworkLayout*>(layout.release()));
  }

  // The storepoint was built with a pointer to this project, and the layouts are read against it.
  // It is a member, so it outlives the layouts a test holds in local variables.
  Project project;
  tinyxml2::XMLDocument document;
};

TEST_F(LayoutElement, OtherElementNamesGiveNoLayout) { EXPECT_EQ(read("<layout name=\"L\"/>"), nullptr); }

TEST_F(LayoutElement, SortColumns) {
  const SortColumn id{ActivityDataTag{ActivityDataTarget::Id}, 0};
  const SortColumn description_down{ActivityDataTag{ActivityDataTarget::Description}, 1};
  const struct {
    std::string children;
    std::vector<SortColumn> expected;
  } cases[] = {
      {"<sort/>", {}},
      {"<sort><sort_column data=\"Nonsense\" ascending=\"true\"/></sort>", {id}},
      {"<sort><sort_column data=\"Activity:Description\" ascending=\"false\"/><sort_column data=\"??\"/></sort>",
       {description_down}},
      {"<sort><sort_column data=\"Activity:Id\" ascending=\"False\"/></sort>", {id}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gantt("", c.children)->sortColumns(), c.expected) << c.children;
  }
  // Without "sort" the layout keeps its own sort columns.
  EXPECT_EQ(gantt("")->sortColumns(), GanttLayout(boost::uuids::uuid{}, "").sortColumns());
}

// At version 5.6 the data attribute holds a plain column name such as Description, where 5.7 has a
// key such as Activity:Description. The unknown name is dropped and logged twice, as a warning
// that quotes it and as an error without it.
TEST_F(LayoutElement, OlderSortColumnsAreColumnNames) {
  LogCapture log;
  const auto layout = gantt("", "<sort><sort_column data=\"Description\" ascending=\"true\"/>"
                                "<sort_column data=\"No Such Column\"/></sort>",
                            {5, 6});
  EXPECT_EQ(layout->sortColumns(),
            (std::vector<SortColumn>{SortColumn{ActivityDataTag{ActivityDataTarget::Description}, 0}}));
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not deserialize sort column data 'No Such Column'"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not deserialize sort column data"));
}

// The text "nope" is no uuid, so that comparison is skipped and the one after it is still read. An
// element carrying version and revision instead ends the list: in the second row the last
// comparison has a good uuid and is nevertheless not read.
TEST_F(LayoutElement, ComparisonsSkipNilUuidsAndStopAtAVersionedElement) {
  const std::string second = "5a5a5a5a-0000-0000-0000-000000000002";
  const std::string third = "5a5a5a5a-0000-0000-0000-000000000003";
  const struct {
    std::string children;
    std::vector<boost::uuids::uuid> expected;
  } cases[] = {
      {"<comparisons><comparison uuid=\"" + second + "\" color=\"x\"/><comparison uuid=\"nope\"/>"
       "<comparison uuid=\"" + third + "\" listname=\"old\"/></comparisons>",
       {uuid_of(second), uuid_of(third)}},
      {"<comparisons><comparison uuid=\"" + second + "\"/><comparison version=\"1\" revision=\"2\" uuid=\"" + third +
           "\"/><comparison uuid=\"" + third + "\"/></comparisons>",
       {uuid_of(second)}},
  };
  for (const auto& c : cases) {
    const auto layout = gantt("", c.children);
    // Within the loop this name hides the fixture's read(); the layout has already been made
    // through gantt() above.
    std::vector<boost::uuids::uuid> read;
    for (const Comparison& comparison : layout->comparisons()) {
      read.push_back(comparison.storepoint);
    }
    EXPECT_EQ(read, c.expected) << c.children;
  }
  // Index 1 is the third element of the XML, because the skipped one leaves no gap. The colour "x"
  // cannot be read and gives opaque black, and the attribute listname ends up in list_name.
  const auto layout = gantt("", cases[0].children);
  EXPECT_EQ(layout->comparisons()[0].color, opaque_black);
  EXPECT_EQ(layout->comparisons()[1].list_name, "old");
}

// Matching is by exact text: "ID" gives 1, while "id", "UUID" and a missing attribute give 0. A
// row formatting that is missing or unknown, such as "tabs", becomes a background with a minimum
// lightness of 0.9.
TEST_F(LayoutElement, MatchByAndRowFormatting) {
  const struct {
    std::string attributes;
    std::int32_t match_by;
    // Holds either a number for one of the plain forms or a ComparisonBackground with its
    // lightness, so the rows spell out std::int32_t to say which of the two they mean.
    ComparisonRowFormatting formatting;
  } cases[] = {
      {"match_by=\"ID\" row_formatting=\"tab\"", 1, std::int32_t{1}},
      {"match_by=\"id\" row_formatting=\"none\"", 0, std::int32_t{0}},
      {"match_by=\"UUID\" row_formatting=\"foreground_color\"", 0, std::int32_t{2}},
      {"row_formatting=\"background_color { minimum_lightness: 0.75 }\"", 0, ComparisonBackground{0.75f}},
      {"row_formatting=\"tabs\"", 0, ComparisonBackground{0.9f}},
      {"", 0, ComparisonBackground{0.9f}},
  };
  for (const auto& c : cases) {
    const auto layout = gantt("", "<comparisons " + c.attributes + "/>");
    EXPECT_EQ(layout->matchBy(), c.match_by) << c.attributes;
    EXPECT_EQ(layout->row_formatting, c.formatting) << c.attributes;
  }
  // A background without its lightness block gives the same 0.9 as an unknown text, but it also
  // logs an error. Only the beginning of the message is compared, so the detail after "Error: "
  // may change freely.
  LogCapture log;
  EXPECT_EQ(gantt("", "<comparisons row_formatting=\"background_color\"/>")->row_formatting,
            ComparisonRowFormatting(ComparisonBackground{0.9f}));
  const auto errors = log.texts(LogLevel::error);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& text) {
    return text.starts_with("Could not parse minimum_lightness from row_formatting with background_color. Error: ");
  }));
}

// Each row is checked in both directions, so the writer and the reader have to agree on the text.
// The lightness is written in short form: 0.9f, which is stored as about 0.89999998, must appear
// as 0.9 and still read back as the same float.
TEST(ComparisonRowFormattingText, WritesEachForm) {
  const struct {
    ComparisonRowFormatting formatting;
    std::string text;
  } cases[] = {
      {std::int32_t{0}, "none"},
      {std::int32_t{1}, "tab"},
      {std::int32_t{2}, "foreground_color"},
      {ComparisonBackground{0.9f}, "background_color { minimum_lightness: 0.9 }"},
      {ComparisonBackground{0.123f}, "background_color { minimum_lightness: 0.123 }"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(comparison_row_formatting_to_str(c.formatting), c.text);
    EXPECT_EQ(comparison_row_formatting_from_str(c.text), c.formatting) << c.text;
  }
}

// A custom row size takes effect only beside auto_row_sizing: 31 is read next to "on", but without
// that attribute the size stays 20. "yes" does not switch auto sizing on, and a negative size is
// kept as written. For the summary cells a missing attribute and an unknown one differ: missing
// gives 1, while "Never" with a capital gives 0, the same as "always". Headings are 1 for
// "entire_diagram" and 0 for the other texts tried.
TEST_F(LayoutElement, RowSettings) {
  const struct {
    std::string attributes;
    bool auto_row_sizing;
    std::int32_t custom_row_size;
    std::int32_t summary;
    std::int32_t headings;
  } cases[] = {
      {"", false, 20, 1, 0},
      {"auto_row_sizing=\"on\" custom_row_size=\"31\"", true, 31, 1, 0},
      {"auto_row_sizing=\"yes\" custom_row_size=\"-4\"", false, -4, 1, 0},
      {"custom_row_size=\"31\" group_summary_cells=\"never\" group_headings=\"entire_diagram\"", false, 20, 2, 1},
      {"group_summary_cells=\"always\" group_headings=\"columns\"", false, 20, 0, 0},
      {"group_summary_cells=\"Never\" group_headings=\"diagram\"", false, 20, 0, 0},
  };
  for (const auto& c : cases) {
    const auto layout = gantt(c.attributes);
    EXPECT_EQ(layout->auto_row_sizing, c.auto_row_sizing) << c.attributes;
    EXPECT_EQ(layout->custom_row_size, c.custom_row_size) << c.attributes;
    EXPECT_EQ(layout->group_summary_cells, c.summary) << c.attributes;
    EXPECT_EQ(layout->group_headings, c.headings) << c.attributes;
  }
  EXPECT_EQ(gantt("row_foreground=\"bad\"")->row_foreground, opaque_black);
}

TEST_F(LayoutElement, CodeOptions) {
  const std::string area = std::string(element_code_uuid);
  const std::string phase = std::string(other_code_uuid);
  // Reduces the options to pairs of code and shown flag, in the order the layout keeps them, so
  // that a whole list can be compared at once.
  const auto shown_codes = [this](const std::string& children) {
    const auto layout = gantt("", children);
    std::vector<std::pair<boost::uuids::uuid, bool>> shown;
    for (const CodeOption& option : layout->codeOptions().options()) {
      shown.emplace_back(option.code, option.shown);
    }
    return shown;
  };
  using Shown = std::vector<std::pair<boost::uuids::uuid, bool>>;
  // "TRUE" counts as shown and "yes" does not. In the third row the "option" for Phase is passed
  // over because "code_option" elements are present, even though one of those names an unknown
  // code. In the last row an empty "code_options" is enough to keep the "codeoptions" element
  // beside it from being read, so both codes stay hidden.
  const struct {
    std::string children;
    Shown expected;
  } cases[] = {
      // Each code of the storepoint gets an option; unknown codes are dropped.
      {"<code_options><code_option code_uuid=\"" + area + "\" shown=\"TRUE\"/><code_option code_uuid=\"" +
           "{0a0a0a0a-0000-0000-0000-000000000001}\" shown=\"true\"/></code_options>",
       Shown{{uuid_of(area), true}, {uuid_of(phase), false}}},
      {"<code_options><code_option code_uuid=\"" + area + "\" shown=\"yes\"/></code_options>",
       Shown{{uuid_of(area), false}, {uuid_of(phase), false}}},
      // Names of older files; "code_option" elements are followed first.
      {"<code_options><option code=\"Phase\" shown=\"true\"/><code_option code=\"Nope\" shown=\"true\"/>"
       "<code_option code=\"Area\" shown=\"true\"/></code_options>",
       Shown{{uuid_of(area), true}, {uuid_of(phase), false}}},
      {"<codeoptions><option code=\"Phase\" shown=\"true\"/></codeoptions>",
       Shown{{uuid_of(area), false}, {uuid_of(phase), true}}},
      {"<code_options/><codeoptions><option code=\"Phase\" shown=\"true\"/></codeoptions>",
       Shown{{uuid_of(area), false}, {uuid_of(phase), false}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown_codes(c.children), c.expected) << c.children;
  }
}

// The first option for a code wins: shown stays true although the second element says false, and
// the second is reported as an error. Index 0 is Area, the code added first to the storepoint. The
// element sets no font colour, which therefore reads as opaque black.
TEST_F(LayoutElement, SecondCodeOptionForACodeIsSkipped) {
  LogCapture log;
  const auto layout = gantt("", "<code_options><code_option code_uuid=\"" + std::string(element_code_uuid) +
                                    "\" shown=\"true\" color=\"rgb(0, 0, 255)\"/><code_option code_uuid=\"" +
                                    std::string(element_code_uuid) + "\" shown=\"false\"/></code_options>");
  const CodeOption& option = layout->codeOptions().options().at(0);
  EXPECT_TRUE(option.shown);
  EXPECT_EQ(option.font_color, opaque_black);
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempting to add code option which already exists"));
}

// The same attributes are read as two versions. At 5.0 only work_remaining is taken, while
// show_only_critical and baseline are ignored even though they are present. The baseline names the
// fixture's one storepoint, so at 5.7 it resolves to an object. "yes" in lower case counts as true
// for show_only_critical, but "Yes" does not for work_remaining.
TEST_F(LayoutElement, CommonSettingsByVersion) {
  const std::string base = "work_remaining=\"true\" show_only_critical=\"yes\" baseline=\"" +
                           std::string(element_storepoint_uuid) + "\"";
  const auto current = gantt(base);
  EXPECT_TRUE(current->workRemaining());
  EXPECT_TRUE(current->showOnlyCritical());
  EXPECT_NE(current->getBaseline(), nullptr);
  const auto older = gantt(base, "", {5, 0});
  EXPECT_TRUE(older->workRemaining());
  EXPECT_FALSE(older->showOnlyCritical());
  EXPECT_EQ(older->getBaseline(), nullptr);
  EXPECT_FALSE(gantt("work_remaining=\"Yes\"")->workRemaining());
}

// The element carries both the filters and the actions that use them. Filter One has no action and
// gives no quick filter, the highlight names a uuid that no filter here has and is dropped, and so
// only Two remains. The project's own filter list must stay empty, since these filters belong to
// the layout alone.
TEST_F(LayoutElement, QuickFiltersOwnCopiesOfTheirOwnFilters) {
  const std::string first = "0f0f0f0f-0000-0000-0000-000000000001";
  const std::string second = "0f0f0f0f-0000-0000-0000-000000000002";
  const auto layout = gantt("", "<quick_filters><filter name=\"One\" uuid=\"" + first +
                                    "\"/><filter name=\"Two\" uuid=\"" + second +
                                    "\"/><visibility filter_uuid=\"" + second +
                                    "\" operator=\"difference\"/><highlight_row filter_uuid=\"" +
                                    "0f0f0f0f-0000-0000-0000-000000000009\"/></quick_filters>");
  const auto quick = layout->getQuickFilters();
  ASSERT_EQ(quick.size(), 1u);
  EXPECT_EQ(quick[0].filter->getName(), "Two");
  EXPECT_EQ(quick[0].mode, FilterAction(FilterVisibility{FilterSetOperator::Difference}));
  EXPECT_TRUE(project.filters().empty());
  // Before 5.1 quick and active filters are not read.
  EXPECT_TRUE(gantt("", "<quick_filters><filter name=\"One\" uuid=\"" + first + "\"/><visibility filter_uuid=\"" +
                            first + "\" operator=\"union\"/></quick_filters>",
                    {5, 0})
                  ->getQuickFilters()
                  .empty());
}

// Without a near-critical threshold the value is the critical one plus 5: 0 gives 5, and 10 gives
// 15. The critical threshold is taken only together with a critical colour, so the 10 in the
// "free_float" row is ignored and 0 remains, while its near threshold of -3 is read. Method names
// match in either case, and an unknown one gives TotalFloat. Near-critical is enabled by "no" but
// not by "false" or a missing attribute.
TEST_F(LayoutElement, Criticality) {
  const struct {
    std::string attributes;
    CriticalityMethod method;
    std::int32_t critical;
    std::int32_t near;
    bool enable;
  } cases[] = {
      {"", CriticalityMethod::TotalFloat, 0, 5, false},
      {"criticality_method=\"LONGEST_PATH\"", CriticalityMethod::PathFloat, 0, 5, false},
      {"criticality_method=\"Path_Float\" critical_color=\"rgb(1, 2, 3)\" critical_threshold=\"10\"",
       CriticalityMethod::PathFloat, 10, 15, false},
      {"criticality_method=\"free_float\" critical_threshold=\"10\" near_critical_threshold=\"-3\"",
       CriticalityMethod::TotalFloat, 0, -3, false},
      {"enable_near_critical=\"no\"", CriticalityMethod::TotalFloat, 0, 5, true},
      {"enable_near_critical=\"false\"", CriticalityMethod::TotalFloat, 0, 5, false},
  };
  for (const auto& c : cases) {
    const auto layout = gantt(c.attributes);
    EXPECT_EQ(layout->criticalityMethod(), c.method) << c.attributes;
    EXPECT_EQ(layout->criticalThreshold(), c.critical) << c.attributes;
    EXPECT_EQ(layout->nearCriticalThreshold(), c.near) << c.attributes;
    EXPECT_EQ(layout->enableNearCritical(), c.enable) << c.attributes;
  }
  // A colour text that is no colour keeps the colour.
  const Color critical = GanttLayout(boost::uuids::uuid{}, "").criticalColor();
  EXPECT_EQ(gantt("critical_color=\"red\" critical_threshold=\"1\"")->criticalColor(), critical);
}

// With both currency elements present the layout holds the values of "currency". CurrencyOptions
// lists the position before the digits, so position 1 and digits 3 appear as 1, 3. The full_year
// text "0" reads as true here. A date format with only some of its attributes is not applied in
// part: the layout keeps the default format and an error is logged.
TEST_F(LayoutElement, CurrencyAndDateFormat) {
  const auto layout = gantt("", "<currencyoptions symbol=\"X\" digits=\"0\" position=\"0\" thousands=\"\" decimal=\"\"/>"
                                "<currency symbol=\"EUR\" digits=\"3\" position=\"1\" thousands=\".\" decimal=\",\"/>"
                                "<dateformat order=\"DMY\" military=\"TRUE\" date_separator=\".\" "
                                "time_separator=\":\" full_year=\"0\" month_format=\"full\"/>");
  EXPECT_EQ(layout->currency(), (CurrencyOptions{"EUR", 1, 3, ".", ","}));
  EXPECT_EQ(layout->dateFormat().order(), DateFormat::Order::DMY);
  EXPECT_TRUE(layout->dateFormat().military());
  EXPECT_TRUE(layout->dateFormat().fullYear());
  EXPECT_EQ(layout->dateFormat().monthFormat(), DateFormat::MonthFormat::Full);
  LogCapture log;
  const auto unchanged = gantt("", "<date_format order=\"dmy\"/>");
  EXPECT_TRUE(unchanged->dateFormat() == DateFormat());
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not deserialize DateFormat, missing attributes"));
}

// The columns element as files of each age wrote it: the nesting padding
// came later and keeps its default where a file has none; an own, empty
// "columns" element is a layout without columns (what the writer writes for
// one), while the older "tablemanager" without columns keeps the columns a
// layout starts with.
TEST_F(LayoutElement, ColumnsOfOlderFilesReadAsBefore) {
  // Taken from a fresh layout instead of being written as a number, so the rows that expect the
  // starting columns still hold when that set changes.
  const std::size_t starting = GanttLayout(boost::uuids::uuid{}, "").columns().columns().size();
  const std::string column = "<column label=\"Name\" width=\"90\" data=\"" +
                             serialize_v1(ColumnDataTag{ActivityDataTag{ActivityDataTarget::Description}}) + "\"/>";
  const struct {
    const char* name;
    std::string children;
    FileFormatVersion version;
    std::size_t columns;
    std::int32_t nestPadding;
  } cases[] = {
      {"columns with padding", "<columns nest_padding=\"9\">" + column + "</columns>", {5, 7}, 1, 9},
      {"columns without padding", "<columns>" + column + "</columns>", {5, 7}, 1, 5},
      {"an empty columns element", "<columns/>", {5, 7}, 0, 5},
      {"no columns element", "", {5, 7}, starting, 5},
      {"a table manager without columns", "<tablemanager bgcolor=\"rgb(1, 2, 3)\"/>", {3, 0}, starting, 5},
      {"a table manager's viewable columns",
       "<tablemanager><viewablecolumns><viewablecol data=\"Description\" name=\"Name\" width=\"80\"/>"
       "</viewablecolumns></tablemanager>",
       {3, 0}, 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = gantt("", c.children, c.version);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->columns().columns().size(), c.columns);
    EXPECT_EQ(layout->columns().nest_padding, c.nestPadding);
  }
}

// "+12" shows that a leading plus sign is accepted. Of the three start dates one is left, and A1
// answers Top although its elements say "Right" and "bottom". The finish date A3 has no shown
// attribute and counts as shown. The outlines are set through the attribute net_outlines_visible,
// "yes" does not switch the backgrounds on, and the labels, which are not mentioned, stay visible.
// With no activity lines the highest line is still 1.
TEST_F(LayoutElement, NetworkSettings) {
  const std::string activity = "6b6b6b6b-0000-0000-0000-000000000001";
  const auto layout = network(
      "network_line_height=\"+12\"",
      "<network_start_node_dates><node_date id=\"A1\" alignment=\"Right\" foreground_color=\"rgb(0, 0, 255)\"/>"
      "<node_date id=\"A1\" alignment=\"bottom\"/><node_date id=\"A2\" alignment=\"Left\" shown=\"false\"/>"
      "</network_start_node_dates><network_finish_node_dates><node_date id=\"A3\" alignment=\"Bottom\"/>"
      "</network_finish_node_dates><codeoptions net_outlines_visible=\"TRUE\" "
      "network_backgrounds_visible=\"yes\"/>");
  EXPECT_EQ(layout->network_line_height, 12);
  EXPECT_TRUE(layout->activityLines().empty());
  EXPECT_EQ(layout->getHighestLine(), 1);
  ASSERT_EQ(layout->startNodeDates().size(), 1u);
  EXPECT_EQ(layout->getStartNodeDate("A1").alignment, NodeDateAlignment::Top);
  EXPECT_EQ(layout->getFinishNodeDate("A3").alignment, NodeDateAlignment::Bottom);
  EXPECT_TRUE(layout->getFinishNodeDate("A3").shown);
  EXPECT_TRUE(layout->network_labels_visible);
  EXPECT_TRUE(layout->network_outlines_visible);
  EXPECT_FALSE(layout->network_backgrounds_visible);
  // Without code options the flags keep the layout's values.
  const auto plain = network("");
  EXPECT_FALSE(plain->network_outlines_visible);
}

// A negative height is replaced by 40 and the warning quotes the value from the file. The second
// value is the smallest 32-bit integer, so the check covers the end of the range as well as -1.
TEST_F(LayoutElement, ANegativeNetworkLineHeightIsRepairedToTheLayoutsOwn) {
  LogCapture log;
  EXPECT_EQ(network("network_line_height=\"-1\"")->network_line_height, 40);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Repairing network line height -1 of layout 'N' to 40"));
  EXPECT_EQ(network("network_line_height=\"-2147483648\"")->network_line_height, 40);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Repairing network line height -2147483648 of layout 'N' to 40"));
  // No height is the least one: lines as high as their contents.
  log.clear();
  EXPECT_EQ(network("network_line_height=\"0\"")->network_line_height, 0);
  // The repair warnings from above were cleared first, as they would match here. Other warnings
  // may be logged; only one about the line height fails the test.
  for (const std::string& text : log.texts(LogLevel::warning)) {
    EXPECT_EQ(text.find("network line height"), std::string::npos) << text;
  }
}

// ---- Active filters ----

class ActiveFiltersList : public ::testing::Test {
protected:
  // Calls the list reader directly, without a layout or project around it. The lookup passed in
  // knows a single filter and answers null for other uuids, which is how the tests produce filters
  // that cannot be resolved.
  std::vector<ActiveFilter> read(const std::string& xml, FileFormatVersion version = {5, 7}) {
    document.Clear();
    EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    return load_active_filters(*document.RootElement(), version, nullptr,
                               [this](const boost::uuids::uuid& uuid) -> const Filter* {
                                 return uuid == known.getUuid() ? &known : nullptr;
                               });
  }
  // The uuid is taken from the filter itself, so the XML that a test builds from it is sure to
  // match the lookup in read().
  std::string known_uuid() const { return cached_uuid_to_string(known.getUuid()); }

  Filter known{"Known"};
  tinyxml2::XMLDocument document;
};

// The unknown element "other" between the actions is passed over without disturbing their order.
// The background "none" is no colour and reads as opaque black. The second highlight cell has a
// column that is no key, so it is dropped while the action keeps its first cell.
TEST_F(ActiveFiltersList, ReadsTheThreeActionsInOrder) {
  const std::string uuid = known_uuid();
  const auto filters =
      read("<active_filters><visibility filter_uuid=\"" + uuid + "\" operator=\"union\"/><other/>"
           "<highlight_row filter_uuid=\"" + uuid +
           "\" foreground_color=\"rgb(255, 0, 0)\" background_color=\"none\"/>"
           "<highlight_cells filter_uuid=\"" + uuid +
           "\"><highlight_cell column=\"Activity:Id\" foreground_color=\"rgb(0, 0, 255)\" background_color=\"rgb(0, 255, 0)\"/>"
           "<highlight_cell column=\"Not A Key\"/></highlight_cells></active_filters>");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].mode, FilterAction(FilterVisibility{FilterSetOperator::Union}));
  EXPECT_EQ(filters[1].mode, FilterAction(HighlightRow{Color{1.0f, 0.0f, 0.0f, 1.0f}, opaque_black}));
  const auto& cells = std::get<HighlightCells>(filters[2].mode).cells;
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].column, ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}});
  for (const ActiveFilter& filter : filters) {
    // Compares addresses: the entry points at the very filter that the lookup returned, not at a
    // copy.
    EXPECT_EQ(filter.filter, &known);
  }
}

// Operators are matched exactly, so "Union" with a capital is unknown; it is logged and falls back
// to Intersection, and the filter itself stays in the list.
TEST_F(ActiveFiltersList, OperatorsAndUnresolvedFilters) {
  const std::string uuid = known_uuid();
  const struct {
    std::string operator_text;
    FilterSetOperator op;
    bool logged;
  } cases[] = {{"intersection", FilterSetOperator::Intersection, false},
               {"difference", FilterSetOperator::Difference, false},
               {"Union", FilterSetOperator::Intersection, true}};
  for (const auto& c : cases) {
    // A new capture for each row, so that the message expected for one operator is not looked for
    // among those of another.
    LogCapture log;
    const auto filters = read("<l><visibility filter_uuid=\"" + uuid + "\" operator=\"" + c.operator_text + "\"/></l>");
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].mode, FilterAction(FilterVisibility{c.op}));
    EXPECT_EQ(log.contains(LogLevel::error, "unknown filter set operator: " + c.operator_text), c.logged);
  }
  LogCapture log;
  EXPECT_TRUE(read("<l><visibility filter_uuid=\"ffffffff-0000-0000-0000-000000000000\" operator=\"union\"/>"
                   "<highlight_cells/></l>")
                  .empty());
  // One element names a uuid that the lookup does not know and the other has no uuid at all, and
  // each is dropped with the same message. Comparing the full list also proves that no further
  // error is logged.
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Could not find filter for active filter. Dropping.",
                                      "Could not find filter for active filter. Dropping."}));
}

// The version decides how a cell's column is read. "Description" is a column name and gives one
// cell at 5.6 but none at 5.7, while the Variance key gives none at 5.6 and one at 5.7. A column
// that cannot be read costs only its cell: at(0) would throw if the active filter were dropped
// too.
TEST_F(ActiveFiltersList, OlderFilesNameCellColumnsByName) {
  const std::string xml = "<l><highlight_cells filter_uuid=\"" + known_uuid() +
                          "\"><highlight_cell column=\"Description\"/></highlight_cells></l>";
  EXPECT_EQ(std::get<HighlightCells>(read(xml, {5, 6}).at(0).mode).cells.size(), 1u);
  EXPECT_EQ(std::get<HighlightCells>(read(xml, {5, 7}).at(0).mode).cells.size(), 0u);
  const std::string key = "<l><highlight_cells filter_uuid=\"" + known_uuid() +
                          "\"><highlight_cell column=\"Variance:BaselineStorepoint:Activity:Id\"/>"
                          "</highlight_cells></l>";
  EXPECT_EQ(std::get<HighlightCells>(read(key, {5, 6}).at(0).mode).cells.size(), 0u);
  EXPECT_EQ(std::get<HighlightCells>(read(key, {5, 7}).at(0).mode).cells.size(), 1u);
}

} // namespace
} // namespace tvx

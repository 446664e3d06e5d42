// The layouts section of project files: Gantt and network layouts saved and
// opened again unchanged, and the reader's rules for hand-written elements.

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/project/project.hpp"

#include "layout_comparison.hpp"
#include "tqd_test_files.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::LogCapture;

// Gathers the chunks the writer hands to the callback into one string. A write error is reported
// as a non-fatal expectation failure, so the caller still gets whatever bytes had arrived.
std::string saved(const Project& project) {
  std::string bytes;
  const std::error_code error = write_project_file(project, false, [&bytes](std::string_view chunk) {
    bytes.append(chunk);
    return std::error_code();
  });
  EXPECT_FALSE(error) << error.message();
  return bytes;
}

// The same bytes; otherwise where they part.
void expect_same_bytes(const std::string& a, const std::string& b) {
  // The four-iterator form stops at the end of the shorter string, so strings of different length
  // are compared without reading past either one. When one is a prefix of the other, its excerpt
  // in the message is empty.
  const auto difference = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  EXPECT_TRUE(a == b) << "from byte " << (difference.first - a.begin()) << ": \""
                      << std::string(difference.first, a.end()).substr(0, 200) << "\" became \""
                      << std::string(difference.second, b.end()).substr(0, 200) << "\"";
}

std::unique_ptr<Project> reloaded(const std::string& bytes) { return load_tarvena_project_from_data(bytes, {}); }

// In these colours each channel is a whole number of 255ths: 0.8 is 204, 0.6 is 153, 0.4 is 102
// and 0.2 is 51. They therefore survive a text form with whole channels from 0 to 255; a channel
// of 0.75 would not.
const Color layout_red{0.8f, 0.2f, 0.0f, 1.0f};
const Color layout_blue{0.0f, 0.2f, 0.6f, 1.0f};
const Color layout_grey{0.4f, 0.4f, 0.4f, 0.6f};

using testing::uuid_of;

// A project with two storepoints, an activity code and three layouts that
// differ from the defaults in every setting the file keeps.
struct LayoutsProject {
  // Has to stay the first member: members are initialised in declaration order, and the
  // initialiser of planned calls through this pointer.
  std::unique_ptr<Project> project = std::make_unique<Project>();
  Storepoint* planned = project->createStorepoint("Planned", true);
  Storepoint* update = nullptr;
  // The three layout pointers do not own anything. Each is null until its build method stores what
  // addLayout returns, and is valid only as long as project lives.
  GanttLayout* gantt = nullptr;
  GanttLayout* plain = nullptr;
  NetworkLayout* network = nullptr;

  // The order of steps matters. Filters, activities, the activity code and both storepoints must
  // exist before the build methods, which index filters 0 to 2 and activities 0 to 2 and point at
  // the storepoints. The order of the build calls is also the order in project->layouts(), which
  // the round-trip test relies on.
  LayoutsProject() {
    project->addDefaultFilters();
    for (const char* id : {"A1", "A2", "A3"}) {
      planned->createActivity(Activity(id, planned));
    }
    // buildGantt uses the same UUID for a column and for a roll-up path, so both refer to a code
    // the project really has.
    planned->addActivityCode(ActivityCode("Area", uuid_of("0a0a0a0a-0000-0000-0000-00000000000a")));
    update = project->createStorepoint("Update", true);
    // Storepoints made in the same instant would be told apart on reading.
    planned->setCreationTime(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1)));
    update->setCreationTime(boost::posix_time::ptime(boost::gregorian::date(2024, 2, 1)));
    buildGantt();
    buildPlain();
    buildNetwork();
  }

  void buildGantt() {
    auto layout = std::make_unique<GanttLayout>(uuid_of("11111111-1111-1111-1111-111111111111"), "Main");
    layout->setStorepoint(planned);
    // The layout is set to planned, the older storepoint, so tracking the newest one has to be
    // off; otherwise the two settings would ask for different storepoints.
    layout->setTrackNewest(false);
    layout->setBaseline(update);
    layout->setWorkRemaining(true);
    layout->setShowOnlyCritical(true);
    layout->setCriticalityMethod(CriticalityMethod::PathFloat);
    layout->setCriticalColor(layout_red);
    layout->setNearCriticalColor(layout_blue);
    // The two thresholds differ, 3 and 9, so a reader that swapped them would not give back an
    // equal layout.
    layout->setCriticalThreshold(3);
    layout->setNearCriticalThreshold(9);
    layout->setEnableNearCritical(true);
    layout->setBlendBetweenCritical(true);
    DateFormat format;
    format.setOrder(DateFormat::Order::YMD);
    format.setMilitary(true);
    format.setDateSeparator("-");
    format.setTimeSeparator(".");
    format.setFullYear(true);
    format.setMonthFormat(DateFormat::MonthFormat::Abbreviated);
    layout->setDateFormat(format);
    layout->setCurrency(CurrencyOptions{"EUR ", 0, 3, " ", ","});
    GanttColumns columns;
    // One column for each of five kinds of content: a plain activity value, a value from another
    // storepoint, a variance, an activity code and a blank. The line break in the second heading
    // is a hard case for XML, where a raw break inside an attribute value is normalised to a
    // space.
    columns.setColumns({
        Column{ActivityDataTag{ActivityDataTarget::Id}, "Id", 60},
        Column{AlternativeStorepointActivityDataTag{ActivityDataTag{ActivityDataTarget::Description}, false},
               "Baseline\nDescription", 200},
        Column{Variance{ActivityDataTag{ActivityDataTarget::OriginalDuration}, VarianceStorepoint::AboveComparison},
               "Variance", 70},
        Column{ActivityDataTag{CodeAssignmentTag{uuid_of("0a0a0a0a-0000-0000-0000-00000000000a")}}, "Area", 90},
        Column{Blank{}, "", 10},
    });
    columns.background_color = layout_grey;
    columns.font_color = layout_red;
    columns.nest_padding = 9;
    columns.vertical_align = VAlign::Bottom;
    columns.horizontal_align = HAlign::Right;
    layout->setColumns(columns);
    layout->setSortColumns({SortColumn{ActivityDataTag{ActivityDataTarget::Description}, 1},
                            SortColumn{Variance{ActivityDataTag{ActivityDataTarget::Id},
                                                VarianceStorepoint::BaselineStorepoint},
                                       0},
                            SortColumn{Blank{}, 0}});
    // The quotation marks in the second name would end a double-quoted attribute value early if
    // they were written unescaped.
    layout->setComparisons({Comparison{planned->getUuid(), layout_red, "Planned list"},
                            Comparison{update->getUuid(), layout_blue, "Update \"list\""}});
    layout->setMatchBy(1);
    const auto& filters = project->filters();
    // The first filter is used twice, with different actions, so the list must keep its order and
    // its repeats and cannot be keyed by filter. The entries hold plain pointers to filters the
    // project owns.
    layout->setActiveFilters(
        {ActiveFilter{filters.at(0).get(), FilterVisibility{FilterSetOperator::Union}},
         ActiveFilter{filters.at(1).get(), HighlightRow{layout_red, layout_blue}},
         ActiveFilter{filters.at(2).get(),
                      HighlightCells{{HighlightCell{ActivityDataTag{ActivityDataTarget::Id}, layout_red, layout_grey},
                                      HighlightCell{Blank{}, layout_blue, layout_red}}}},
         ActiveFilter{filters.at(0).get(), FilterVisibility{FilterSetOperator::Difference}}});
    const ActivityDataTag area{CodeAssignmentTag{uuid_of("0a0a0a0a-0000-0000-0000-00000000000a")}};
    // Two paths: the first pairs an entry with a code value, whose name holds a comma and
    // quotation marks, with an entry that has no value at all; the second path is empty. An empty
    // path must come back as a path, not vanish from the list.
    layout->setRolledUpGroups(
        {{GroupPathEntry{IndirectData{ActivityCodeValue("North, \"upper\"", uuid_of("0c0c0c0c-0000-0000-0000-00000000000c"))},
                         area},
          GroupPathEntry{std::nullopt, ActivityDataTag{ActivityDataTarget::Description}}},
         {}});
    // row_formatting can hold different types. This layout stores a ComparisonBackground and
    // buildPlain an integer, so the round trip covers both.
    layout->row_formatting = ComparisonBackground{0.75f};
    layout->auto_row_sizing = true;
    layout->custom_row_size = 33;
    layout->group_summary_cells = 2;
    layout->group_headings = 1;
    layout->row_font = Font("Liberation Sans", 11, FontFamily::Roman, FontWeight::Bold, FontStyle::Italic, true);
    layout->row_foreground = layout_blue;
    layout->row_background = layout_grey;
    layout->row_grid_lines_color = layout_red;
    // This is a copy, so the edits below reach the layout only through setOptions. The single
    // option expected matches the one activity code of the project.
    std::vector<CodeOption> options = layout->codeOptions().options();
    EXPECT_EQ(options.size(), 1u);
    // A failed EXPECT_EQ does not leave the function, so this check keeps options[0] from being
    // read out of an empty vector.
    if (!options.empty()) {
      options[0].shown = true;
      options[0].color = layout_blue;
      options[0].font_color = layout_red;
      options[0].font = Font("Serif", 12, FontFamily::Modern, FontWeight::Light, FontStyle::Slant, false);
      layout->codeOptions().setOptions(options);
    }
    // The object handed over is the GanttLayout made above, so the downcast of the returned
    // pointer fits its real type. The local layout is null from here on.
    gantt = static_cast<GanttLayout*>(project->addLayout(std::move(layout)));
  }

  // No columns, no sort keys, tracking the newest storepoint.
  void buildPlain() {
    auto layout = std::make_unique<GanttLayout>(uuid_of("22222222-2222-2222-2222-222222222222"), "Plain");
    // update has the later creation time of the two storepoints, so the one set here is also the
    // newest, which this layout tracks.
    layout->setStorepoint(update);
    GanttColumns columns;
    // Emptied explicitly, so that the round trip shows an empty list being kept rather than filled
    // in with defaults.
    columns.setColumns({});
    layout->setColumns(columns);
    layout->setSortColumns({});
    layout->row_formatting = std::int32_t{1};
    plain = static_cast<GanttLayout*>(project->addLayout(std::move(layout)));
  }

  void buildNetwork() {
    auto layout = std::make_unique<NetworkLayout>(uuid_of("33333333-3333-3333-3333-333333333333"), "Net");
    layout->setStorepoint(planned);
    layout->setTrackNewest(false);
    layout->network_line_height = 55;
    layout->network_labels_visible = false;
    layout->network_outlines_visible = true;
    layout->network_backgrounds_visible = true;
    NetworkLayout::LineMap lines;
    // The lines are positive, zero and negative, so a reader that dropped a zero or a sign would
    // be noticed.
    lines[planned->activities()[0]->getUuid()] = 4;
    lines[planned->activities()[1]->getUuid()] = 0;
    lines[planned->activities()[2]->getUuid()] = -2;
    lines[uuid_of("44444444-4444-4444-4444-444444444444")] = 7; // an activity deleted since
    layout->replaceActivityLines(lines);
    // The node dates are keyed by activity id, not by UUID as the lines are. Two go to start nodes
    // and one to a finish node, each with its own alignment and colour.
    layout->setStartNodeDate("A1", NodeDateOptions{true, NodeDateAlignment::Right,
                                                   Font("Mono", 7, FontFamily::Script, FontWeight::Heavy,
                                                        FontStyle::Normal, false),
                                                   layout_red});
    layout->setStartNodeDate("A2", NodeDateOptions{true, NodeDateAlignment::Bottom, Font(), layout_blue});
    layout->setFinishNodeDate("A3", NodeDateOptions{true, NodeDateAlignment::Left, Font(), layout_grey});
    // One quick filter is built from the project's second filter under a new name, the other from
    // a name alone. Neither is added to the project's own filters here.
    layout->addQuickFilter(Filter("Quick", *project->filters().at(1)), FilterVisibility{FilterSetOperator::Difference});
    layout->addQuickFilter(Filter("Bare"), HighlightRow{layout_grey, layout_red});
    network = static_cast<NetworkLayout*>(project->addLayout(std::move(layout)));
  }
};

// The two kinds of check complement each other. Comparing layouts finds a setting that is lost on
// the way, which the byte comparison would miss if the writer never wrote it; comparing bytes
// finds differences in anything written, including what the layout comparison does not look at.
TEST(LayoutsFile, SavedLayoutsReopenEqualAndSaveAgainByteIdentical) {
  LayoutsProject original;
  const std::string first = saved(*original.project);
  const auto project = reloaded(first);
  ASSERT_EQ(project->layouts().size(), 3u);
  auto* gantt = dynamic_cast<GanttLayout*>(project->layouts()[0].get());
  auto* plain = dynamic_cast<GanttLayout*>(project->layouts()[1].get());
  auto* network = dynamic_cast<NetworkLayout*>(project->layouts()[2].get());
  // dynamic_cast gives null for a layout of the other kind, so this stops the test before a null
  // pointer is dereferenced below.
  ASSERT_TRUE(gantt && plain && network);
  testing::expect_same_gantt(*original.gantt, *gantt);
  testing::expect_same_gantt(*original.plain, *plain);
  testing::expect_same_network(*original.network, *network);
  // Equality with the original would also hold if both sides had the same non-empty list; these
  // two lines make sure the lists really are empty.
  EXPECT_TRUE(plain->columns().columns().empty());
  EXPECT_TRUE(plain->sortColumns().empty());
  expect_same_bytes(first, saved(*project));
}

TEST(LayoutsFile, ProjectWithoutLayoutsWritesAnEmptySection) {
  Project project;
  project.createStorepoint("Planned", true);
  const std::string bytes = saved(project);
  // The section is written as an empty element rather than left out.
  EXPECT_NE(bytes.find("<layouts/>"), std::string::npos);
  EXPECT_TRUE(reloaded(bytes)->layouts().empty());
}

TEST(LayoutsFile, LayoutWithoutStorepointIsSavedWithTheCurrentOne) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Planned", true);
  // The layout is added without a call to setStorepoint. After reopening it points at the
  // project's only storepoint, while the baseline, also not set, stays null.
  project.addLayout(std::make_unique<NetworkLayout>(uuid_of("33333333-3333-3333-3333-333333333333"), "Net"));
  const auto reread = reloaded(saved(project));
  ASSERT_EQ(reread->layouts().size(), 1u);
  ASSERT_NE(reread->layouts()[0]->getStorepoint(), nullptr);
  // Compared by UUID because the reopened project has storepoint objects of its own, so the
  // pointers differ.
  EXPECT_EQ(reread->layouts()[0]->getStorepoint()->getUuid(), storepoint->getUuid());
  EXPECT_EQ(reread->layouts()[0]->getBaseline(), nullptr);
}

// ---- Reading hand-written files ----

constexpr std::string_view storepoint_uuid = "5a5a5a5a-0000-0000-0000-000000000001";

// Puts the given section behind settings and one storepoint whose UUID the element helpers below
// name as active. The version goes both into the project XML and into the file around it, so the
// two agree.
std::string file_with_layouts(std::string_view layouts, std::string_view version = "5.7") {
  const std::string storepoints = "<storepoints><storepoint name=\"S\" uuid=\"" + std::string(storepoint_uuid) +
                                  "\" start=\"20240101T000000\" data_date=\"20240102T000000\">"
                                  "<activities><activity id=\"A1\" uuid=\"6b6b6b6b-0000-0000-0000-000000000001\"/>"
                                  "</activities></storepoint></storepoints>";
  return testing::tqd_file(testing::project_xml("<settings/>" + storepoints + std::string(layouts), version), false,
                           version);
}

// The attributes are pasted unchanged into the opening tag. They must be well-formed and must not
// repeat name, uuid or active_storepoint, since XML forbids the same attribute twice in one tag.
std::string gantt_element(std::string_view attributes, std::string_view children = "") {
  return "<gantt_layout name=\"G\" uuid=\"77777777-0000-0000-0000-000000000001\" active_storepoint=\"" +
         std::string(storepoint_uuid) + "\" " + std::string(attributes) + ">" + std::string(children) +
         "</gantt_layout>";
}

std::string network_element(std::string_view attributes, std::string_view children = "") {
  return "<network_layout name=\"N\" uuid=\"77777777-0000-0000-0000-000000000002\" active_storepoint=\"" +
         std::string(storepoint_uuid) + "\" " + std::string(attributes) + ">" + std::string(children) +
         "</network_layout>";
}

// An empty list makes at(0) throw, and a layout of another kind makes the reference cast throw
// std::bad_cast, so the test fails instead of going on with a wrong object. The reference is valid
// only while the project lives.
GanttLayout& only_gantt(const Project& project) {
  EXPECT_EQ(project.layouts().size(), 1u);
  return dynamic_cast<GanttLayout&>(*project.layouts().at(0));
}

NetworkLayout& only_network(const Project& project) {
  EXPECT_EQ(project.layouts().size(), 1u);
  return dynamic_cast<NetworkLayout&>(*project.layouts().at(0));
}

TEST(LayoutsSectionReader, ReportsProgressPerChildAndSkipsOtherElements) {
  std::vector<std::pair<double, std::string>> reports;
  const auto project = load_tarvena_project_from_data(
      file_with_layouts("<layouts>" + gantt_element("") + "<other/>" +
                        "<gantt_layout name=\"H\" uuid=\"77777777-0000-0000-0000-000000000003\"/></layouts>"),
      [&reports](double fraction, std::string_view text) {
        // Messages with another beginning are ignored. The text is copied because the view need
        // not stay valid after the callback returns.
        if (text.starts_with("Loading Layout (")) {
          reports.emplace_back(fraction, std::string(text));
        }
      });
  ASSERT_EQ(project->layouts().size(), 2u);
  EXPECT_EQ(project->layouts()[1]->getName(), "H");
  // Three reports for two layouts: the unknown element is counted in the total and gets a report
  // too, so "2 of 3" belongs to it.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[1].second, "Loading Layout (2 of 3)");
  EXPECT_LT(reports[0].first, reports[1].first);
  EXPECT_LT(reports[1].first, reports[2].first);
}

TEST(LayoutsSectionReader, SecondLayoutOfTheSameNameIsDropped) {
  const auto project = load_tarvena_project_from_data(
      file_with_layouts("<layouts>" + gantt_element("") +
                        "<gantt_layout name=\"G\" uuid=\"77777777-0000-0000-0000-000000000009\"/></layouts>"),
      {});
  ASSERT_EQ(project->layouts().size(), 1u);
  // The first one in the file wins. The two UUIDs differ, so it is the name alone that makes the
  // second a duplicate.
  EXPECT_EQ(project->layouts()[0]->getUuid(), uuid_of("77777777-0000-0000-0000-000000000001"));
}

// Neither damaged reference fails the load: "1234" is too short for a UUID and becomes nil, while
// "ff" matches no storepoint, is logged as an error and falls back to the newest, here the only
// one.
TEST(LayoutsSectionReader, ShortUuidGivesTheNilUuidAndUnknownStorepointTheNewest) {
  LogCapture log;
  const auto project = load_tarvena_project_from_data(
      file_with_layouts("<layouts><network_layout name=\"N\" uuid=\"1234\" active_storepoint=\"ff\"/></layouts>"),
      {});
  NetworkLayout& layout = only_network(*project);
  EXPECT_TRUE(layout.getUuid().is_nil());
  ASSERT_NE(layout.getStorepoint(), nullptr);
  EXPECT_EQ(cached_uuid_to_string(layout.getStorepoint()->getUuid()), storepoint_uuid);
  EXPECT_TRUE(log.contains(LogLevel::error, "Active storepoint not found"));
}

TEST(LayoutsSectionReader, TrackNewestIsOffOnlyForAnotherText) {
  const struct {
    std::string attribute;
    // A missing attribute leaves tracking on, and so does exactly "true". The comparison is
    // case-sensitive, so "TRUE" switches tracking off just as "false" does.
    bool tracking;
  } cases[] = {{"", true}, {"track_newest=\"true\"", true}, {"track_newest=\"false\"", false},
               {"track_newest=\"TRUE\"", false}};
  for (const auto& c : cases) {
    const auto project = load_tarvena_project_from_data(file_with_layouts("<layouts>" + gantt_element(c.attribute) +
                                                                          "</layouts>"),
                                                        {});
    EXPECT_EQ(only_gantt(*project).isTrackingNewest(), c.tracking) << c.attribute;
  }
}

// The element itself is well-formed; the version 0.24 is what keeps it from being read. The load
// still returns a project and reports the skipped section in the log.
TEST(LayoutsSectionReader, FilesBefore025DoNotReadLayouts) {
  LogCapture log;
  const auto project = load_tarvena_project_from_data(
      testing::tqd_file(testing::project_xml("<settings/><layouts>" + gantt_element("") + "</layouts>", "0.24"),
                        false, "0.24"),
      {});
  EXPECT_TRUE(project->layouts().empty());
  EXPECT_TRUE(log.contains(LogLevel::error, "<layouts> not loaded"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Some sections failed to load"));
}

TEST(LayoutsSectionReader, DamagedIntegerFailsTheLoad) {
  // Four ways for an integer to be damaged: trailing text, no digits, a fraction and an empty
  // value. Unlike a short UUID or an unknown storepoint, these are not replaced by a fallback but
  // end the whole load.
  for (const std::string& layout :
       {gantt_element("auto_row_sizing=\"true\" custom_row_size=\"12px\""),
        gantt_element("critical_color=\"rgb(1, 2, 3)\" critical_threshold=\"x\""),
        gantt_element("near_critical_threshold=\"1.5\""), network_element("network_line_height=\"\"")}) {
    EXPECT_THROW(load_tarvena_project_from_data(file_with_layouts("<layouts>" + layout + "</layouts>"), {}),
                 deserialization_user_error)
        << layout;
  }
}

} // namespace
} // namespace tvx

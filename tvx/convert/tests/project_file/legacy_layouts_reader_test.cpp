// Layouts of files before 5.1: each "layout" element becomes a Gantt layout
// and perhaps a network layout, and its scheduling options move onto the
// storepoints; rolled-up groups come from a tree of code values.

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/project_file/rolled_up_values.hpp"
#include "tvx/core/project/project.hpp"

#include "tqd_test_files.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::LogCapture;

// The fixture gives this storepoint the earlier creation time and data date and the next one the
// later of both. "Newest" therefore means the second by either measure.
constexpr std::string_view older = "5a5a5a5a-0000-0000-0000-000000000001";
constexpr std::string_view newer = "5a5a5a5a-0000-0000-0000-000000000002";
// This uuid is shared by every element that legacy_layout() builds, so a test can tell whether a
// layout kept the uuid from the file or was given another.
constexpr std::string_view layout_uuid = "77777777-0000-0000-0000-000000000001";

using testing::uuid_of;

// Two storepoints, "Planned" (older, four activities) and "Update".
std::unique_ptr<Project> load_layouts(const std::string& layouts) {
  // Ids run A1 to A4 and the uuids end in the same digit. The digit completes a fixed 35-character
  // prefix, so the loop can't go past 9 without making the uuid too long.
  std::string activities = "<activities>";
  for (int i = 1; i <= 4; ++i) {
    activities += "<activity id=\"A" + std::to_string(i) + "\" uuid=\"6b6b6b6b-0000-0000-0000-00000000000" +
                  std::to_string(i) + "\"/>";
  }
  activities += "</activities>";
  // "Update" has no activities, so network lines that name A1 to A4 can be resolved on "Planned"
  // alone. A test that needs a network layout from its lines must therefore show the older
  // storepoint.
  const std::string storepoints =
      "<storepoints><storepoint name=\"Planned\" uuid=\"" + std::string(older) +
      "\" creation_time=\"20240101T000000\" start=\"20240101T000000\" data_date=\"20240102T000000\">" + activities +
      "</storepoint><storepoint name=\"Update\" uuid=\"" + std::string(newer) +
      "\" creation_time=\"20240201T000000\" start=\"20240101T000000\" data_date=\"20240202T000000\"/></storepoints>";
  // The version is passed both to the project XML and to the file around it. The two must agree
  // and stay below 5.1, or the tests would no longer exercise the older layout elements. The false
  // asks for an uncompressed file.
  return load_tarvena_project_from_data(
      testing::tqd_file(testing::project_xml("<settings/>" + storepoints + "<layouts>" + layouts + "</layouts>", "5.0"),
                        false, "5.0"),
      {});
}

// A layout element showing the older storepoint, not tracking the newest.
std::string legacy_layout(const std::string& name, const std::string& attributes = "", const std::string& children = "") {
  // The uuid is the same on every call, so two of these in one file repeat it. Since track_newest
  // is already written here, callers must not pass it in the attributes, which would give the
  // element the same attribute twice. Tests that want another value write their element by hand.
  return "<layout name=\"" + name + "\" uuid=\"" + std::string(layout_uuid) + "\" track_newest=\"false\" " +
         attributes + "><comparisons><comparison uuid=\"" + std::string(older) +
         "\" active=\"true\" color=\"rgb(0, 0, 255)\"/></comparisons>" + children + "</layout>";
}

std::string lines(const std::vector<int>& values) {
  std::string text = "<network_lines>";
  for (std::size_t i = 0; i < values.size(); ++i) {
    text += "<network_activity id=\"A" + std::to_string(i + 1) + "\" line=\"" + std::to_string(values[i]) + "\"/>";
  }
  return text + "</network_lines>";
}

// Names come back in the project's own order, so comparing them also checks that a Gantt layout
// stands before the network layout made from the same element.
std::vector<std::string> layout_names(const Project& project) {
  std::vector<std::string> names;
  for (const auto& entry : project.layouts()) {
    names.push_back(entry->getName());
  }
  return names;
}

TEST(LegacyLayouts, NetworkLayoutIsKeptOnlyWhenUsed) {
  const struct {
    std::string attributes;
    std::string children;
    std::vector<std::string> names;
  } cases[] = {
      {"", lines({1, 2, 3, 4}), {"Main"}},
      {"layout_style=\"bar\"", lines({1, 2, 3, 4}), {"Main"}},
      {"layout_style=\"network\"", "", {"Main", "Main (Network)"}},
      {"", lines({1, 1, 2, 3}), {"Main", "Main (Network)"}},
      {"", "<loose_texts><loose_text line=\"2\" date=\"Tue, 02 Jan 2024 08:00:00\" text=\"Note\" "
           "color=\"rgb(0, 0, 0)\"/></loose_texts>",
       {"Main", "Main (Network)"}},
  };
  for (const auto& c : cases) {
    const auto project = load_layouts(legacy_layout("Main", c.attributes, c.children));
    // The attributes and children are printed on failure because the cases have no names of their
    // own.
    EXPECT_EQ(layout_names(*project), c.names) << c.attributes << c.children;
  }
}

TEST(LegacyLayouts, ActiveComparisonGivesTheStorepointAndComparisons) {
  const auto project = load_layouts(legacy_layout("Main", "", lines({1, 1, 1, 1})));
  // This has to stop the test, since the next two lines index both layouts.
  ASSERT_EQ(project->layouts().size(), 2u);
  // A cast to a reference throws std::bad_cast on the wrong type, so these two lines also check
  // which kind of layout comes first.
  const auto& gantt = dynamic_cast<const GanttLayout&>(*project->layouts()[0]);
  const auto& network = dynamic_cast<const NetworkLayout&>(*project->layouts()[1]);
  EXPECT_EQ(gantt.getUuid(), uuid_of(layout_uuid));
  // One element yields two layouts but carries one uuid. The Gantt layout keeps it and the network
  // layout has to get a different one.
  EXPECT_NE(network.getUuid(), uuid_of(layout_uuid));
  EXPECT_EQ(cached_uuid_to_string(gantt.getStorepoint()->getUuid()), older);
  EXPECT_EQ(cached_uuid_to_string(network.getStorepoint()->getUuid()), older);
  EXPECT_FALSE(gantt.isTrackingNewest());
  ASSERT_EQ(gantt.comparisons().size(), 1u);
  // Colour channels are scaled from 0..255 to 0..1, so 255 becomes 1.0. The text has no alpha, and
  // the colour comes out opaque.
  EXPECT_EQ(gantt.comparisons()[0].color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  // Entries are counted per activity, not per line: four activities on one line still give four.
  EXPECT_EQ(network.activityLines().size(), 4u);
  // The baseline is the storepoint named "Planned".
  EXPECT_EQ(cached_uuid_to_string(gantt.getBaseline()->getUuid()), older);
}

TEST(LegacyLayouts, TrackingTheNewestOverridesTheActiveStorepoint) {
  // The capture has to exist before the load, because the message is logged while the layouts are
  // being read.
  LogCapture log;
  // Leaving out track_newest turns tracking on, which is why legacy_layout() can't be used here.
  // The active flag is in capitals, and the mismatch reported below depends on its being read as
  // true.
  const std::string element = "<layout name=\"Main\" uuid=\"" + std::string(layout_uuid) +
                              "\"><comparisons><comparison uuid=\"" + std::string(older) +
                              "\" active=\"TRUE\"/></comparisons></layout>";
  const auto project = load_layouts(element);
  const Layout& gantt = *project->layouts().at(0);
  EXPECT_TRUE(gantt.isTrackingNewest());
  // The active comparison points at the older storepoint, yet the layout ends up on the newer one.
  // The conflict is logged and doesn't fail the load.
  EXPECT_EQ(cached_uuid_to_string(gantt.getStorepoint()->getUuid()), newer);
  EXPECT_TRUE(log.contains(LogLevel::error,
                           "Track Newest is on but active storepoint is not the same as newest storepoint."));
}

TEST(LegacyLayouts, MissingActiveStorepointSwitchesToTheNewest) {
  LogCapture log;
  // The comparison has no active attribute, so nothing says which storepoint to show. Although
  // tracking is off, the newest is used as the fallback and an error is logged.
  const auto project = load_layouts("<layout name=\"Main\" track_newest=\"false\"><comparisons><comparison uuid=\"" +
                                    std::string(older) + "\"/></comparisons></layout>");
  const Layout& gantt = *project->layouts().at(0);
  EXPECT_EQ(cached_uuid_to_string(gantt.getStorepoint()->getUuid()), newer);
  EXPECT_TRUE(log.contains(LogLevel::error, "Active storepoint not found"));
  // A layout without a comparison compares its storepoint.
  ASSERT_EQ(dynamic_cast<const GanttLayout&>(gantt).comparisons().size(), 1u);
}

// File order decides: the first layout keeps the uuid and the later one gets the new one.
TEST(LegacyLayouts, RepeatedUuidGetsAFreshOne) {
  const auto project = load_layouts(legacy_layout("One") + legacy_layout("Two"));
  ASSERT_EQ(project->layouts().size(), 2u);
  EXPECT_EQ(project->layouts()[0]->getUuid(), uuid_of(layout_uuid));
  EXPECT_NE(project->layouts()[1]->getUuid(), uuid_of(layout_uuid));
  // The inequality above would also hold for a nil uuid, so that outcome is ruled out separately.
  EXPECT_FALSE(project->layouts()[1]->getUuid().is_nil());
}

// The first element has the network style and so makes two layouts, named "Gantt" and "Network"
// where another name would have given "Main" and "Main (Network)". The third element shows that a
// refused layout doesn't end the reading of those after it.
TEST(LegacyLayouts, DefaultNamesAreRenamed) {
  // The second layout of the same name is refused by the project.
  const auto project = load_layouts(legacy_layout("Default Layout", "layout_style=\"network\"") +
                                    "<layout name=\"Default Layout\" track_newest=\"false\"/>" +
                                    "<layout name=\"Other\" track_newest=\"false\"/>");
  EXPECT_EQ(layout_names(*project), (std::vector<std::string>{"Gantt", "Network", "Other"}));
}

// The second member of the expected column is the direction: 0 when ascending or when the file
// says nothing, 1 when sort_by_ascending is "no". The "calendar" and "wbs" keys are not carried
// over as such but become the Id and Uuid columns.
TEST(LegacyLayouts, SortBySingleKey) {
  const struct {
    std::string attributes;
    SortColumn expected;
  } cases[] = {
      {"sort_by=\"calendar\"", SortColumn{ActivityDataTag{ActivityDataTarget::Id}, 0}},
      {"sort_by=\"wbs\"", SortColumn{ActivityDataTag{ActivityDataTarget::Uuid}, 0}},
      {"sort_by=\"total_float\" sort_by_ascending=\"no\"", SortColumn{ActivityDataTag{ActivityDataTarget::TotalFloat}, 1}},
      {"sort_by=\"start\" sort_by_ascending=\"TRUE\"", SortColumn{ActivityDataTag{ActivityDataTarget::CurrentStart}, 0}},
  };
  for (const auto& c : cases) {
    const auto project = load_layouts(legacy_layout("Main", c.attributes));
    // The sort order belongs to the Gantt layout, which is first in the project, so the cast needs
    // no search for it.
    EXPECT_EQ(dynamic_cast<const GanttLayout&>(*project->layouts().at(0)).sortColumns(),
              std::vector<SortColumn>{c.expected})
        << c.attributes;
  }
}

TEST(LegacyLayouts, SchedulingOptionsMoveOntoTheStorepoints) {
  // One layout on a storepoint gives it its options, even when another is
  // active.
  {
    // The two layouts land on different storepoints. "One" shows the older through its active
    // comparison; "Two" leaves track_newest out and so goes to the newer. Each storepoint then
    // takes its options from its own layout, and the active flag on "Two" doesn't spread them to
    // "Planned".
    const auto project = load_layouts(legacy_layout("One", "progress_override=\"true\" ignore_actuals=\"true\"") +
                                      "<layout name=\"Two\" active=\"yes\" contiguous=\"false\" "
                                      "lag_calendar=\"Calendar_Days\"/>");
    const SchedulingOptions& planned = project->getStorepoint(uuid_of(older))->getOptions();
    EXPECT_EQ(planned.outOfSequenceLogic, OutOfSequenceLogic::ProgressOverride);
    // The file stores the opposite sense: ignore_actuals="true" has to arrive as useActuals false.
    EXPECT_FALSE(planned.useActuals);
    const SchedulingOptions& update = project->getStorepoint(uuid_of(newer))->getOptions();
    // Another attribute that changes form: contiguous="false" becomes the value Interruptible.
    EXPECT_EQ(update.progressContinuity, ProgressContinuity::Interruptible);
    EXPECT_EQ(update.lagCalendar, LagCalendar::CalendarDays);
  }
  // Two layouts disagreeing on one storepoint leave the project-wide options.
  {
    LogCapture log;
    // Both layouts show the older storepoint and differ in status_on_master alone. "Two" is
    // written by hand without a uuid, so the repeated-uuid case doesn't come into play.
    const auto project =
        load_layouts(legacy_layout("One", "status_on_master=\"true\"") +
                     "<layout name=\"Two\" track_newest=\"false\" status_on_master=\"false\"><comparisons>"
                     "<comparison uuid=\"" + std::string(older) + "\" active=\"true\"/></comparisons></layout>");
    // With an empty settings element the project-wide options are the defaults, so a
    // default-constructed value is the right comparison. Neither layout wins, whatever their
    // order.
    EXPECT_EQ(project->getStorepoint(uuid_of(older))->getOptions(), SchedulingOptions());
    EXPECT_TRUE(log.contains(LogLevel::warning, "2 conflicting scheduling options could not be merged into storepoint '" +
                                                    std::string(older) + "'. Dropping."));
  }
}

TEST(LegacyLayouts, AppliedFiltersBecomeProjectFiltersAndVisibilityActions) {
  // With settings="hide", a sample_set of "some" gives Intersection for "exclude" and Difference
  // for "include", while "include" without a sample_set gives Union. F1 is applied twice on
  // purpose, to show that the repeat stays in the layout's list.
  const std::string applied =
      "<applied_filters settings=\"hide\">"
      "<applied_filter sample_set=\"some\" ifs=\"exclude\"><filter name=\"F1\"/></applied_filter>"
      "<applied_filter sample_set=\"some\" ifs=\"include\"><filter name=\"F2\"/></applied_filter>"
      "<applied_filter sample_set=\"some\" ifs=\"exclude\"><filter name=\"F1\"/></applied_filter>"
      "<applied_filter ifs=\"include\"><filter name=\"F3\"/></applied_filter>"
      "</applied_filters>";
  // The network style makes the element yield a second layout, so the loop can check that both
  // receive the same four filters.
  const auto project = load_layouts(legacy_layout("Main", "layout_style=\"network\"", applied));
  ASSERT_EQ(project->layouts().size(), 2u);
  for (const auto& entry : project->layouts()) {
    const auto& active = entry->activeFilters();
    ASSERT_EQ(active.size(), 4u);
    std::vector<FilterSetOperator> operators;
    for (const ActiveFilter& filter : active) {
      // std::get throws if the mode holds another alternative, so this also checks that each
      // filter became a visibility action.
      operators.push_back(std::get<FilterVisibility>(filter.mode).op);
    }
    // The order is compared as well, since it has to follow the order of the elements in the file.
    EXPECT_EQ(operators, (std::vector<FilterSetOperator>{FilterSetOperator::Intersection, FilterSetOperator::Difference,
                                                         FilterSetOperator::Intersection, FilterSetOperator::Union}));
    // The same filter again is the project's filter added for the first.
    EXPECT_EQ(active[0].filter, active[2].filter);
    EXPECT_EQ(active[0].filter, project->getFilterByName("F1"));
    EXPECT_EQ(active[1].filter, project->getFilterByName("F2"));
  }
}

TEST(LegacyLayouts, RolledUpStatesBecomeGroupPaths) {
  const std::string code = "0a0a0a0a-0000-0000-0000-00000000000a";
  const std::string a = "0c0c0c0c-0000-0000-0000-00000000000a";
  const std::string b = "0c0c0c0c-0000-0000-0000-00000000000b";
  RolledUpValue root;
  tinyxml2::XMLDocument document;
  // The tree has two branches under the root: North, not rolled up, with a rolled-up South inside
  // it, and a second South, rolled up, directly at the top. The flag appears in both small and
  // capital letters, and both must be read.
  document.Parse(("<rolledup><rolledup code_uuid=\"" + code + "\" value_uuid=\"" + a +
                  "\" rolledup=\"false\"><rolledup code_uuid=\"" + code + "\" value_uuid=\"" + b +
                  "\" rolledup=\"TRUE\"/></rolledup><rolledup code_uuid=\"" + code + "\" value_uuid=\"" + b +
                  "\" rolledup=\"true\"/></rolledup>")
                     .c_str());
  // The outer element stands for the root itself, and its children become the root's children. The
  // empty second argument is the lookup of codes by name, not needed here because these elements
  // carry uuids.
  root.deserialize(*document.RootElement(), {});
  ASSERT_EQ(root.children().size(), 2u);
  EXPECT_FALSE(root.children()[0].isRolledUp());
  EXPECT_TRUE(root.children()[0].children().at(0).isRolledUp());

  // The storepoint has to hold the code and both values, since the uuids in the tree are resolved
  // against it.
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  ActivityCode area("Area", uuid_of(code));
  area.addValue(ActivityCodeValue("North", uuid_of(a)));
  area.addValue(ActivityCodeValue("South", uuid_of(b)));
  storepoint.addActivityCode(area);
  const ActivityDataTag tag{CodeAssignmentTag{uuid_of(code)}};
  const GroupPathEntry north{IndirectData{*area.getValue(uuid_of(a))}, tag};
  const GroupPathEntry south{IndirectData{*area.getValue(uuid_of(b))}, tag};
  // A path is made for each rolled-up node and lists the values from the top down to it. North
  // isn't rolled up, so it gives no path of its own but appears as the first step of {north,
  // south}.
  EXPECT_EQ(rolled_up_group_paths(root, &storepoint), (std::vector<GroupPath>{{north, south}, {south}}));

  // A value the storepoint lacks drops the paths through it.
  LogCapture log;
  // This storepoint has no code at all, so neither path can be resolved. The capture starts after
  // the first call, so the errors counted are from this one.
  Storepoint empty("E", BaseUnit::Days, nullptr);
  EXPECT_TRUE(rolled_up_group_paths(root, &empty).empty());
  EXPECT_FALSE(log.texts(LogLevel::error).empty());
}

TEST(RolledUpValue, OlderElementsNameCodesAndValues) {
  ActivityCode area("Area", uuid_of("0a0a0a0a-0000-0000-0000-00000000000a"));
  area.addValue(ActivityCodeValue("North", uuid_of("0c0c0c0c-0000-0000-0000-00000000000a")));
  tinyxml2::XMLDocument document;
  // Four children, one survivor. North is found. West is not a value of Area and is dropped
  // together with its child, although that child names a known value. Zone is an unknown code, and
  // the element called "other" is not part of the tree.
  document.Parse("<rolledup><rolledup code=\"Area\" value=\"North\" rolledup=\"true\"/>"
                 "<rolledup code=\"Area\" value=\"West\" rolledup=\"true\"><rolledup code=\"Area\" value=\"North\"/>"
                 "</rolledup><rolledup code=\"Zone\" value=\"North\"/><other/></rolledup>");
  LogCapture log;
  RolledUpValue root;
  // The lookup turns a code's name into the code and signals an unknown name with null, which is
  // what the "Zone" element runs into.
  root.deserialize(*document.RootElement(),
                   [&area](std::string_view name) { return name == "Area" ? &area : nullptr; });
  ASSERT_EQ(root.children().size(), 1u);
  EXPECT_EQ(root.children()[0].value(), uuid_of("0c0c0c0c-0000-0000-0000-00000000000a"));
  EXPECT_TRUE(root.children()[0].isRolledUp());
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not lookup code value within code during rolled up deserialization"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not lookup code during rolled up deserialization"));
}

TEST(RolledUpValue, RollUpQueryAndUnroll) {
  const boost::uuids::uuid nil{};
  // A path starts with the root's own entry, a pair of nil uuids, and goes down from there.
  const std::pair<boost::uuids::uuid, boost::uuids::uuid> top{nil, nil};
  const std::pair<boost::uuids::uuid, boost::uuids::uuid> a{uuid_of("0a0a0a0a-0000-0000-0000-00000000000a"),
                                                            uuid_of("0c0c0c0c-0000-0000-0000-00000000000a")};
  // Same code as the entry above with another value, so the two differ in their second uuid alone.
  const std::pair<boost::uuids::uuid, boost::uuids::uuid> b{a.first, uuid_of("0c0c0c0c-0000-0000-0000-00000000000b")};
  RolledUpValue root;
  const std::vector<std::pair<boost::uuids::uuid, boost::uuids::uuid>> path{top, a, b};
  EXPECT_TRUE(root.rollUp(path));
  // Rolling up the same path again succeeds and adds nothing, as the child counts below confirm.
  EXPECT_TRUE(root.rollUp(path));
  ASSERT_EQ(root.children().size(), 1u);
  EXPECT_EQ(root.children()[0].children().size(), 1u);
  EXPECT_TRUE(root.rolledUp(path));
  // A is in the tree merely as a step on the way to B, so it doesn't count as rolled up itself.
  EXPECT_FALSE(root.rolledUp(std::vector{top, a}));
  // B was rolled up beneath A. The same pair directly under the root is a different path.
  EXPECT_FALSE(root.rolledUp(std::vector{top, b}));
  // Unrolling B empties A, which goes too.
  EXPECT_TRUE(root.unroll(path));
  EXPECT_TRUE(root.children().empty());
  LogCapture log;
  // This path lacks the root's nil pair, so it is refused and logged, not taken as relative to the
  // root.
  EXPECT_FALSE(root.rollUp(std::vector{a}));
  EXPECT_EQ(log.texts(LogLevel::error).size(), 2u);
}

TEST(RolledUpValue, SerializedTreeReadsBack) {
  RolledUpValue root;
  const std::pair<boost::uuids::uuid, boost::uuids::uuid> top{};
  const std::pair<boost::uuids::uuid, boost::uuids::uuid> a{uuid_of("0a0a0a0a-0000-0000-0000-00000000000a"),
                                                            uuid_of("0c0c0c0c-0000-0000-0000-00000000000a")};
  // Only A is rolled up, one level down, which is the smallest tree with something to write.
  root.rollUp(std::vector{top, a});
  tinyxml2::XMLDocument document;
  // The document owns the new element, and inserting it gives the tree a parent to be written
  // under.
  tinyxml2::XMLElement* holder = document.NewElement("rolledup_states");
  document.InsertEndChild(holder);
  root.serialize(*holder);
  RolledUpValue copy;
  // serialize() adds its element below the one it is given, while deserialize() takes the element
  // itself, hence the step down to the child. No lookup is passed, so what was written must
  // identify codes without their names.
  copy.deserialize(*holder->FirstChildElement("rolledup"), {});
  EXPECT_TRUE(copy.rolledUp(std::vector{top, a}));
}

} // namespace
} // namespace tvx

// Export, then import with the XER importer: what XER carries comes back.

#include "tvx/convert/xer/xer_export.hpp"
#include "tvx/convert/xer/xer_import.hpp"

#include "xer_export_fixture.hpp"
#include "xer_file_tables.hpp"
#include "xer_fixture.hpp"
#include "xer_round_trip_comparison.hpp"

#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace tvx {
namespace {

// Gives the importer's project question the same answer for each file, without looking at the
// list, and ignores what the second callback is told. The result can be null, so callers assert on
// it before use.
std::unique_ptr<Project> import_round_trip_text(const std::string& text) {
  std::istringstream in(text, std::ios::binary);
  return import_xer(
      in,
      [](const XerProjectList&) -> XerImportChoice {
        return XerImportOptions{0, XerMultipleProjectAction::None};
      },
      [](double, std::string_view) {});
}

// The way to an imported project's storepoint as well: the tests call getStorepoint() on this
// layout to reach the state the export reads.
GanttLayout& round_trip_layout(Project& project) {
  auto* layout = dynamic_cast<GanttLayout*>(project.layouts().front().get());
  EXPECT_NE(layout, nullptr);
  return *layout;
}

// The counterpart of the fixture's exported() for a project that came from an import and brings
// its own layout.
std::string export_round_trip_text(Project& project, GanttLayout& layout, const XerExportOptions& options) {
  std::ostringstream out(std::ios::binary);
  EXPECT_TRUE(export_xer(project, layout, out, options));
  return out.str();
}

TEST(XerExportRoundTrip, HandBuiltProjectComesBack) {
  testing::ScopedFixedClock clock(boost::gregorian::date(2024, 3, 5));
  testing::XerExportProject fixture;
  // The fixture's own 0 would add a "Lump Sum" resource to the file that its storepoint does not
  // hold.
  fixture.options.costAccounts = 1;
  const std::unique_ptr<Project> back = import_round_trip_text(fixture.exported());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->storepoints().size(), 1u);
  const testing::RoundTripDifferences differences =
      testing::compare_round_trip(*fixture.storepoint, *back, *back->storepoints().front(), "Golden Project");
  // An activity without a value at a WBS level sits in a node with an empty
  // name, which comes back as the value " ".
  EXPECT_EQ(differences.items,
            (std::vector<std::string>{"activity wbs codes: A1040 [WBS Level 1=Golden Project] came back as "
                                      "[WBS Level 1=Golden Project, WBS Level 2= , WBS Level 3= ]"}));
}

TEST(XerExportRoundTrip, HostileTextStaysReadable) {
  testing::XerExportProject fixture;
  // Holds a line break, a tab, quotes, a character outside the file's code page and far more text
  // than the field takes. The part before the x's comes to 26 bytes once converted, so 94 of the
  // 10000 x's fit into 120.
  fixture.survey->setDescription("two\r\nlines\tand \"quotes\" \xF0\x9F\x98\x80 " + std::string(10000, 'x'));
  // Would read as the start of a TASK table if it stood at the start of a line with its tab
  // intact.
  fixture.foundations->setDescription("%T\tTASK");
  const auto [value, code] = fixture.storepoint->codeValueByNamesOrNew("Empty value", "");
  fixture.storepoint->assignCode(fixture.mobilise->getUuid(), code, value);
  // The cast forces a type by number; the test asks only that the resource can still be found by
  // name after the import.
  fixture.storepoint->resources().addResource(std::make_shared<Resource>(
      "Odd", static_cast<ResourceType>(7), "Hours", 8.0, BaseUnit::Days, 1, currency_t{0}, currency_t{0}));
  // Dates at the far end of the calendar: the activity has to survive, though its late start comes
  // back as no date at all.
  fixture.survey->setLateDates(make_date_period(testing::at(9999, 12, 1), testing::at(9999, 12, 31)));
  testing::LogCapture log;
  const std::string text = fixture.exported();
  const std::unique_ptr<Project> back = import_round_trip_text(text);
  ASSERT_TRUE(back);
  const Storepoint& storepoint = *back->storepoints().front();
  // A line break left in a description would split its row in two, and a tab would shift the
  // columns after it.
  EXPECT_EQ(storepoint.activityCount(), fixture.storepoint->activityCount());
  const Activity* survey = storepoint.findActivityById("A1000");
  ASSERT_NE(survey, nullptr);
  // The doubled quotes read as one again.
  EXPECT_EQ(survey->getDescription().substr(0, 28), "two  lines and \"quotes\" ? xx");
  // Cut to 120 bytes before its quotes were doubled.
  EXPECT_EQ(survey->getDescription().size(), 120u);
  EXPECT_TRUE(survey->lateStart().is_special());
  EXPECT_EQ(storepoint.findActivityById("A1010")->getDescription(), "%T TASK");
  EXPECT_TRUE(storepoint.resources().getResourceByName("Odd", true));
}

// A file of one project whose WBS rows are (wbs_id, seq_num, name, parent)
// under the project node "Main" (id 1), with one task in each listed node.
std::string wbs_file(const std::vector<std::vector<std::string>>& nodes, const std::vector<std::string>& taskNodes) {
  // The columns are wbs_id, proj_id, seq_num, proj_node_flag, wbs_name and parent_wbs_id, as in
  // the PROJWBS table below. A node {"3", "2", "Spare", "1"} thus becomes {"3", "1", "2", "N",
  // "Spare", "1"}.
  std::vector<std::vector<std::string>> wbs{{"1", "1", "0", "Y", "Main", ""}};
  for (const auto& node : nodes) {
    wbs.push_back({node[0], "1", node[1], "N", node[2], node[3]});
  }
  std::vector<std::vector<std::string>> tasks;
  for (std::size_t at = 0; at < taskNodes.size(); ++at) {
    // Tasks are numbered from 100 in the order of taskNodes, so the first is task 100 with the
    // code A100. The 40 hours match Monday to Friday at 8 hours a day.
    const std::string id = std::to_string(100 + at);
    tasks.push_back({id, "1", taskNodes[at], "5", "TT_Task", "A" + id, "Task", "40", "40", "2023-03-06 08:00",
                     "2023-03-10 16:00"});
  }
  return testing::xer_text(
      {testing::XerTable{"PROJECT", {"proj_id", "proj_short_name", "last_recalc_date", "plan_start_date"},
                         {{"1", "P1", "2023-03-03 17:00", "2023-03-06 08:00"}}},
       testing::XerTable{"CALENDAR",
                         {"clndr_id", "default_flag", "clndr_name", "clndr_type", "day_hr_cnt", "clndr_data"},
                         {{"5", "Y", "Standard", "CA_Base", "8", testing::clndr_data({2, 3, 4, 5, 6})}}},
       testing::XerTable{"PROJWBS", {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"},
                         std::move(wbs)},
       testing::XerTable{"TASK",
                         {"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "task_code", "task_name",
                          "remain_drtn_hr_cnt", "target_drtn_hr_cnt", "early_start_date", "early_end_date"},
                         std::move(tasks)}});
}

// The PROJWBS rows of an exported file as paths of names, depth first by
// seq_num from the project node.
std::vector<std::string> exported_wbs_paths(const std::string& text) {
  const testing::FileTables tables = testing::read_tables(text);
  // The lists point at rows inside tables, which therefore has to outlive the walk.
  std::map<std::string, std::vector<const testing::FileRow*>> children;
  const testing::FileRow* root = nullptr;
  for (const testing::FileRow& row : tables.at("PROJWBS")) {
    if (row["proj_node_flag"] == "Y") {
      root = &row;
    } else {
      children[row["parent_wbs_id"]].push_back(&row);
    }
  }
  std::vector<std::string> paths;
  // A lambda cannot name itself, so it is handed to itself as self. The written return type is
  // needed because the body calls it before a type could be deduced.
  const auto walk = [&](const auto& self, const testing::FileRow& row, const std::string& path) -> void {
    paths.push_back(path);
    // For a leaf this inserts an empty list. Insertion into a std::map leaves references to other
    // entries valid, so list survives the recursive calls below.
    auto& list = children[row["wbs_id"]];
    // Compared as numbers, since "10" would come before "2" as text. Rows with equal numbers keep
    // the order of the file.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto* a, const auto* b) { return std::stoi(a->at("seq_num")) < std::stoi(b->at("seq_num")); });
    for (const testing::FileRow* child : list) {
      self(self, *child, path + "/" + child->at("wbs_name"));
    }
  };
  if (root) {
    // Without a project node the result is empty, which matches none of the expected trees, as
    // each of them begins with "Main".
    walk(walk, *root, root->at("wbs_name"));
  }
  return paths;
}

// Nodes that hold no activity, nor any below them, are written in their
// place; the import of the export holds the same tree.
TEST(XerExportRoundTrip, WbsNodesWithoutActivitiesComeBack) {
  // nodes and taskNodes are the arguments of wbs_file; paths is the tree expected in the exported
  // file, in the order exported_wbs_paths walks it.
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> nodes;
    std::vector<std::string> taskNodes;
    std::vector<std::string> paths;
  };
  // Where tasks are listed as {"4", "2"}, Build is met before Design, so a tree ordered by its
  // activities would come out reversed. In the case of two siblings of one name, the task is in
  // the first and Drains below the second, and both must end up under the one Civils node.
  const std::vector<Case> cases{
      {"an empty leaf under the project node",
       {{"2", "1", "Design", "1"}, {"3", "2", "Spare", "1"}},
       {"2"},
       {"Main", "Main/Design", "Main/Spare"}},
      {"an empty node between two that hold activities",
       {{"2", "1", "Design", "1"}, {"3", "2", "Spare", "1"}, {"4", "3", "Build", "1"}},
       {"4", "2"},
       {"Main", "Main/Design", "Main/Spare", "Main/Build"}},
      {"an empty branch two levels deep, first of its siblings",
       {{"2", "1", "Empty", "1"}, {"3", "1", "Below", "2"}, {"4", "2", "Design", "1"}, {"5", "1", "Drains", "4"}},
       {"5"},
       {"Main", "Main/Empty", "Main/Empty/Below", "Main/Design", "Main/Design/Drains"}},
      {"a name under two parents, held under one only",
       {{"2", "1", "Civils", "1"}, {"3", "1", "Drains", "2"}, {"4", "2", "Roads", "1"}, {"5", "1", "Drains", "4"}},
       {"3"},
       {"Main", "Main/Civils", "Main/Civils/Drains", "Main/Roads", "Main/Roads/Drains"}},
      {"two siblings of one name are one node",
       {{"2", "1", "Civils", "1"}, {"3", "2", "Civils", "1"}, {"4", "1", "Drains", "3"}},
       {"2"},
       {"Main", "Main/Civils", "Main/Civils/Drains"}},
      {"no activity at all", {{"2", "1", "Design", "1"}}, {}, {"Main", "Main/Design"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<Project> first = import_round_trip_text(wbs_file(c.nodes, c.taskNodes));
    ASSERT_TRUE(first);
    XerExportOptions options;
    // The export names the project node after this option, so the title has to be "Main" for the
    // paths to match.
    options.projectName = first->title();
    options.shortName = "RT";
    const std::string text = export_round_trip_text(*first, round_trip_layout(*first), options);
    // Checked against paths written by hand first. Comparing the two imports alone would not show
    // a node that both of them had lost.
    EXPECT_EQ(exported_wbs_paths(text), c.paths);
    const std::unique_ptr<Project> second = import_round_trip_text(text);
    ASSERT_TRUE(second);
    EXPECT_EQ(testing::round_trip_wbs_paths(*second->storepoints().front()),
              testing::round_trip_wbs_paths(*round_trip_layout(*first).getStorepoint()));
  }
}

// Every sample imported, exported and imported again, as the first import
// left it and scheduled again: every date, duration, float, relationship
// type and activity type comes back (but the float a schedule gives a
// finished activity, which XER does not carry).
TEST(XerExportRoundTrip, EverySampleFileComesBack) {
  TVX_REQUIRE_TEST_DATA();
  for (const bool scheduled : {false, true}) {
    for (const auto& path : testing::test_data_files("xer", ".xer")) {
      SCOPED_TRACE(path.filename().string() + (scheduled ? ", scheduled" : ""));
      std::ifstream in(path, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      std::unique_ptr<Project> first = import_round_trip_text(bytes.str());
      ASSERT_TRUE(first);
      Storepoint& before = *round_trip_layout(*first).getStorepoint();
      // Schedules the imported storepoint in place, so both the export and the comparison below
      // see the new dates.
      if (scheduled) {
        schedule_cpm(before, before.getDataDate());
      }
      XerExportOptions options;
      options.projectName = first->title();
      options.shortName = "RT";
      const std::string text = export_round_trip_text(*first, round_trip_layout(*first), options);
      const std::unique_ptr<Project> second = import_round_trip_text(text);
      ASSERT_TRUE(second);
      // The last argument is false in the scheduled pass, the one in which finished activities are
      // given a float that XER does not carry.
      const testing::RoundTripDifferences differences =
          testing::compare_round_trip(before, *second, *second->storepoints().front(), options.projectName, !scheduled);
      // Compared with an empty list so that a failure prints the differences themselves.
      EXPECT_EQ(differences.items, std::vector<std::string>());
    }
  }
}

} // namespace
} // namespace tvx

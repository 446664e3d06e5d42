/*
 * Builds small RSRC, RSRCRATE and TASKRSRC tables in memory, stages them into a SQLite database,
 * runs importResources on that and checks the storepoint's resources, its assignments and the
 * logged warnings. Activities have to exist, with their uuids mapped to task ids, before the
 * import runs, since assignment rows find their activity through that map. The fixture keeps
 * storepoint and maps across runs, which lets a test import a second project on top of the first.
 * The last test works without the fixture: it imports the same rows through two staging scopes and
 * expects identical results.
 */
#include "tvx/convert/xer/resource_import.hpp"

#include "xer_fixture.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/testing/log_capture.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace tvx {
namespace {

using LogLevel::warning;
using testing::XerTable;

// Cells are text in the order of the header below. An empty string stands for a missing value: the
// import reports a blank name, short name or type as NULL.
XerTable resources(std::vector<std::vector<std::string>> rows) {
  return XerTable{"RSRC",
                  {"rsrc_id", "rsrc_seq_num", "rsrc_name", "rsrc_short_name", "def_qty_per_hr", "rsrc_type"},
                  std::move(rows)};
}

// Row order matters when a resource has several rates: the first row for its rsrc_id is the one
// expected to count.
XerTable rates(std::vector<std::vector<std::string>> rows) {
  return XerTable{"RSRCRATE", {"rsrc_rate_id", "rsrc_id", "max_qty_per_hr", "cost_per_qty"}, std::move(rows)};
}

// The remaining quantity comes before the target quantity. Tests give the two different values
// where they need to show that the allocation is taken from the target.
XerTable resource_assignments(std::vector<std::vector<std::string>> rows) {
  return XerTable{"TASKRSRC",
                  {"taskrsrc_id", "task_id", "proj_id", "rsrc_id", "remain_qty", "target_qty", "remain_qty_per_hr",
                   "target_qty_per_hr"},
                  std::move(rows)};
}

// Shared state for one test: tables go in through run(), and results are read back through
// resource(), assigned() and log.
class ResourceImport : public ::testing::Test {
protected:
  // Activities for task ids 1 to 3.
  void addActivities(Storepoint& target, std::int32_t firstTask) {
    // Makes three activities with consecutive ids, so firstTask 4 gives T4, T5 and T6. The map
    // entry is what ties an activity to the task_id of the assignment rows; without it the
    // activity gets no assignments.
    for (std::int32_t task = firstTask; task < firstTask + 3; ++task) {
      Activity* activity = target.createActivity(Activity("T" + std::to_string(task), &target));
      uuidToTaskId[activity->getUuid()] = task;
    }
  }

  // Each call stages its tables afresh and replaces the database, while storepoint and maps carry
  // over. A second call therefore sees the resources and activities of the first. Call
  // addActivities beforehand if assignments are expected.
  bool run(const std::vector<XerTable>& tables, std::int32_t project = 1) {
    database = testing::stage_xer(tables);
    return importResources(XerImportContext{storepoint, database, options, project, "", maps});
  }

  const Resource& resource(std::string_view name) const {
    const auto handle = storepoint.resources().getResourceByName(name, true);
    EXPECT_NE(handle, nullptr) << name;
    return *handle;
  }

  // "T1 Crane 2.5" for every assignment, in activity order.
  std::vector<std::string> assigned() const {
    // The allocation is printed in its shortest form, so 0 reads "0" and 123.5 reads "123.5". The
    // checks inside the loop also hold the fixed type and the accrual of whatever is listed to the
    // expected values.
    std::vector<std::string> texts;
    for (const auto& activity : storepoint.activities()) {
      for (const ResourceAssignment& a : storepoint.resources().assignmentsOfActivity(activity->getUuid())) {
        EXPECT_EQ(a.fixedType, ResourceAssignment::FixedType::Total);
        EXPECT_EQ(a.accrueAt, ResourceAssignmentAccrueAt::Prorated);
        texts.push_back(activity->getId() + " " + a.resource->name() + " " + fmt::format("{}", a.allocation));
      }
    }
    return texts;
  }

  testing::LogCapture log;
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  SqliteDatabase database;
  XerImportOptions options;
  XerImportMaps maps;
  // An alias into maps, so entries added by addActivities are seen by the import that run()
  // starts. It has to stay declared after maps, because members are initialised in declaration
  // order.
  XerUuidToTaskId& uuidToTaskId = maps.uuidToTaskId;
};

TEST_F(ResourceImport, ResourcesWithTheirRates) {
  ASSERT_TRUE(run({resources({
                       {"10", "3", "Crane", "CR", "0.5", "RT_Equip"},
                       {"11", "1", "Labourer", "LB", "2.5", "RT_Labor"},
                       {"12", "2", "Concrete", "CO", "", "RT_Mat"},
                   }),
                   rates({{"1", "10", "1.5", "75.5"}, {"2", "10", "9", "99"}, {"3", "11", "", "40"}})}));
  // The resources are expected in rsrc_seq_num order (1, 2, 3), not in the order of the rows or of
  // their ids.
  ASSERT_EQ(storepoint.resources().resources().size(), 3u);
  std::vector<std::string> names;
  for (const auto& r : storepoint.resources().resources()) {
    names.push_back(r->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Labourer", "Concrete", "Crane"}));

  const Resource& crane = resource("Crane");
  EXPECT_EQ(crane.type(), ResourceType::NonLabor);
  EXPECT_EQ(crane.unitsLabel(), "units");
  // The first of the Crane's two rate rows wins: 1.5 per hour gives 12, eight times as much, and
  // the price is 75.5. The second row's 9 and 99 must not show up.
  EXPECT_DOUBLE_EQ(crane.maximum(), 12.0);
  EXPECT_EQ(crane.monetaryBase(), BaseUnit::Hours);
  EXPECT_EQ(crane.monetaryUnitsPerBase(), 1);
  // Money amounts here are in thousandths: 75.5 is 75500.
  EXPECT_EQ(crane.monetaryRate(), currency_t{75500});
  EXPECT_EQ(crane.monetaryCostPerUse(), currency_t{0});

  const Resource& labourer = resource("Labourer");
  EXPECT_EQ(labourer.type(), ResourceType::Labor);
  // Its 2.5 default units an hour are a loading: the price stays that of one.
  EXPECT_EQ(labourer.monetaryUnitsPerBase(), 1);
  // A blank max_qty_per_hr gives a maximum of 0 but does not discard the row: its price of 40
  // still applies.
  EXPECT_DOUBLE_EQ(labourer.maximum(), 0.0);
  EXPECT_EQ(labourer.monetaryRate(), currency_t{40000});

  const Resource& concrete = resource("Concrete");
  EXPECT_EQ(concrete.type(), ResourceType::Material);
  EXPECT_EQ(concrete.monetaryUnitsPerBase(), 1);
  // Concrete has no rate row at all, so both its maximum and its price are 0.
  EXPECT_DOUBLE_EQ(concrete.maximum(), 0.0);
  EXPECT_EQ(concrete.monetaryRate(), currency_t{0});
}

// The file's price is per hour and its quantities are hours: an assignment
// costs its hours times the price, and the rate stays hourly. def_qty_per_hr
// is a resource's default loading and leaves the price of an hour alone, as
// the file's own target_cost does (a rounded 0.125 once made every such cost 0).
TEST_F(ResourceImport, AnAssignmentCostsItsHoursAtTheHourlyPrice) {
  struct Case {
    const char* loading;
    const char* price;
    const char* hours;
    std::int64_t cost;
  };
  // Costs are in thousandths: 2 hours at 75.5 are 151, written 151000, and 24 hours at 0.125 are
  // 3, written 3000. The cases priced 10 for 8 hours differ only in their loading, blank included,
  // and must all cost 80000.
  const std::vector<Case> cases{{"1", "40", "8", 320000},  {"1", "75.5", "2", 151000}, {"1", "0.125", "24", 3000},
                                {"1", "", "8", 0},         {"0.125", "10", "8", 80000}, {"0.49", "10", "8", 80000},
                                {"0.5", "10", "8", 80000}, {"1.5", "10", "8", 80000},  {"2.5", "10", "8", 80000},
                                {"", "10", "8", 80000}};
  std::vector<std::vector<std::string>> resourceRows, rateRows, assignmentRows;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string id = std::to_string(10 + i);
    resourceRows.push_back({id, id, "R" + id, "R" + id, cases[i].loading, "RT_Labor"});
    // A case without a price gets no rate row, rather than a row with a blank price.
    if (*cases[i].price != '\0') {
      rateRows.push_back({id, id, "1", cases[i].price});
    }
    assignmentRows.push_back({id, "1", "1", id, cases[i].hours, cases[i].hours, "1", "1"});
  }
  addActivities(storepoint, 1);
  ASSERT_TRUE(run({resources(resourceRows), rates(rateRows), resource_assignments(assignmentRows)}));
  const Activity& activity = *storepoint.activities().front();
  const auto assignments = storepoint.resources().assignmentsOfActivity(activity.getUuid());
  ASSERT_EQ(assignments.size(), cases.size());
  for (const ResourceAssignment& a : assignments) {
    // The resource name leads back to its case, so the order of the assignments doesn't matter:
    // "R14" gives 14 - 10 = 4, the case with loading 0.125.
    const Case& c = cases[static_cast<std::size_t>(std::stoi(a.resource->name().substr(1)) - 10)];
    EXPECT_EQ(a.resource->monetaryBase(), BaseUnit::Hours) << c.loading << " " << c.price;
    EXPECT_EQ(a.resource->monetaryUnitsPerBase(), 1) << c.loading << " " << c.price;
    EXPECT_EQ(a.totalCost(activity, ResourceStatusing::AtCompletion), currency_t{c.cost}) << c.loading << " " << c.price;
  }
}

TEST_F(ResourceImport, RowsThatCannotBeResources) {
  // Each row but the last is wrong in one field only, so each of the expected warnings can be put
  // down to one row. An id of 0 is refused just as a non-numeric one is.
  ASSERT_TRUE(run({resources({
      {"1", "1", "", "N", "1", "RT_Labor"},
      {"2", "2", "No short", "", "1", "RT_Labor"},
      {"3", "3", "No type", "NT", "1", ""},
      {"4", "4", "Bad type", "BT", "1", "RT_Other"},
      {"0", "5", "Zero", "Z", "1", "RT_Labor"},
      {"6", "6", "Kept", "K", "1", "RT_Labor"},
  })}));
  ASSERT_EQ(storepoint.resources().resources().size(), 1u);
  EXPECT_EQ(storepoint.resources().resources().front()->name(), "Kept");
  for (const char* text : {"NULL resource name (skipping resource)", "NULL resource short name (skipping resource)",
                           "NULL resource type (skipping resource)", "Invalid resource type (skipping resource)",
                           "0 or non-numeric resource id (skipping resource)"}) {
    EXPECT_TRUE(log.contains(warning, text)) << text;
  }
}

TEST_F(ResourceImport, AssignmentsOfTheStorepointsActivities) {
  addActivities(storepoint, 1);
  // Rows "7" to "13" each fail in one field and all belong to task 3, which is why T3 is missing
  // from the expected list. The per-hour quantities must be present too, although the allocation
  // is the target quantity.
  ASSERT_TRUE(run({resources({{"10", "1", "Crane", "CR", "1", "RT_Equip"}, {"11", "2", "Crew", "CW", "1", "RT_Labor"}}),
                   resource_assignments({
                       {"1", "2", "1", "11", "8", "8", "1", "1"},
                       {"2", "1", "1", "10", "0", "0", "0", "0"},
                       {"3", "1", "1", "11", "16", "24", "1", "1"},
                       {"4", "1", "1", "11", "1", "99", "1", "1"},  // the same pair again
                       {"14", "1", "1", "11", "1", "0.5", "1", "1"}, // and a third time
                       {"5", "3", "2", "10", "1", "1", "1", "1"},   // another project
                       {"6", "9", "1", "10", "1", "1", "1", "1"},   // a task this storepoint lacks
                       {"7", "3", "1", "abc", "1", "1", "1", "1"},
                       {"8", "3", "1", "99", "1", "1", "1", "1"},
                       {"9", "3", "1", "10", "", "1", "1", "1"},
                       {"10", "3", "1", "10", "1", "", "1", "1"},
                       {"11", "3", "1", "10", "1", "1", "", "1"},
                       {"12", "3", "1", "10", "1", "1", "1", ""},
                       {"13", "3", "1", "", "1", "1", "1", "1"},
                   })}));
  // The pair's three rows are one assignment of their summed units.
  EXPECT_EQ(assigned(), (std::vector<std::string>{"T1 Crane 0", "T1 Crew 123.5", "T2 Crew 8"}));
  EXPECT_TRUE(log.contains(warning, "XER import: activity 'T1' is assigned 'Crew' 3 times; the units are summed into "
                                 "one assignment of 123.5"));
  for (const char* text : {"0 or non-numeric resource id (skipping resource assignment)",
                           "Could not look up resource by id: 99 (skipping resource assignment)",
                           "NULL remaining quantity (skipping resource assignment)",
                           "NULL target quantity (skipping resource assignment)",
                           "NULL remaining quantity per hour (skipping resource assignment)",
                           "NULL target quantity per hour (skipping resource assignment)",
                           "NULL resource id (skipping resource assignment)"}) {
    EXPECT_TRUE(log.contains(warning, text)) << text;
  }
}

TEST_F(ResourceImport, ResourcesSharingANameStayApart) {
  addActivities(storepoint, 1);
  ASSERT_TRUE(run({resources({{"10", "1", "Manager", "M1", "1", "RT_Labor"},
                              {"11", "2", "Manager", "M2", "1", "RT_Labor"},
                              {"12", "3", "Manager", "M2", "1", "RT_Labor"}}),
                   resource_assignments({{"1", "1", "1", "10", "1", "1", "1", "1"},
                                {"2", "1", "1", "11", "1", "2", "1", "1"},
                                {"3", "1", "1", "12", "1", "3", "1", "1"}})}));
  std::vector<std::string> names;
  for (const auto& r : storepoint.resources().resources()) {
    names.push_back(r->name());
  }
  // A repeated name gets the short name in brackets. The third Manager shares the short name M2 as
  // well, so a number is appended to keep the names distinct.
  EXPECT_EQ(names, (std::vector<std::string>{"Manager", "Manager (M2)", "Manager (M2) 2"}));
  // The last number of each text is the allocation: "T1 Manager (M2) 2" is resource "Manager (M2)"
  // with 2 units, and "T1 Manager (M2) 2 3" is "Manager (M2) 2" with 3. Rows reach their resource
  // by rsrc_id, so equal names in the table don't mix them up.
  EXPECT_EQ(assigned(),
            (std::vector<std::string>{"T1 Manager 1", "T1 Manager (M2) 2", "T1 Manager (M2) 2 3"}));
  EXPECT_TRUE(log.contains(warning, "XER import: a second resource named 'Manager' is kept as 'Manager (M2)'"));
}

TEST_F(ResourceImport, WithoutActivitiesOnlyResources) {
  // The map of activities is empty here, so the assignment row finds no task. That is no failure:
  // the import still returns true and keeps the resource.
  ASSERT_TRUE(run({resources({{"10", "1", "Crane", "CR", "1", "RT_Equip"}}),
                   resource_assignments({{"1", "1", "1", "10", "1", "1", "1", "1"}})}));
  EXPECT_EQ(storepoint.resources().resources().size(), 1u);
  EXPECT_TRUE(storepoint.resources().assignmentsByActivity().empty());
}

TEST_F(ResourceImport, LaterProjectsOfACombinedImportUseTheLibrarysResources) {
  addActivities(storepoint, 1);
  const std::vector<XerTable> tables = {
      resources({{"10", "1", "Crane", "CR", "1", "RT_Equip"}}),
      resource_assignments({{"1", "1", "1", "10", "1", "2", "1", "1"}, {"2", "4", "2", "10", "1", "5", "1", "1"}})};
  ASSERT_TRUE(run(tables, 1));
  // The second project's activities are added only after the first import, while T1 to T3 are
  // still in the storepoint and in the map.
  addActivities(storepoint, 4);
  ASSERT_TRUE(run(tables, 2));
  ASSERT_EQ(storepoint.resources().resources().size(), 1u);
  const auto crane = storepoint.resources().resources().front();
  // T1 stays at 2 after the second run: the row of project 1 is not added again when project 2 is
  // imported from the same tables.
  EXPECT_EQ(assigned(), (std::vector<std::string>{"T1 Crane 2", "T4 Crane 5"}));
  for (const ResourceAssignment& a : storepoint.resources().assignmentsByActivity()) {
    // Compares the handles themselves, so an equal copy of the Crane would not pass.
    EXPECT_EQ(a.resource, crane);
  }
}

// What importing the tables does to a storepoint of activities for tasks 1
// to 3 (and 4 to 6 for a second project): its assignments and the log.
struct ImportedAssignments {
  std::vector<std::string> assigned;
  std::vector<std::string> log;
  // Whether staging handed over its assignment rows in memory instead of leaving them to be read
  // from the database.
  bool kept = false;

  friend bool operator==(const ImportedAssignments&, const ImportedAssignments&) = default;
};

// Runs the whole path for both projects in a storepoint of its own, so that two scopes can be
// compared without sharing any state.
ImportedAssignments import_assignments(const std::vector<XerTable>& tables, XerScope scope) {
  testing::LogCapture log;
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  XerImportOptions options;
  XerImportMaps maps;
  XerBindingCheck check;
  SqliteDatabase database = xer_to_sqlite3(testing::xer_text(tables), ":memory:", scope, {}, nullptr, &check);
  // The kept rows can be taken only once staging has filled the check, and must be in maps before
  // the first importResources call. They are set once and serve both projects.
  maps.keptResourceAssignments = check.takeResourceAssignments();
  ImportedAssignments imported;
  imported.kept = maps.keptResourceAssignments.has_value();
  for (std::int32_t project = 1; project <= 2; ++project) {
    // Project 1 covers tasks 1 to 3, project 2 tasks 4 to 6.
    for (std::int32_t task = project * 3 - 2; task <= project * 3; ++task) {
      Activity* activity = storepoint.createActivity(Activity("T" + std::to_string(task), &storepoint));
      maps.uuidToTaskId[activity->getUuid()] = task;
    }
    EXPECT_TRUE(importResources(XerImportContext{storepoint, database, options, project, "", maps}));
  }
  for (const auto& activity : storepoint.activities()) {
    for (const ResourceAssignment& a : storepoint.resources().assignmentsOfActivity(activity->getUuid())) {
      // The allocation is listed by its bit pattern, so even a difference in the last binary
      // digit, say from parsing or adding in another way, makes the lists unequal.
      imported.assigned.push_back(
          fmt::format("{} {} {}", activity->getId(), a.resource->name(), std::bit_cast<std::uint64_t>(a.allocation)));
    }
  }
  for (std::string& line : log.texts()) {
    // Lines beginning "Time to " are left out; the remaining lines have to match in text and
    // order.
    if (!line.starts_with("Time to ")) {
      imported.log.push_back(std::move(line));
    }
  }
  return imported;
}

// The rows staging keeps assign what the same rows stored assign, with the
// same warnings; a row staging cannot keep has them all stored.
TEST(ResourceImportOfKeptRows, AssignsWhatTheStoredRowsAssign) {
  // Mixes usable rows with ones that lack a value or name an unknown task or resource. Quantities
  // such as 99.3, 3383386.97 and 0.1 have no exact binary form, so they would reveal a different
  // conversion from text.
  const std::vector<std::vector<std::string>> rows = {
      {"1", "2", "1", "11", "8", "8", "1", "1"},
      {"2", "1", "1", "10", "0", "0", "0", "0"},
      {"3", "1", "1", "11", "16", "24.125", "1", "1"},
      {"4", "1", "1", "11", "1", "99.3", "1", "1"},
      {"5", "3", "2", "10", "1", "1", "1", "1"},
      {"6", "4", "2", "10", "1", "3383386.97", "1", "1"},
      {"7", "9", "1", "10", "1", "1", "1", "1"},
      {"8", "", "1", "10", "1", "1", "1", "1"},
      {"9", "3", "1", "99", "1", "1", "1", "1"},
      {"10", "3", "1", "0", "1", "1", "1", "1"},
      {"11", "3", "1", "10", "", "1", "1", "1"},
      {"12", "3", "1", "10", "1", "", "1", "1"},
      {"13", "3", "1", "10", "1", "1", "", "1"},
      {"14", "3", "1", "10", "1", "1", "1", ""},
      {"15", "3", "1", "", "1", "1", "1", "1"},
      {"16", "2", "1", "10", "1", "0.1", "1", "1"},
  };
  const std::vector<XerTable> resource_tables = {
      resources({{"10", "1", "Crane", "CR", "1", "RT_Equip"}, {"11", "2", "Crew", "CW", "1", "RT_Labor"}})};
  struct Case {
    std::string name;
    std::vector<std::vector<std::string>> rows;
    bool kept;
  };
  std::vector<Case> cases = {
      {"plain rows", rows, true}, {"a text id", rows, false}, {"a quantity in exponent form", rows, false}};
  // The text id comes last, when staging has already been through all the other rows; those must
  // not be lost or counted twice.
  cases[1].rows.push_back({"17", "3", "1", "abc", "1", "1", "1", "1"});
  // The exponent form goes in at index 3, between the two rows of T1's Crew, so the rows to be
  // summed lie on both sides of the one that cannot be kept.
  cases[2].rows.insert(cases[2].rows.begin() + 3, {"18", "2", "1", "10", "1", "1e2", "1", "1"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<XerTable> tables = resource_tables;
    tables.push_back(resource_assignments(c.rows));
    const ImportedAssignments stored = import_assignments(tables, XerScope::ImportedColumnsDatesKept);
    const ImportedAssignments kept = import_assignments(tables, XerScope::ImportedColumnsRowsKept);
    EXPECT_FALSE(stored.kept);
    EXPECT_EQ(kept.kept, c.kept);
    EXPECT_EQ(kept.assigned, stored.assigned);
    EXPECT_EQ(kept.log, stored.log);
    // Guards against the comparisons passing merely because both imports assigned nothing.
    EXPECT_FALSE(stored.assigned.empty());
  }
}

} // namespace
} // namespace tvx

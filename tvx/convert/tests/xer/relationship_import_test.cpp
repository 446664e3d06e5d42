#include "tvx/convert/xer/relationship_import.hpp"

#include "xer_fixture.hpp"

#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

using LogLevel::error;
using LogLevel::info;
using LogLevel::warning;
using testing::XerTable;

const std::vector<std::string> link_fields = {"task_pred_id", "task_id",   "pred_task_id", "proj_id",
                                              "pred_proj_id", "pred_type", "lag_hr_cnt"};

// A link of project 1 from the task `predecessor` to `successor`.
std::vector<std::string> link(std::string successor, std::string predecessor, std::string type,
                              std::string lag = "0", std::string predecessorProject = "1") {
  static int next_id = 100;
  return {std::to_string(next_id++), successor, predecessor, "1", predecessorProject, type, lag};
}

// Activities by task_id: 1 to 3 tasks, 4 a finish flag, 5 a start flag,
// 6 a hammock, 7 a start milestone, 8 a task on a ten-hour calendar,
// 9 a task on a calendar without hours.
class RelationshipImport : public ::testing::Test {
protected:
  RelationshipImport() {
    storepoint.addCalendar(std::make_unique<Calendar>("Standard"));
    storepoint.addCalendar(std::make_unique<Calendar>("Ten"));
    storepoint.addCalendar(std::make_unique<Calendar>("Unknown"));
    storepoint.setDefaultCalendar(storepoint.getCalendar("Standard"));
    hoursPerDay[storepoint.getCalendar("Standard")] = 8.0;
    hoursPerDay[storepoint.getCalendar("Ten")] = 10.0;
    const std::pair<std::string, ActivityType> activities[] = {
        {"A", ActivityType::Task},          {"B", ActivityType::Task},       {"C", ActivityType::Task},
        {"F", ActivityType::FinishFlag},    {"G", ActivityType::StartFlag},  {"H", ActivityType::Hammock},
        {"M", ActivityType::StartMilestone}, {"T", ActivityType::Task},       {"U", ActivityType::Task},
    };
    std::int32_t task_id = 1;
    for (const auto& [id, type] : activities) {
      Activity activity(id, &storepoint);
      activity.setType(type);
      if (id == "T") {
        activity.setCalendar(storepoint.getCalendar("Ten"));
      } else if (id == "U") {
        activity.setCalendar(storepoint.getCalendar("Unknown"));
      }
      Activity* stored = storepoint.createActivity(activity);
      taskIdToUuid[task_id++] = stored->getUuid();
    }
  }

  bool run(const std::vector<std::vector<std::string>>& rows, bool combined = false) {
    database = testing::stage_xer({XerTable{"TASKPRED", link_fields, rows}});
    return importStaged(combined);
  }

  bool importStaged(bool combined) {
    const XerImportOptions options{0, combined ? XerMultipleProjectAction::Combine : XerMultipleProjectAction::None};
    return importRelationships(XerImportContext{storepoint, database, options, 1, "", maps},
                               [this](double fraction, std::string_view text) {
                                 progress.emplace_back(fraction, std::string(text));
                               });
  }

  // "A FS B +2d" for every relationship.
  std::vector<std::string> links() const {
    std::vector<std::string> texts;
    for (const Relationship& r : storepoint.getRelationships()) {
      texts.push_back(r.predecessor()->getId() + " " + std::string(relationship_type_code(r.type())) + " " +
                      r.successor()->getId() + " " + std::to_string(r.lag().count) + " " +
                      std::to_string(static_cast<int>(r.lag().unit)));
    }
    return texts;
  }

  testing::LogCapture log;
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  SqliteDatabase database;
  XerImportMaps maps;
  XerTaskIdToUuid& taskIdToUuid = maps.taskIdToUuid;
  XerHoursPerDay& hoursPerDay = maps.hoursPerDay;
  std::vector<std::pair<double, std::string>> progress;
};

constexpr int days_unit = static_cast<int>(BaseUnit::Days);

TEST_F(RelationshipImport, TypesAndLags) {
  ASSERT_TRUE(run({
      link("2", "1", "PR_FS1", "12"),
      link("3", "1", "PR_SS", "-12"),
      link("3", "2", "PR_FF", ""),
      link("8", "1", "PR_SF", "15"),
      link("9", "2", "PR_XX", "12"),
      link("8", "3", "", "4"),
  }));
  const std::vector<std::string> expected = {
      "A FS B 2 " + std::to_string(days_unit), "A SS C -2 " + std::to_string(days_unit), "A SF T 2 " + std::to_string(days_unit),
      "B FF C 0 " + std::to_string(days_unit), "B FS U 2 " + std::to_string(days_unit), "C FS T 0 " + std::to_string(days_unit),
  };
  EXPECT_EQ(links(), expected);
  EXPECT_TRUE(log.contains(warning, "XER import: NULL pred type (relationship type) column (relationship 'C Finish to "
                                 "Start T')"));
}

TEST_F(RelationshipImport, LagsInTheStorepointsUnit) {
  storepoint.setBaseUnit(BaseUnit::Hours);
  ASSERT_TRUE(run({link("2", "1", "PR_FS", "12")}));
  EXPECT_EQ(links(), std::vector<std::string>{"A FS B 12 " + std::to_string(static_cast<int>(BaseUnit::Hours))});
}

// Lags in months are counted from the successor's current start: 29
// working days are a month from February 1st, none from March 6th.
TEST_F(RelationshipImport, LagsInMonthsFromTheSuccessorsStart) {
  storepoint.setBaseUnit(BaseUnit::Months);
  storepoint.getActivityById("B")->setCurrentStartDate(DateTime(boost::gregorian::date(2023, 2, 1)));
  storepoint.getActivityById("C")->setCurrentStartDate(DateTime(boost::gregorian::date(2023, 3, 6)));
  ASSERT_TRUE(run({link("2", "1", "PR_FS", "232"), link("3", "1", "PR_FS", "232")}));
  const std::string months = " " + std::to_string(static_cast<int>(BaseUnit::Months));
  EXPECT_EQ(links(), (std::vector<std::string>{"A FS B 1" + months, "A FS C 0" + months}));
}

TEST_F(RelationshipImport, RepairsTypesAndReversesFlagLinks) {
  ASSERT_TRUE(run({
      link("1", "7", "PR_FF"),      // start milestone: FF is not possible, SF is
      link("1", "4", "PR_FS", "8"), // finish flag predecessor: reversed
      link("2", "6", "PR_SS"),      // hammock predecessor: reversed
      link("5", "4", "PR_FS"),      // flag to flag: nothing fits
  }));
  const std::vector<std::string> expected = {
      "A SF F -1 " + std::to_string(days_unit),
      "B SS H 0 " + std::to_string(days_unit),
      "M SF A 0 " + std::to_string(days_unit),
  };
  EXPECT_EQ(links(), expected);
  EXPECT_TRUE(log.contains(warning, "Repairing relationship type for 'M' FF 'A' to 'Start to Finish'"));
  EXPECT_TRUE(log.contains(warning, "Repairing relationship by flipping for 'F' FS 'A' to 'A' SF 'F'"));
  EXPECT_TRUE(log.contains(warning, "Repairing relationship by flipping for 'H' SS 'B' to 'B' SS 'H'"));
  EXPECT_TRUE(log.contains(info, "Could not create compatible relationship type for 'F' FS 'G'"));
  EXPECT_TRUE(log.contains(error, "Could not create compatible relationship type"));
  // Three rows reported progress; the one without a link did not.
  EXPECT_EQ(progress.size(), 3u);
}

// A large file repairs thousands of links: the first hundred of each kind
// are logged one by one, the rest in one closing line.
TEST_F(RelationshipImport, RepeatedRepairsAreLoggedUpToAHundredThenCounted) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 130; ++i) {
    rows.push_back(link("1", "7", "PR_FF"));
    rows.push_back(link("1", "4", "PR_FS"));
  }
  ASSERT_TRUE(run(rows));
  const std::vector<std::string> warnings = log.texts(warning);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Repairing relationship type for 'M' FF 'A' to 'Start to Finish'"),
            100);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Repairing relationship by flipping for 'F' FS 'A' to 'A' SF 'F'"),
            100);
  EXPECT_TRUE(log.contains(warning, "Repairing relationship type: 30 more relationships repaired like those above "
                                    "(not logged one by one)"));
  EXPECT_TRUE(log.contains(warning, "Repairing relationship by flipping: 30 more relationships flipped like those "
                                    "above (not logged one by one)"));
  // Every row was still repaired: one link of each (the rest repeat it).
  const std::vector<std::string> expected = {"A SF F 0 " + std::to_string(days_unit), "M SF A 0 " + std::to_string(days_unit)};
  EXPECT_EQ(links(), expected);
}

TEST_F(RelationshipImport, LinksWithoutCheckOfTheirTypeAreValidatedWhenCreated) {
  // An unknown type word from a hammock, and a duplicate.
  ASSERT_TRUE(run({link("1", "6", "PR_XX"), link("2", "1", "PR_FS"), link("2", "1", "PR_FS")}));
  EXPECT_EQ(links(), std::vector<std::string>{"A FS B 0 " + std::to_string(days_unit)});
  EXPECT_TRUE(log.contains(warning, "Cannot add successors to hammock 'H'"));
}

TEST_F(RelationshipImport, RowsWithoutActivities) {
  taskIdToUuid[50] = generate_uuid();
  ASSERT_TRUE(run({
      link("2", "1", "PR_FS"),
      link("2", "", "PR_FS"),
      link("2", "99", "PR_FS"),
      link("2", "50", "PR_FS"),
      link("3", "1", "PR_FS"),
  }));
  EXPECT_EQ(links().size(), 2u);
  EXPECT_TRUE(log.contains(warning, "Invalid predecessor or successor id"));
  EXPECT_TRUE(log.contains(warning, "No corresponding tarvena activity matches this xer task id"));
  EXPECT_TRUE(log.contains(warning, fmt::format("Predecessor '{}' not found for relationship creation",
                                             cached_uuid_to_string(taskIdToUuid.at(50)))));
  // k counts every row; the row without its predecessor reports nothing.
  const std::vector<double> fractions = {0.0, 0.2, 0.4, 0.8};
  ASSERT_EQ(progress.size(), fractions.size());
  for (std::size_t i = 0; i < fractions.size(); ++i) {
    EXPECT_DOUBLE_EQ(progress[i].first, fractions[i]);
    EXPECT_EQ(progress[i].second, "Creating relationships");
  }
}

TEST_F(RelationshipImport, LinksFromOtherProjectsOnlyWhenCombined) {
  const std::vector<std::vector<std::string>> rows = {link("2", "1", "PR_FS", "0", "2")};
  ASSERT_TRUE(run(rows));
  EXPECT_TRUE(links().empty());
  EXPECT_TRUE(progress.empty());
  ASSERT_TRUE(run(rows, true));
  EXPECT_EQ(links().size(), 1u);
}

// The progress counts the links read for the project, not the table's rows:
// without combining, links from other projects are neither read nor counted.
TEST_F(RelationshipImport, ProgressCountsTheProjectsLinks) {
  const std::vector<std::vector<std::string>> rows = {
      link("2", "1", "PR_FS", "0", "2"), link("2", "1", "PR_FS"), link("3", "1", "PR_FS", "0", "2"),
      link("3", "2", "PR_FS"),           link("3", "1", "PR_SS"), link("8", "1", "PR_FS", "0", "3"),
  };
  struct Case {
    bool combined;
    std::vector<double> fractions;
  };
  const Case cases[] = {{false, {0.0, 1.0 / 3, 2.0 / 3}}, {true, {0.0, 1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combined);
    progress.clear();
    ASSERT_TRUE(run(rows, c.combined));
    ASSERT_EQ(progress.size(), c.fractions.size());
    for (std::size_t i = 0; i < c.fractions.size(); ++i) {
      EXPECT_DOUBLE_EQ(progress[i].first, c.fractions[i]);
    }
  }
}

// Combined, a project's links are made by predecessor project (none first),
// then in file order, whether the file holds one project or several.
TEST_F(RelationshipImport, CombinedLinksComeByPredecessorProjectThenInFileOrder) {
  const std::vector<std::vector<std::string>> rows = {
      link("2", "1", "PR_SS", "0", "3"),
      link("2", "1", "PR_FF", "0", "2"),
      link("3", "1", "PR_SS", "0", "2"),
      link("3", "1", "PR_FF", "0", "2"),
      link("2", "1", "PR_FS", "0", ""),
  };
  const std::vector<std::vector<std::string>> project_counts = {{"1"}, {"1", "2"}};
  for (const auto& projects : project_counts) {
    SCOPED_TRACE(projects.size());
    Storepoint fresh{"S", BaseUnit::Days, nullptr};
    XerImportMaps fresh_maps;
    XerTaskIdToUuid& ids = fresh_maps.taskIdToUuid;
    for (const char* id : {"A", "B", "C"}) {
      ids[static_cast<std::int32_t>(ids.size()) + 1] = fresh.createActivity(Activity(id, &fresh))->getUuid();
    }
    XerTable project_table{"PROJECT", {"proj_id"}, {}};
    for (const std::string& project : projects) {
      project_table.rows.push_back({project});
    }
    SqliteDatabase staged = testing::stage_xer({project_table, XerTable{"TASKPRED", link_fields, rows}});
    const XerImportOptions combined{0, XerMultipleProjectAction::Combine};
    ASSERT_TRUE(importRelationships(XerImportContext{fresh, staged, combined, 1, "", fresh_maps}, {}));
    std::vector<std::string> made;
    for (const Relationship& r : fresh.getRelationships()) {
      made.push_back(r.predecessor()->getId() + " " + std::string(relationship_type_code(r.type())) + " " +
                     r.successor()->getId());
    }
    EXPECT_EQ(made, (std::vector<std::string>{"A FS B", "A FF B", "A SS C", "A FF C", "A SS B"}));
  }
}

// What an import of links made and said.
struct LinkImportOutcome {
  bool imported = false;
  std::vector<std::string> links;
  std::vector<std::string> log;
  std::vector<std::pair<double, std::string>> progress;
};

// One import of links, staged as rows or kept by staging from their lines.
struct LinkImportRun : RelationshipImport {
  void TestBody() override {}

  // `kept` tells whether staging kept the rows.
  LinkImportOutcome import(const std::vector<std::vector<std::string>>& rows, bool combined, bool keep, bool& kept) {
    const std::string text = testing::xer_text({XerTable{"TASKPRED", link_fields, rows}});
    XerBindingCheck check;
    database = xer_to_sqlite3(text, ":memory:", keep ? XerScope::ImportedColumnsRowsKept : XerScope::ImportedColumns,
                              {}, nullptr, &check);
    maps.keptLinks = check.takeLinks();
    kept = maps.keptLinks.has_value();
    LinkImportOutcome outcome;
    outcome.imported = importStaged(combined);
    outcome.links = links();
    // But the times staging takes.
    for (std::string& line : log.texts()) {
      if (!line.starts_with("Time to ")) {
        outcome.log.push_back(std::move(line));
      }
    }
    outcome.progress = progress;
    return outcome;
  }
};

LinkImportOutcome import_links(const std::vector<std::vector<std::string>>& rows, bool combined, bool keep,
                               bool& kept) {
  return LinkImportRun().import(rows, combined, keep, kept);
}

// Rows of plain values are kept by staging and made into the same links
// as their staged rows; any other row has the table staged after all.
TEST(RelationshipReads, KeptLinksAreMadeAsStagedLinks) {
  struct Case {
    std::string name;
    std::vector<std::vector<std::string>> rows;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"types, lags and flags",
       {link("2", "1", "PR_FS", "16"), link("3", "2", "PR_SS", "-8"), link("3", "1", "PR_FF", ""),
        link("2", "3", "PR_SF"), link("4", "1", "PR_FS"), link("1", "5", "PR_FF", "24"), link("6", "2", "PR_FS"),
        link("8", "7", "PR_FS", "40"), link("9", "8", "PR_SS", "10")},
       true},
      {"missing, unknown and odd types", {link("2", "1", ""), link("3", "1", "PR_XX"), link("3", "2", "FS")}, true},
      {"unknown tasks and other projects",
       {link("2", "99", "PR_FS"), link("99", "1", "PR_FS"), link("2", "1", "PR_FS", "0", "2"),
        link("3", "1", "PR_SS", "0", "3"), link("3", "2", "PR_FS")},
       true},
      {"an empty id", {link("2", "1", "PR_FS"), link("2", "", "PR_FS"), link("3", "1", "PR_FS")}, false},
      {"a lag in part hours", {link("2", "1", "PR_FS"), link("3", "2", "PR_FS", "1.5")}, false},
      {"a quoted type", {link("2", "1", "PR_FS"), link("3", "2", "\"PR_SS\"")}, false},
      {"an id written with a zero first", {link("2", "01", "PR_FS"), link("3", "2", "PR_FS")}, false},
      {"an empty predecessor project", {link("2", "1", "PR_FS", "0", ""), link("3", "2", "PR_FS")}, false},
  };
  for (const Case& c : cases) {
    for (const bool combined : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, combined {}", c.name, combined));
      bool kept = false;
      bool staged_kept = false;
      const LinkImportOutcome staged = import_links(c.rows, combined, false, staged_kept);
      const LinkImportOutcome from_kept = import_links(c.rows, combined, true, kept);
      EXPECT_FALSE(staged_kept);
      EXPECT_EQ(kept, c.kept);
      EXPECT_TRUE(staged.imported);
      EXPECT_FALSE(staged.links.empty());
      EXPECT_EQ(from_kept.imported, staged.imported);
      EXPECT_EQ(from_kept.links, staged.links);
      EXPECT_EQ(from_kept.log, staged.log);
      EXPECT_EQ(from_kept.progress, staged.progress);
    }
  }
}

TEST_F(RelationshipImport, LoopsAreFoundInOnePass) {
  ASSERT_TRUE(run({link("2", "1", "PR_FS"), link("3", "2", "PR_FS")}));
  EXPECT_EQ(relationship_loop_warning(storepoint), std::nullopt);
  ASSERT_TRUE(run({link("1", "3", "PR_FS")}));
  EXPECT_EQ(links().size(), 3u);
  const auto warning = relationship_loop_warning(storepoint);
  ASSERT_TRUE(warning.has_value());
  EXPECT_TRUE(warning->starts_with(
      fmt::format("XER import: the relationships of storepoint '{}' form a loop", storepoint.getName())));
  for (const char* id : {"'A'", "'B'", "'C'"}) {
    EXPECT_NE(warning->find(id), std::string::npos) << *warning;
  }
}

// One import into a fixture of its own, so that two can be compared.
class OneRelationshipImport : public RelationshipImport {
public:
  struct Outcome {
    bool read;
    std::vector<std::string> links;
    std::vector<std::string> log;
    std::vector<std::pair<double, std::string>> progress;
  };

  // The log without the staging's lines, each activity's uuid replaced by
  // its ID (each fixture makes its own).
  Outcome import(const std::vector<std::vector<std::string>>& rows, bool combined) {
    database = testing::stage_xer({XerTable{"TASKPRED", link_fields, rows}});
    log.clear();
    const bool read = importStaged(combined);
    std::vector<std::string> texts = log.texts();
    for (std::string& text : texts) {
      for (std::int32_t taskId = 1; const boost::uuids::uuid* uuid = taskIdToUuid.find(taskId); ++taskId) {
        const std::string uuid_text = cached_uuid_to_string(*uuid);
        for (auto at = text.find(uuid_text); at != std::string::npos; at = text.find(uuid_text)) {
          text.replace(at, uuid_text.size(), "task " + std::to_string(taskId));
        }
      }
    }
    return {read, links(), texts, progress};
  }

  // The fixture's tasks as the activities import maps them: to the stored
  // activities too.
  void mapStoredActivities() {
    for (std::int32_t taskId = 1; const boost::uuids::uuid* uuid = taskIdToUuid.find(taskId); ++taskId) {
      maps.taskIdToActivity[taskId] = storepoint.findActivity(*uuid);
    }
  }

  // Tasks of another project with a storepoint of its own: 20 an activity
  // of its own uuid, 21 one that shares task 1's uuid (both projects' files
  // gave the same GUID). Mapped as the activities import maps them, or only
  // to their uuids.
  void addTasksOfAnotherStorepoint(bool mapStored) {
    boost::uuids::uuid own{};
    own.data[0] = 0x20;
    const std::pair<std::int32_t, Activity*> tasks[] = {
        {20, other.createActivity(Activity("X", own, &other))},
        {21, other.createActivity(Activity("Y", taskIdToUuid.at(1), &other))},
    };
    for (const auto& [taskId, activity] : tasks) {
      taskIdToUuid[taskId] = activity->getUuid();
      if (mapStored) {
        maps.taskIdToActivity[taskId] = activity;
      }
    }
  }

private:
  Storepoint other{"Other", BaseUnit::Days, nullptr};

  void TestBody() override {}
};

// Without combining, the project's links are read by one scan of the table;
// combined, row by row. With every link inside the project both read the
// same rows in the same order, whatever their values: ids that are not
// whole numbers, absent or out of range, lags of every kind, known, unknown
// and absent types.
TEST(RelationshipReads, ScannedLinksAreReadAsSteppedLinks) {
  const std::vector<std::vector<std::string>> rows = {
      link("2", "1", "PR_FS", "8"),
      link("3", "1", "PR_SS1", "-12"),
      link("3", "2", "PR_FF", ""),
      link("", "1", "PR_FS"),
      link("2", "", "PR_FS"),
      link("abc", "1", "PR_FS"),
      link("2", "1.5", "PR_FS"),
      link("3", "2.0", "PR_SF", "4"),
      link("3000000000", "1", "PR_FS"),
      link("2", "-2147483649", "PR_FS"),
      link("02", " 1", "PR_FS"),
      link("8", "1", "", "4"),
      link("9", "2", "PR_XX", "12"),
      link("8", "3", "pr_fs", "2.5"),
      link("1", "7", "PR_FF", "abc"),
      link("1", "4", "PR_FS", "1e3"),
      link("2", "6", "PR_SS", "-0.5"),
      link("5", "4", "PR_FS"),
      link("2", "99", "PR_FS", "3000000000"),
  };
  OneRelationshipImport::Outcome scanned;
  {
    OneRelationshipImport one;
    scanned = one.import(rows, false);
  }
  OneRelationshipImport::Outcome stepped;
  {
    OneRelationshipImport one;
    stepped = one.import(rows, true);
  }
  EXPECT_TRUE(scanned.read);
  EXPECT_EQ(scanned.read, stepped.read);
  EXPECT_EQ(scanned.links, stepped.links);
  EXPECT_EQ(scanned.log, stepped.log);
  EXPECT_EQ(scanned.progress, stepped.progress);
  EXPECT_EQ(scanned.progress.size(), 18u);
}

// The rows find their ends among the activities the import stored, and
// look up by uuid only the tasks the storepoint does not hold as stored:
// the same links, log and progress as when every end is found by uuid,
// whether the predecessor is the storepoint's own, another storepoint's
// (not found) or another storepoint's with the uuid of one of this one (the
// one of this storepoint is linked), duplicates and repaired types alike.
TEST(RelationshipReads, StoredEndsLinkAsEndsFoundByUuid) {
  const std::vector<std::vector<std::string>> rows = {
      link("2", "1", "PR_FS", "8"),
      link("2", "1", "PR_FS", "4"),   // duplicate
      link("3", "2", "PR_FF", ""),
      link("2", "", "PR_FS"),
      link("2", "99", "PR_FS"),
      link("8", "1", "", "4"),
      link("9", "2", "PR_XX", "12"),
      link("1", "7", "PR_FF"),
      link("1", "4", "PR_FS", "8"),
      link("2", "6", "PR_SS"),
      link("5", "4", "PR_FS"),
      link("1", "6", "PR_XX"),
      link("2", "20", "PR_FS"),      // another storepoint's predecessor
      link("20", "2", "PR_FS"),      // another storepoint's successor
      link("20", "20", "PR_FS"),
      link("2", "21", "PR_SS", "8"), // its uuid is task 1's
      link("21", "3", "PR_FS"),
      link("2", "21", "PR_FS"),      // duplicate of the first through task 1's uuid
  };
  for (const bool combined : {false, true}) {
    SCOPED_TRACE(combined);
    OneRelationshipImport::Outcome by_uuid;
    {
      OneRelationshipImport one;
      one.addTasksOfAnotherStorepoint(false);
      by_uuid = one.import(rows, combined);
    }
    OneRelationshipImport::Outcome stored;
    {
      OneRelationshipImport one;
      one.mapStoredActivities();
      one.addTasksOfAnotherStorepoint(true);
      stored = one.import(rows, combined);
    }
    EXPECT_TRUE(stored.read);
    EXPECT_EQ(stored.links, by_uuid.links);
    EXPECT_EQ(stored.log, by_uuid.log);
    EXPECT_EQ(stored.progress, by_uuid.progress);
    const auto has = [&stored](const std::string& text) {
      return std::find(stored.log.begin(), stored.log.end(), text) != stored.log.end();
    };
    EXPECT_TRUE(has("Successor 'B' Finish to Start already exists for Activity 'task 1' (A)"));
    EXPECT_TRUE(has(fmt::format("Predecessor '{}' not found for relationship creation",
                                "20000000-0000-0000-0000-000000000000")));
    EXPECT_TRUE(has(fmt::format("Successor '{}' not found for relationship creation",
                                "20000000-0000-0000-0000-000000000000")));
    const std::string days = " " + std::to_string(days_unit);
    for (const std::string& made : {"A SS B 1" + days, "C FS A 0" + days}) {
      EXPECT_NE(std::find(stored.links.begin(), stored.links.end(), made), stored.links.end()) << made;
    }
  }
}

// A long loop names its first activities and counts the others.
TEST(RelationshipLoopWarning, NamesAtMostTheFirstActivitiesOfALongLoop) {
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  const std::size_t length = loop_activities_named + 3;
  std::vector<Activity*> chain;
  for (std::size_t i = 0; i < length; ++i) {
    chain.push_back(storepoint.createActivity(Activity(fmt::format("L{}", 100 + i), &storepoint)));
  }
  for (std::size_t i = 0; i < length; ++i) {
    storepoint.createRelationship(Relationship(chain[i], chain[(i + 1) % length]), false);
  }
  const auto warning = relationship_loop_warning(storepoint);
  ASSERT_TRUE(warning.has_value());
  EXPECT_TRUE(warning->ends_with(" and 3 more")) << *warning;
  std::size_t named = 0;
  for (const Activity* activity : chain) {
    named += warning->find("'" + activity->getId() + "'") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(named, loop_activities_named) << *warning;
}

} // namespace
} // namespace tvx

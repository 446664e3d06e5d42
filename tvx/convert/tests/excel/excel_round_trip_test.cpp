// An Excel import, exported again and imported again, gives back every
// date, duration and relationship the workbook carries: the shared
// cost-loaded sample, imported from XER, exported as the first workbook.
// An exported workbook read back unchanged keeps every activity's progress.

#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/xer/xer_import.hpp"

#include "tvx/convert/excel/excel_column_mapping.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_value_text.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/test_data.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Per activity ID, the text of every field the import offers (the
// relationship fields aside); per relationship its ends, type and lag.
struct ExcelRoundTripState {
  std::map<std::string, std::map<std::string, std::string>> activities;
  std::set<std::string> relationships;
};

ExcelRoundTripState excel_round_trip_state(const tvx::Project& project, const tvx::Storepoint& storepoint) {
  std::vector<std::pair<tvx::ActivityDataTarget, std::string>> targets;
  tvx::excel_import_targets(targets);
  std::erase_if(targets, [](const auto& target) {
    using T = tvx::ActivityDataTarget;
    return target.first == T::Predecessors || target.first == T::DeepPredecessors ||
           target.first == T::DeepSuccessors;
  });
  ExcelRoundTripState state;
  for (const auto& activity : storepoint.activities()) {
    const tvx::DataContext context{activity.get(), &project, &storepoint};
    auto& fields = state.activities[activity->getId()];
    for (const auto& [target, name] : targets) {
      fields[name] = tvx::activity_data_value_text(tvx::activity_data_get_target(target, context));
    }
    for (const tvx::Relationship& link : activity->getSuccessors()) {
      state.relationships.insert(fmt::format("{} -> {} {} {}", link.predecessor()->getId(),
                                             link.successor()->getId(), tvx::relationship_type_name(link.type()),
                                             link.lag().count));
    }
  }
  return state;
}

std::vector<std::string> excel_round_trip_differences(const ExcelRoundTripState& first,
                                                      const ExcelRoundTripState& second) {
  std::vector<std::string> differences;
  for (const auto& [id, fields] : first.activities) {
    const auto again = second.activities.find(id);
    if (again == second.activities.end()) {
      differences.push_back(fmt::format("{}: missing after the second import", id));
      continue;
    }
    for (const auto& [field, value] : fields) {
      if (again->second.at(field) != value) {
        differences.push_back(fmt::format("{} {}: {} came back as {}", id, field, value, again->second.at(field)));
      }
    }
  }
  if (second.activities.size() != first.activities.size()) {
    differences.push_back(
        fmt::format("{} activities came back as {}", first.activities.size(), second.activities.size()));
  }
  for (const std::string& link : first.relationships) {
    if (!second.relationships.contains(link)) {
      differences.push_back(fmt::format("relationship {} lost", link));
    }
  }
  for (const std::string& link : second.relationships) {
    if (!first.relationships.contains(link)) {
      differences.push_back(fmt::format("relationship {} gained", link));
    }
  }
  return differences;
}

std::unique_ptr<tvx::Project> excel_round_trip_import(const std::filesystem::path& path) {
  tvx::ImportResult result = tvx::import_excel(path);
  EXPECT_TRUE(result.project) << (result.messages.empty() ? std::string() : result.messages.front().text);
  return std::move(result.project);
}

std::unique_ptr<tvx::Project> excel_round_trip_xer(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return tvx::import_xer(
      in, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
      [](double, std::string_view) {});
}

// The cost-loaded XER sample imported (original) and its export imported
// back (first), on a fixed clock with the log quiet; skipped without the
// sample files.
class CostLoadedSampleRoundTrip : public ::testing::Test {
protected:
  void SetUp() override {
    TVX_REQUIRE_TEST_DATA();
    const std::filesystem::path sample = *tvx::testing::test_data_folder() / "xer" / "sp10-cost-loaded.xer";
    if (!std::filesystem::exists(sample)) {
      GTEST_SKIP() << sample << " is absent";
    }
    spdlog::set_level(spdlog::level::off);
    original = excel_round_trip_xer(sample);
    ASSERT_TRUE(original);
    ASSERT_TRUE(tvx::export_excel(*original->storepoints().front(), folder / "first.xlsx"));
    first = excel_round_trip_import(folder / "first.xlsx");
    ASSERT_TRUE(first);
  }
  void TearDown() override { spdlog::set_level(level); }

  const tvx::testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 1)};
  const tvx::testing::TemporaryFolder folder;
  const spdlog::level::level_enum level = spdlog::get_level();
  std::unique_ptr<tvx::Project> original;
  std::unique_ptr<tvx::Project> first;
};

TEST_F(CostLoadedSampleRoundTrip, TheSecondImportEqualsTheFirst) {
  spdlog::set_level(spdlog::level::off);
  ASSERT_TRUE(tvx::export_excel(*first->storepoints().front(), folder / "second.xlsx"));
  const auto second = excel_round_trip_import(folder / "second.xlsx");
  ASSERT_TRUE(second);
  spdlog::set_level(level);

  const ExcelRoundTripState before = excel_round_trip_state(*first, *first->storepoints().front());
  const ExcelRoundTripState after = excel_round_trip_state(*second, *second->storepoints().front());
  EXPECT_EQ(before.activities.size(), original->storepoints().front()->activityCount());
  EXPECT_FALSE(before.relationships.empty());
  const std::vector<std::string> differences = excel_round_trip_differences(before, after);
  std::string shown;
  for (std::size_t k = 0; k < differences.size() && k < 30; ++k) {
    shown += differences[k] + "\n";
  }
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences, the first:\n" << shown;
}

// The XER sample's progress comes back from its export: no activity is
// started, finished or given another remaining duration by cells nobody
// edited. (The at-completion duration of an unstarted activity becomes its
// original duration, the import's own rule; durations counted through the
// calendars, which the workbook does not carry, are left out.)
TEST_F(CostLoadedSampleRoundTrip, TheImportOfTheExportKeepsItsProgress) {

  const std::set<std::string> progress{"Activity Type",      "Current Start",
                                       "Current Finish",     "Actual Start",
                                       "Actual Finish",      "Original Duration",
                                       "Remaining Duration", "Original Percent Complete",
                                       "Physical Percent Complete"};
  ExcelRoundTripState exported = excel_round_trip_state(*original, *original->storepoints().front());
  for (auto& [id, fields] : exported.activities) {
    std::erase_if(fields, [&](const auto& field) { return !progress.contains(field.first); });
  }
  exported.relationships.clear();
  ExcelRoundTripState imported = excel_round_trip_state(*first, *first->storepoints().front());
  imported.relationships.clear();
  EXPECT_EQ(exported.activities.at("COST-1230").at("Remaining Duration"), "0");
  EXPECT_EQ(exported.activities.at("COST-1230").at("Actual Finish"), "");
  const std::vector<std::string> differences = excel_round_trip_differences(exported, imported);
  std::string shown;
  for (std::size_t k = 0; k < differences.size() && k < 30; ++k) {
    shown += differences[k] + "\n";
  }
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences, the first:\n" << shown;
}

using tvx::testing::day;
using tvx::testing::days;

// One activity as a schedule holds it: dates in days from Monday 2024-03-04
// (an end is the day after the last), durations in days.
struct ProgressCase {
  const char* id;
  tvx::ActivityType type;
  int start;
  int next;
  std::optional<int> actualStart;
  std::optional<int> actualNext;
  int original;
  int atCompletion;
  int remaining;
  double physical;
};

// Unstarted with a remaining duration below its at-completion one, unstarted
// plain, in progress with more remaining than planned, in progress with
// nothing left at 100 % (not yet finished), finished, and milestones.
const ProgressCase progress_cases[] = {
    {"U-LESS", tvx::ActivityType::Task, 7, 12, {}, {}, 3, 5, 3, 0.0},
    {"U-PLAIN", tvx::ActivityType::Task, 7, 12, {}, {}, 5, 5, 5, 0.0},
    {"P-OVER", tvx::ActivityType::Task, 0, 18, 0, {}, 5, 14, 10, 0.3},
    {"P-DONE", tvx::ActivityType::Task, 0, 5, 0, {}, 5, 5, 0, 1.0},
    {"F", tvx::ActivityType::Task, 0, 5, 0, 5, 5, 5, 0, 1.0},
    {"MS-OPEN", tvx::ActivityType::StartMilestone, 9, 9, {}, {}, 0, 0, 0, 0.0},
    {"MF-DONE", tvx::ActivityType::FinishMilestone, 2, 2, 2, 2, 0, 0, 0, 1.0},
};

// Stored as an import from another schedule leaves it: the remaining
// duration as given, a 0 without finishing the activity.
void add_progress_case(tvx::Storepoint& storepoint, const ProgressCase& c) {
  tvx::Activity activity(c.id, &storepoint);
  activity.setType(c.type);
  activity.setCurrentDates(tvx::DatePeriod(day(c.start), day(c.next)));
  activity.setOriginalDurationValue(days(c.original));
  activity.setAtCompletionDuration(days(c.atCompletion));
  if (c.actualStart) {
    activity.setActualStart(day(*c.actualStart));
  }
  if (c.actualNext) {
    activity.setActualNextDate(day(*c.actualNext));
  }
  activity.setRemainingDuration(days(c.remaining), 0);
  activity.setPhysicalPercentComplete(tvx::percent_t{c.physical});
  activity.updateDerivedDurations(storepoint);
  ASSERT_TRUE(storepoint.createActivity(std::move(activity))) << c.id;
}

TEST(ExcelRoundTrip, AnExportReadBackKeepsEveryActivitysProgress) {
  const tvx::testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 11)};
  const tvx::testing::TemporaryFolder folder;
  tvx::Project project;
  tvx::Storepoint& storepoint = *project.createStorepoint("Progress", true);
  storepoint.setDataDate(day(7));
  for (const ProgressCase& c : progress_cases) {
    add_progress_case(storepoint, c);
  }
  ASSERT_TRUE(tvx::export_excel(storepoint, folder / "progress.xlsx"));
  const tvx::ImportResult result = tvx::import_excel(folder / "progress.xlsx");
  ASSERT_TRUE(result.project);
  for (const tvx::ImportMessage& message : result.messages) {
    EXPECT_NE(message.kind, tvx::ImportMessageKind::Warning) << message.row << ": " << message.text;
  }

  ExcelRoundTripState exported = excel_round_trip_state(project, storepoint);
  const ExcelRoundTripState imported =
      excel_round_trip_state(*result.project, *result.project->storepoints().front());
  // An unstarted activity is planned to take its original duration: the
  // import's own rule, whatever the workbook says.
  exported.activities.at("U-LESS").at("Duration At Completion") = "3";
  exported.activities.at("U-LESS").at("At Completion Percent Complete") = "0%";
  // A milestone's start and finish read back as exported, but its current
  // period keeps the other end the import's first dates gave it.
  for (const char* milestone : {"MS-OPEN", "MF-DONE"}) {
    exported.activities.at(milestone).erase("Current Period");
  }
  const std::vector<std::string> differences = excel_round_trip_differences(exported, imported);
  std::string shown;
  for (const std::string& difference : differences) {
    shown += difference + "\n";
  }
  EXPECT_TRUE(differences.empty()) << shown;
  // What the comparison rests on.
  EXPECT_EQ(exported.activities.at("P-DONE").at("Actual Finish"), "");
  EXPECT_EQ(exported.activities.at("P-DONE").at("At Completion Percent Complete"), "100%");
  EXPECT_EQ(exported.activities.at("P-OVER").at("Remaining Duration"), "10");
  EXPECT_EQ(exported.activities.at("U-LESS").at("Actual Start"), "");
}

// Typed values of a sheet by (row, column): a cell read in another kind,
// or a missing one read in any but text, has no value.
tvx::ExcelCellReader typed_sheet_reader(const std::map<std::pair<int, int>, tvx::ActivityData>& cells) {
  return [&cells](std::int32_t row, std::int32_t column,
                  tvx::SpreadsheetCellType kind) -> std::optional<tvx::ActivityData> {
    const auto found = cells.find({row, column});
    if (found == cells.end()) {
      return kind == tvx::SpreadsheetCellType::String ? std::optional<tvx::ActivityData>(std::string())
                                                      : std::nullopt;
    }
    const tvx::ActivityData& value = found->second;
    const bool fits = (kind == tvx::SpreadsheetCellType::String && std::holds_alternative<std::string>(value)) ||
                      (kind == tvx::SpreadsheetCellType::Number && std::holds_alternative<double>(value)) ||
                      (kind == tvx::SpreadsheetCellType::Percent && std::holds_alternative<tvx::percent_t>(value)) ||
                      (kind == tvx::SpreadsheetCellType::Date && std::holds_alternative<tvx::DateTime>(value));
    return fits ? std::optional<tvx::ActivityData>(value) : std::nullopt;
  };
}

// A percent cell that differs from what its row's activity shows is the
// user's edit and moves the activity's progress as a typed percent does.
TEST(ExcelRoundTrip, AnEditedPercentCellStillSetsTheProgress) {
  const tvx::testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 11)};
  struct Edit {
    const char* id;
    std::optional<int> actualStart;
    int remaining;
    const char* percentHeader;
    double percent;
    // After the import.
    bool started;
    bool finished;
    int remainingAfter;
  };
  const Edit edits[] = {
      {"A-QUARTER", {}, 10, "At Completion Percent Complete", 0.25, true, false, 7},
      {"A-NONE", 0, 4, "At Completion Percent Complete", 0.0, true, false, 10},
      {"O-HALF", 0, 12, "Original Percent Complete", 0.5, true, false, 4},
      {"A-ALL", 0, 3, "At Completion Percent Complete", 1.0, true, true, 0},
      {"O-UNCHANGED", 0, 12, "Original Percent Complete", 0.0, true, false, 12},
      // Nothing left, not yet finished: kept so, as no percent cell asks more.
      {"R-ZERO", 0, 0, nullptr, 0.0, true, false, 0},
  };
  const char* headers[] = {"Id", "Current Start", "Actual Start", "Original Duration", "Duration At Completion",
                           "Remaining Duration", "At Completion Percent Complete", "Original Percent Complete"};
  std::map<std::pair<int, int>, tvx::ActivityData> cells;
  for (int column = 0; column < 8; ++column) {
    cells.emplace(std::pair{0, column}, std::string(headers[column]));
  }
  int row = 1;
  for (const Edit& edit : edits) {
    cells.emplace(std::pair{row, 0}, std::string(edit.id));
    cells.emplace(std::pair{row, 1}, day(0));
    if (edit.actualStart) {
      cells.emplace(std::pair{row, 2}, day(*edit.actualStart));
    }
    cells.emplace(std::pair{row, 3}, 8.0);
    cells.emplace(std::pair{row, 4}, 10.0);
    cells.emplace(std::pair{row, 5}, static_cast<double>(edit.remaining));
    if (edit.percentHeader) {
      const int percentColumn = std::string_view(edit.percentHeader) == headers[6] ? 6 : 7;
      cells.emplace(std::pair{row, percentColumn}, tvx::percent_t{edit.percent});
    }
    ++row;
  }
  tvx::ImportResult result;
  tvx::import_excel_sheet(result, "edited.xlsx", 0, 0, row, 8, typed_sheet_reader(cells), {}, {});
  ASSERT_TRUE(result.project);
  for (const tvx::ImportMessage& message : result.messages) {
    EXPECT_NE(message.kind, tvx::ImportMessageKind::Warning) << message.row << ": " << message.text;
  }
  const tvx::Storepoint& storepoint = *result.project->storepoints().front();
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.id);
    const tvx::Activity* activity = storepoint.findActivityById(edit.id);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->isStarted(), edit.started);
    EXPECT_EQ(activity->isFinished(), edit.finished);
    EXPECT_EQ(activity->getRemainingDuration(), days(edit.remainingAfter));
    if (edit.started && !edit.actualStart) {
      EXPECT_EQ(activity->actualStart(), day(0));
    }
  }
}

} // namespace

// An Excel import, exported again and imported again, gives back every
// date, duration and relationship the workbook carries: the shared
// cost-loaded sample, imported from XER, exported as the first workbook.

#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/xer/xer_import.hpp"

#include "tvx/convert/excel/excel_column_mapping.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_value_text.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/test_data.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <map>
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

TEST(ExcelRoundTrip, TheSecondImportOfTheCostLoadedSampleEqualsTheFirst) {
  TVX_REQUIRE_TEST_DATA();
  const std::filesystem::path sample = *tvx::testing::test_data_folder() / "xer" / "sp10-cost-loaded.xer";
  if (!std::filesystem::exists(sample)) {
    GTEST_SKIP() << sample << " is absent";
  }
  const tvx::testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 1)};
  const tvx::testing::TemporaryFolder folder;
  const auto level = spdlog::get_level();
  spdlog::set_level(spdlog::level::off);

  std::ifstream in(sample, std::ios::binary);
  const auto original = tvx::import_xer(
      in, [](const tvx::XerProjectList&) -> tvx::XerImportChoice { return tvx::XerImportOptions{}; },
      [](double, std::string_view) {});
  ASSERT_TRUE(original);
  ASSERT_TRUE(tvx::export_excel(*original->storepoints().front(), folder / "first.xlsx"));
  const auto first = excel_round_trip_import(folder / "first.xlsx");
  ASSERT_TRUE(first);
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

} // namespace

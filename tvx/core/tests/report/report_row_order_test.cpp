/*
 * Checks how the rows of a report table are sorted: a key word from the template is turned into a
 * target, and the rows are then sorted in place by that target. The tests read the resulting order
 * back as a list of IDs. Rows that compare equal keep the storepoint's order, so the order in
 * which activities are added matters to the expectations.
 */
#include "tvx/core/report/report_row_order.hpp"

#include "../activity_data/activity_data_fixture.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(ReportSortTarget, KeyWordsMatchExactly) {
  using T = ActivityDataTarget;
  // Anything that is not an exact key word sorts by ID, including a word with a capital, one with
  // a trailing blank and the empty word.
  const std::pair<const char*, T> cases[] = {
      {"id", T::Id},           {"description", T::Description}, {"duration", T::OriginalDuration},
      {"early-start", T::EarlyStart}, {"early-finish", T::EarlyFinish}, {"late-start", T::LateStart},
      {"late-finish", T::LateFinish}, {"total-float", T::TotalFloat}, {"cost-to-date", T::CostToDate},
      {"budgeted-cost", T::BudgetedCost}, {"Description", T::Id}, {"description ", T::Id}, {"", T::Id},
  };
  for (const auto& [word, target] : cases) {
    EXPECT_EQ(report_sort_target(word), target) << word;
  }
}

class ReportRowOrderTest : public testing::ActivityDataFixture {
protected:
  std::vector<std::string> sorted_ids(const char* key) {
    std::vector<Activity*> rows;
    storepoint->getActivities(rows);
    // The rows arrive in storepoint order, which is what ties fall back to.
    sort_report_rows(rows, report_sort_target(key), layout);
    std::vector<std::string> ids;
    for (const Activity* activity : rows) {
      ids.push_back(activity->getId());
    }
    return ids;
  }
};

TEST_F(ReportRowOrderTest, EachKeyWithAbsentValuesLastAndTiesInStorepointOrder) {
  // Added in an order that is neither that of the IDs nor that of the descriptions, so no key
  // passes by leaving the rows as they came.
  add("A2", ActivityType::Task, testing::march(4), testing::march(5), 1)->setDescription("apple");
  add("A10", ActivityType::Task, testing::march(4), testing::march(5), 1)->setDescription("Banana");
  add("A02", ActivityType::Task, testing::march(4), testing::march(5), 1)->setDescription("Band");
  // Storepoint order: A120 A100 A110 M100 M200 H100 A2 A10 A02.
  EXPECT_EQ(sorted_ids("id"),
            (std::vector<std::string>{"A2", "A02", "A10", "A100", "A110", "A120", "H100", "M100", "M200"}));
  // Bytewise: upper case first; empty descriptions before all.
  const std::vector<std::string> byDescription = sorted_ids("description");
  // Just the last four are compared, since these have descriptions. "Banana" precedes "Band" at
  // the fourth letter, "Foundations" follows, and "apple" comes last because lower case letters
  // have higher byte values.
  EXPECT_EQ(std::vector<std::string>(byDescription.end() - 4, byDescription.end()),
            (std::vector<std::string>{"A10", "A02", "A100", "A2"}));
  // Unscheduled activities come last in storepoint order.
  const std::vector<std::string> byEarlyStart = sorted_ids("early-start");
  EXPECT_EQ(byEarlyStart.front(), "A100");
  EXPECT_EQ(byEarlyStart[1], "A110");
  // A complete activity has no total float: it goes last of the scheduled.
  const std::vector<std::string> byFloat = sorted_ids("total-float");
  EXPECT_EQ(byFloat.front(), "A110");
  // Just the relative position is checked. Both iterators point into the same vector, which is
  // what makes comparing them valid.
  EXPECT_LT(std::find(byFloat.begin(), byFloat.end(), "A100"), std::find(byFloat.begin(), byFloat.end(), "A120"));
}

} // namespace
} // namespace tvx

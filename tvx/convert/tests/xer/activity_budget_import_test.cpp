#include "tvx/convert/xer/activity_budget_import.hpp"

#include "xer_importer_fixture.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::XerTable;

XerTable planned_costs(std::vector<std::vector<std::string>> rows) {
  return XerTable{"TASKRSRC", {"taskrsrc_id", "task_id", "proj_id", "rsrc_id", "target_cost"}, std::move(rows)};
}

class ActivityBudgetImport : public testing::XerImporterTest {
protected:
  // Activities T1 to T4 for task ids 1 to 4 (T4 found by its uuid), T3
  // budgeted 5.00.
  ActivityBudgetImport() {
    for (std::int32_t task = 1; task <= 4; ++task) {
      addTask(task, task != 4);
    }
    storepoint.findActivityById("T3")->setBudgetedCost(currency_t{5000});
  }

  bool run(const std::vector<XerTable>& tables, std::int32_t project = 1) {
    return importActivityBudgets(stage(tables, project));
  }

  currency_t budget(const char* id) const { return activity(id).getBudgetedCost(); }
};

TEST_F(ActivityBudgetImport, AnActivityIsBudgetedWhatItsAssignmentsPlan) {
  ASSERT_TRUE(run({planned_costs({
      {"10", "1", "1", "7", "1000.5000"},
      {"11", "1", "1", "8", "234.2500"},
      {"12", "2", "1", "7", "0.0050"},    // half a cent rounds away from zero
      {"13", "2", "1", "8", ""},          // no cost planned
      {"14", "4", "1", "7", "12.3449"},   // found by uuid, rounded to the cent
      {"15", "1", "2", "7", "99"},        // another project's row
      {"16", "9", "1", "7", "50"},        // a task the storepoint lacks
  })}));
  EXPECT_EQ(budget("T1"), currency_t{1234750});
  EXPECT_EQ(budget("T2"), currency_t{10});
  EXPECT_EQ(budget("T4"), currency_t{12340});
  // Without rows of its own an activity keeps its budget.
  EXPECT_EQ(budget("T3"), currency_t{5000});
}

TEST_F(ActivityBudgetImport, TheCostToDateFollowsTheBudget) {
  Activity& finished = *storepoint.findActivityById("T1");
  finished.setActualStart(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1)));
  finished.setActualFinish(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 3)));
  ASSERT_TRUE(finished.isFinished());
  ASSERT_TRUE(run({planned_costs({{"10", "1", "1", "7", "80"}})}));
  EXPECT_EQ(finished.getCostToDate(CostToDateCalculation::AtCompletionPercentComplete), currency_t{80000});
}

TEST_F(ActivityBudgetImport, AFileWithoutPlannedCostsChangesNoBudget) {
  ASSERT_TRUE(run({XerTable{"TASKRSRC", {"taskrsrc_id", "task_id", "proj_id", "rsrc_id"}, {{"10", "1", "1", "7"}}}}));
  ASSERT_TRUE(run({}));
  for (const char* id : {"T1", "T2", "T4"}) {
    EXPECT_EQ(budget(id), currency_t{0}) << id;
  }
  EXPECT_EQ(budget("T3"), currency_t{5000});
}

} // namespace
} // namespace tvx

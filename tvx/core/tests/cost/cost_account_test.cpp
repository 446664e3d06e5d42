#include "tvx/core/checker/cpm_checker_parameters.hpp"
#include "tvx/core/checker/cpm_checker_results.hpp"
#include "tvx/core/cost/cost_account.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(CostAccount, ChildrenAreHeldByValueAndCopiedWholly) {
  CostAccount root("Total Project");
  EXPECT_FALSE(root.uuid().is_nil());
  CostAccount& first = root.addChild(CostAccount("Category 1"));
  first.addChild(CostAccount("Sub"));
  root.addChild(CostAccount("Category 2"));
  ASSERT_EQ(root.children().size(), 2u);
  EXPECT_EQ(root.children()[0].name(), "Category 1");

  CostAccount copy("Other");
  copy = root;
  EXPECT_EQ(copy.uuid(), root.uuid());
  EXPECT_EQ(copy.name(), "Total Project");
  ASSERT_EQ(copy.children().size(), 2u);
  ASSERT_EQ(copy.children()[0].children().size(), 1u);
  EXPECT_EQ(copy.children()[0].children()[0].uuid(), root.children()[0].children()[0].uuid());
  copy.children()[0].setName("Renamed");
  EXPECT_EQ(root.children()[0].name(), "Category 1");

  EXPECT_EQ(root.find(root.children()[0].children()[0].uuid()), &root.children()[0].children()[0]);
  EXPECT_EQ(root.find(CostAccount("x").uuid()), nullptr);
}

TEST(CPMCheckerRecords, DefaultThresholdsAndANeverRunResult) {
  const CPMCheckerParameters parameters;
  EXPECT_EQ(parameters.open_starts, 1);
  EXPECT_EQ(parameters.open_finishes, 1);
  EXPECT_EQ(parameters.excess_free_float, 45);
  EXPECT_EQ(parameters.excess_total_float, 45);
  EXPECT_EQ(parameters.excess_duration, 45);
  EXPECT_EQ(parameters.minimum_percent_critical, 10);
  EXPECT_EQ(parameters.maximum_percent_critical, 25);
  EXPECT_EQ(parameters.constraints, 1);
  EXPECT_EQ(parameters.excess_lag, 30);

  const CPMCheckerResults results;
  EXPECT_TRUE(results.date.is_not_a_date_time());
  EXPECT_FALSE(results.passed);
  EXPECT_EQ(results.parameters, parameters);
  EXPECT_EQ(results.percent_critical, CheckResult::Failed);
}

} // namespace
} // namespace tvx

/*
 * Checks the cost roll-ups of an account tree against figures worked by hand and against a slow,
 * direct definition. The fixture books a few activities on accounts of a storepoint. The tests
 * then compare three routes to the same sums: the naive functions, the rows of cost_account_table
 * and the methods of the account. Further tests cover row order and depth, integer wrap-around,
 * collecting a subtree's activities and a storepoint with no activities.
 */
#include "tvx/core/cost/cost_account_totals.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Calculation = CostToDateCalculation;

constexpr Calculation modes[] = {Calculation::AtCompletionPercentComplete, Calculation::OriginalPercentComplete,
                          Calculation::PhysicalPercentComplete};

// The roll-ups as first defined: each account scans every activity and adds
// its children's results. The oracle for the bucketed implementation.
currency_t naive_budget(const CostAccount& account, const Storepoint& storepoint, bool rolled) {
  // The sum is not set explicitly, so the function relies on a default-constructed currency_t
  // being zero.
  currency_t sum;
  for (const auto& activity : storepoint.activities()) {
    if (activity->getCostAccount() == account.uuid()) {
      sum += activity->getBudgetedCost();
    }
  }
  // Without rolled the sum stops at the activities booked on this account. With it, the recursion
  // passes true on, so all levels below are included.
  if (rolled) {
    for (const CostAccount& child : account.children()) {
      sum += naive_budget(child, storepoint, true);
    }
  }
  return sum;
}

currency_t naive_cost_to_date(const CostAccount& account, const Storepoint& storepoint, Calculation mode, bool rolled) {
  currency_t sum;
  for (const auto& activity : storepoint.activities()) {
    if (activity->getCostAccount() == account.uuid()) {
      sum += activity->getCostToDate(mode);
    }
  }
  if (rolled) {
    for (const CostAccount& child : account.children()) {
      sum += naive_cost_to_date(child, storepoint, mode, true);
    }
  }
  return sum;
}

currency_t naive_cost_to_complete(const CostAccount& account, const Storepoint& storepoint, Calculation mode, bool rolled) {
  currency_t sum;
  for (const auto& activity : storepoint.activities()) {
    if (activity->getCostAccount() == account.uuid()) {
      // Subtracts per activity, so a cost to date above the budget counts as a negative amount
      // instead of being cut off at zero.
      sum += activity->getBudgetedCost() - activity->getCostToDate(mode);
    }
  }
  if (rolled) {
    for (const CostAccount& child : account.children()) {
      sum += naive_cost_to_complete(child, storepoint, mode, true);
    }
  }
  return sum;
}

// Total Project
//   A        t1: 1,000.00, half done physically
//     A1     t2: 200.00, a quarter done; t3: 300.00 with 400.00 entered as cost to date
//     A2
//   B        t4: 50.00, done physically
// Total Project itself: t5: 10.00. t6 names no account of the tree.
class CostRollupTest : public ::testing::Test {
protected:
  // The clock is fixed before the storepoint is built, which keeps the tests independent of the
  // day they run on.
  CostRollupTest() : clock(boost::gregorian::date(2024, 1, 1)), storepoint("Current", BaseUnit::Days, nullptr) {
    CostAccount& root = storepoint.costAccounts();
    CostAccount& a_account = root.addChild(CostAccount("A"));
    a_account.addChild(CostAccount("A1"));
    a_account.addChild(CostAccount("A2"));
    root.addChild(CostAccount("B"));
    a = &root.children()[0];
    a1 = &a->children()[0];
    a2 = &a->children()[1];
    b = &root.children()[1];
    // Amounts are whole thousandths: 1000000 here is the 1,000.00 in the tree above.
    t1 = add("T1", a->uuid(), 1000000, 0.5);
    t2 = add("T2", a1->uuid(), 200000, 0.25);
    t3 = add("T3", a1->uuid(), 300000, 0.0);
    // The entered 400000 stands in place of an amount derived from the percentage, which would be
    // 0 at 0.0 done.
    t3->setCostToDate(currency_t{400000}, true);
    t4 = add("T4", b->uuid(), 50000, 1.0);
    t5 = add("T5", root.uuid(), 10000, 0.0);
    // Books 999000 on a random uuid. If a roll-up wrongly picked up activities of unknown
    // accounts, root's totals would be far off.
    add("T6", generate_uuid(), 999000, 1.0);
  }

  // Fills a local activity first and then moves it into the storepoint. The returned pointer
  // refers to the stored one, and the tests rely on it staying valid while more activities are
  // added.
  Activity* add(const std::string& id, const boost::uuids::uuid& account, std::int64_t budget, double physical) {
    Activity activity(id, &storepoint);
    activity.setCostAccount(account);
    activity.setBudgetedCost(currency_t{budget});
    activity.setPhysicalPercentComplete(percent_t{physical});
    return storepoint.createActivity(std::move(activity));
  }

  const CostAccount& root() const { return storepoint.costAccounts(); }

  // Must be declared before storepoint: members are constructed in this order and destroyed in
  // reverse, so the fixed time covers the storepoint's whole life.
  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  CostAccount* a;
  CostAccount* a1;
  CostAccount* a2;
  CostAccount* b;
  Activity* t1;
  Activity* t2;
  Activity* t3;
  Activity* t4;
  Activity* t5;
};

TEST_F(CostRollupTest, FiguresWorkedByHand) {
  const Calculation physical = Calculation::PhysicalPercentComplete;
  EXPECT_EQ(a->directBudget(storepoint), currency_t{1000000});
  // T1 with 1000000 plus A1's 200000 and 300000.
  EXPECT_EQ(a->budgetedCost(storepoint), currency_t{1500000});
  EXPECT_EQ(a->directCostToDate(storepoint, physical), currency_t{500000});
  // T1 gives 500000, T2 a quarter of 200000, which is 50000, and T3 its entered 400000.
  EXPECT_EQ(a->costToDate(storepoint, physical), currency_t{950000});
  // 1500000 less 950000. T1 leaves 500000, T2 leaves 150000 and T3 leaves -100000.
  EXPECT_EQ(a->costToComplete(storepoint, physical), currency_t{550000});
  // The entered cost to date beyond the budget makes A1's remainder negative.
  EXPECT_EQ(a1->directCostToComplete(storepoint, physical), currency_t{50000});
  // T2 contributes nothing under this calculation, as its progress is set only as a physical
  // percentage. That leaves T3's entered 400000, and 500000 - 400000 = 100000 as the remainder.
  EXPECT_EQ(a1->directCostToDate(storepoint, Calculation::AtCompletionPercentComplete), currency_t{400000});
  EXPECT_EQ(a1->directRemainingBudget(storepoint, Calculation::AtCompletionPercentComplete), currency_t{100000});
  // 10000 on root itself, 1500000 under A and 50000 under B. T6 is not part of it.
  EXPECT_EQ(root().budgetedCost(storepoint), currency_t{1560000});
  // 950000 under A plus 50000 for the finished T4. T5 has not begun and adds 0.
  EXPECT_EQ(root().costToDate(storepoint, physical), currency_t{1000000});
  EXPECT_EQ(root().remainingBudget(storepoint, physical), currency_t{560000});
  // Accounts without activities and children give 0.
  EXPECT_EQ(a2->budgetedCost(storepoint), currency_t{0});
  EXPECT_EQ(a2->remainingBudget(storepoint, physical), currency_t{0});

  // Starts from a stray value to show that the call overwrites its output and does not add to it.
  // An unknown account must also write 0 and not leave the previous 500000 standing.
  currency_t direct{123};
  direct_budgeted_cost(a1->uuid(), direct, storepoint);
  EXPECT_EQ(direct, currency_t{500000});
  direct_budgeted_cost(generate_uuid(), direct, storepoint);
  EXPECT_EQ(direct, currency_t{0});
  direct_budgeted_cost(a->uuid(), direct, storepoint);
  EXPECT_EQ(direct, currency_t{1000000}); // children not included
}

TEST_F(CostRollupTest, EveryRollupOfEveryAccountMatchesTheDefinition) {
  // Root followed by its descendants is the order of the table's rows, which lets the loop below
  // pair the two by index.
  std::vector<const CostAccount*> accounts{&root()};
  root().appendDescendants(accounts);
  for (const Calculation mode : modes) {
    const std::vector<CostAccountRow> table = cost_account_table(root(), storepoint, mode);
    ASSERT_EQ(table.size(), accounts.size());
    for (std::size_t i = 0; i < accounts.size(); ++i) {
      const CostAccount& account = *accounts[i];
      SCOPED_TRACE(account.name() + " mode " + std::to_string(static_cast<int>(mode)));
      const CostAccountTotals& row = table[i].totals;
      // A row points at the account in the tree and holds no copy, so the tree must outlive the
      // table.
      EXPECT_EQ(table[i].account, &account);
      EXPECT_EQ(row.directBudget, naive_budget(account, storepoint, false));
      EXPECT_EQ(row.budgetedCost, naive_budget(account, storepoint, true));
      EXPECT_EQ(row.directCostToDate, naive_cost_to_date(account, storepoint, mode, false));
      EXPECT_EQ(row.costToDate, naive_cost_to_date(account, storepoint, mode, true));
      EXPECT_EQ(row.directCostToComplete(), naive_cost_to_complete(account, storepoint, mode, false));
      EXPECT_EQ(row.costToComplete(), naive_cost_to_complete(account, storepoint, mode, true));

      // The row has just been checked against the naive sums, so it now serves as the reference
      // for the account's own methods.
      EXPECT_EQ(account.directBudget(storepoint), row.directBudget);
      EXPECT_EQ(account.budgetedCost(storepoint), row.budgetedCost);
      EXPECT_EQ(account.directCostToDate(storepoint, mode), row.directCostToDate);
      EXPECT_EQ(account.costToDate(storepoint, mode), row.costToDate);
      EXPECT_EQ(account.directCostToComplete(storepoint, mode), row.directCostToComplete());
      EXPECT_EQ(account.costToComplete(storepoint, mode), row.costToComplete());
      // Remaining budget and cost to complete are two names for one figure, both direct and rolled
      // up.
      EXPECT_EQ(account.directRemainingBudget(storepoint, mode), row.directCostToComplete());
      EXPECT_EQ(account.remainingBudget(storepoint, mode), row.costToComplete());
      // Cost to complete plus cost to date is the budget.
      EXPECT_EQ(row.costToComplete() + row.costToDate, row.budgetedCost);
    }
  }
}

TEST_F(CostRollupTest, EnteredCostToDateCountsUnderEveryMode) {
  for (const Calculation mode : modes) {
    // T2's share changes with the mode, so it is taken off first. What is left is T3's entered
    // amount, the same in all three modes.
    EXPECT_EQ(a1->directCostToDate(storepoint, mode) - t2->getCostToDate(mode), currency_t{400000});
  }
  // An unknown calculation takes the stored amounts.
  EXPECT_EQ(b->directCostToDate(storepoint, static_cast<Calculation>(7)), t4->storedCostToDate());
}

TEST_F(CostRollupTest, TableRowsNestUnderTheirParents) {
  const std::vector<CostAccountRow> table = cost_account_table(root(), storepoint, Calculation::PhysicalPercentComplete);
  std::vector<std::string> names;
  std::vector<std::size_t> depths;
  for (const CostAccountRow& row : table) {
    names.push_back(row.account->name());
    depths.push_back(row.depth);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Total Project", "A", "A1", "A2", "B"}));
  // Depth counts from 0 at the account the table was asked for. It falls back from 2 to 1 where B
  // follows A2.
  EXPECT_EQ(depths, (std::vector<std::size_t>{0, 1, 2, 2, 1}));
}

TEST_F(CostRollupTest, SumsWrapInsteadOfOverflowing) {
  const std::int64_t big = std::numeric_limits<std::int64_t>::max();
  add("Huge", a2->uuid(), big, 0.0);
  add("Huger", a2->uuid(), big, 0.0);
  // Twice 2^63 - 1 is 2^64 - 2, which wraps to -2 in 64 bits. The addition must therefore be done
  // in a way that defines wrapping, as plain signed overflow is undefined in C++.
  EXPECT_EQ(a2->directBudget(storepoint), currency_t{-2});
  EXPECT_EQ(a2->budgetedCost(storepoint), currency_t{-2});
}

TEST_F(CostRollupTest, SubtreeActivitiesInAccountOrder) {
  std::vector<const Activity*> list;
  root().activities(storepoint, list);
  // T5 was created fifth but comes first, because root precedes its children. Within A1, T2 and T3
  // keep their order of creation, and T6 is left out.
  EXPECT_EQ(list, (std::vector<const Activity*>{t5, t1, t2, t3, t4}));
  // The list starts with an entry to show that activities appends and does not clear.
  std::vector<const Activity*> of_a{t5};
  a->activities(storepoint, of_a);
  EXPECT_EQ(of_a, (std::vector<const Activity*>{t5, t1, t2, t3}));
  std::vector<const Activity*> none;
  a2->activities(storepoint, none);
  EXPECT_TRUE(none.empty());
}

TEST(CostRollup, RootWithoutActivities) {
  const testing::ScopedFixedClock clock(boost::gregorian::date(2024, 1, 1));
  const Storepoint storepoint("Empty", BaseUnit::Days, nullptr);
  const CostAccount& root = storepoint.costAccounts();
  // A new storepoint already owns a root account, so callers need not create one before asking for
  // totals.
  EXPECT_EQ(root.name(), "Total Project");
  EXPECT_TRUE(root.descendants().empty());
  EXPECT_EQ(root.findParent(root.uuid()), nullptr);
  for (const Calculation mode : modes) {
    EXPECT_EQ(root.budgetedCost(storepoint), currency_t{0});
    EXPECT_EQ(root.costToDate(storepoint, mode), currency_t{0});
    EXPECT_EQ(root.costToComplete(storepoint, mode), currency_t{0});
    EXPECT_EQ(root.remainingBudget(storepoint, mode), currency_t{0});
  }
}

} // namespace
} // namespace tvx

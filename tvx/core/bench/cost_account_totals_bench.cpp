// Cost roll-ups of a storepoint with 100,000 activities over a tree of 5,050
// accounts (50 groups of 100): the whole table and the root's rolled-up
// budget. Both take one pass over the activities, whatever the number of
// accounts.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/cost/cost_account_totals.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the same storepoint for a given count on each call. The account list holds the 50 groups
// as well as their 5,000 leaves, so activities are charged to inner accounts too and a group's
// total mixes its own costs with those of its leaves. The root is not in the list and gets no
// activity of its own.
std::unique_ptr<tvx::Storepoint> make_storepoint(int activity_count) {
  auto storepoint = std::make_unique<tvx::Storepoint>("Bench", tvx::BaseUnit::Days, nullptr);
  std::vector<boost::uuids::uuid> accounts;
  tvx::CostAccount& root = storepoint->costAccounts();
  for (int group = 0; group < 50; ++group) {
    // The reference to a group is used only while its own leaves are added. What is kept for later
    // is the uuid, so no account reference has to survive the growth of the tree.
    tvx::CostAccount& parent = root.addChild(tvx::CostAccount("Group " + std::to_string(group)));
    accounts.push_back(parent.uuid());
    for (int leaf = 0; leaf < 100; ++leaf) {
      accounts.push_back(parent.addChild(tvx::CostAccount("Leaf " + std::to_string(leaf))).uuid());
    }
  }
  // The fixed seed makes runs comparable. Each activity takes three draws in this order (account,
  // cost, percent), so adding or moving a draw changes all the data after it.
  std::mt19937 random(5);
  for (int i = 0; i < activity_count; ++i) {
    std::string id = "A";
    id += std::to_string(i);
    tvx::Activity activity(std::move(id), storepoint.get());
    activity.setCostAccount(accounts[random() % accounts.size()]);
    activity.setBudgetedCost(tvx::currency_t{static_cast<std::int64_t>(random() % 1000000)});
    // Gives 0.00 to 0.99; no activity reaches 1.0.
    activity.setPhysicalPercentComplete(tvx::percent_t{static_cast<double>(random() % 100) / 100.0});
    storepoint->createActivity(std::move(activity));
  }
  return storepoint;
}

void BM_CostAccountTable(benchmark::State& state) {
  const auto storepoint = make_storepoint(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto table = tvx::cost_account_table(storepoint->costAccounts(), *storepoint,
                                         tvx::CostToDateCalculation::PhysicalPercentComplete);
    benchmark::DoNotOptimize(table.data());
  }
  // Counts activities, not accounts, so the rates at 10,000 and 100,000 can be compared directly:
  // equal rates mean linear growth.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CostAccountTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RootBudgetedCost(benchmark::State& state) {
  const auto storepoint = make_storepoint(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(storepoint->costAccounts().budgetedCost(*storepoint));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RootBudgetedCost)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

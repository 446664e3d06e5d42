/*
 * Runs the command that replaces the cost account tree and moves activities between accounts, with
 * and without a list of moves. Each test edits a local tree, hands it to the command and lets the
 * shared helper check Do, Undo and Redo.
 */
#include "tvx/app/commands/cost_account_manip_command.hpp"

#include "command_test_project.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx::app {
namespace {

using testing::CommandTestProject;

TEST(CostAccountManipCommand, SwapsTreesAndMovesActivitiesOnce) {
  CommandTestProject p;
  // Labour is removed: its activities go to Site; Site's to the root (a
  // chain: every activity is tested once, against its account before).
  const auto root = p.storepoint->costAccounts().uuid();
  p.activity("A1020")->setCostAccount(p.site);
  CostAccount tree = p.storepoint->costAccounts();
  // Clearing the children drops Labour together with Site below it; Site is then added again under
  // the root with its old UUID, so it stays a valid target.
  tree.children().clear();
  tree.addChild(CostAccount("Site", p.site));
  CostAccountManipCommand command(&p.host, *p.storepoint, tree,
                                  {{p.labour, p.site}, {p.site, root}, {p.labour, root}});
  EXPECT_EQ(command.GetName(), "Cost Account Changes");
  expect_exact_undo_redo(p, command);
  // A1010 goes from Labour to Site and stops there, although another pair leads from Site to the
  // root. The first pair for Labour wins over the later one.
  EXPECT_EQ(p.activity("A1010")->getCostAccount(), p.site);
  EXPECT_EQ(p.activity("A1020")->getCostAccount(), root);
  EXPECT_EQ(command.movedActivities().size(), 2u);
  EXPECT_EQ(p.host.hints.front(), (std::pair<std::int32_t, std::string>{0x30, "cost account manipulation command do"}));
  EXPECT_EQ(p.host.hints[1], (std::pair<std::int32_t, std::string>{0x30, "cost account manipulation command undo"}));
}

TEST(CostAccountManipCommand, WithoutReassignmentsOnlyTheTreesSwap) {
  CommandTestProject p;
  CostAccount tree = p.storepoint->costAccounts();
  tree.addChild(CostAccount("Plant", testing::command_test_uuid(122)));
  CostAccountManipCommand command(&p.host, *p.storepoint, tree, {});
  expect_exact_undo_redo(p, command);
  // The new Plant account alone changes the dump, which the helper requires.
  EXPECT_TRUE(command.movedActivities().empty());
}

} // namespace
} // namespace tvx::app

/*
 * Checks the helpers for deleting cost accounts: the list of old-to-new uuid pairs, the copy of
 * the tree without one account, and the prompt for a replacement. The pair list is carried from
 * one deletion to the next, so the order of the calls decides the result.
 */
#include "tvx/ui/wx/dialogs/cost_account_edits.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

boost::uuids::uuid cost_edit_uuid(unsigned char n) { return tvx::testing::uuid_ending(n); }

TEST(CostAccountEdits, ReassignmentsFollowLaterDeletions) {
  const auto X = cost_edit_uuid(1), Y = cost_edit_uuid(2), Z = cost_edit_uuid(3), W = cost_edit_uuid(4);
  CostAccountReassignments pairs;
  record_cost_account_reassignments(pairs, {X}, Y);
  record_cost_account_reassignments(pairs, {Y}, Z);
  // X was sent to Y, and Y then to Z, so the first pair is rewritten to end at Z and no pair leads
  // to a deleted account.
  EXPECT_EQ(pairs, (CostAccountReassignments{{X, Z}, {Y, Z}}));
  // A deleted subtree: every removed uuid, in order, to the replacement;
  // earlier pairs into any of them follow.
  record_cost_account_reassignments(pairs, {Z, W}, X);
  // X is the replacement here although it was removed earlier, so its own pair ends as X to X and
  // is kept.
  EXPECT_EQ(pairs, (CostAccountReassignments{{X, X}, {Y, X}, {Z, X}, {W, X}}));
}

TEST(CostAccountEdits, PrunedTreeAndPrompt) {
  CostAccount root("Total", cost_edit_uuid(1));
  CostAccount labour("Labour", cost_edit_uuid(2));
  labour.addChild(CostAccount("Site", cost_edit_uuid(3)));
  root.addChild(labour);
  root.addChild(CostAccount("Plant", cost_edit_uuid(4)));
  // Removing Labour takes its child Site along, while the sibling Plant stays.
  const CostAccount pruned = cost_account_tree_without(root, cost_edit_uuid(2));
  EXPECT_EQ(pruned.find(cost_edit_uuid(2)), nullptr);
  EXPECT_EQ(pruned.find(cost_edit_uuid(3)), nullptr);
  EXPECT_NE(pruned.find(cost_edit_uuid(4)), nullptr);
  EXPECT_NE(root.find(cost_edit_uuid(3)), nullptr) << "the original keeps its accounts";
  EXPECT_EQ(cost_account_tree_without(root, cost_edit_uuid(1)).children().size(), 2u) << "the root is never removed";
  EXPECT_EQ(cost_account_replacement_message(1),
            "Select a cost account to use for any activities that were assigned to the deleted cost account");
  EXPECT_EQ(cost_account_replacement_message(3),
            "Select a cost account to use for any activities that were assigned to the deleted 3 cost accounts");
}

} // namespace
} // namespace tvx::ui::wx

/*
 * Checks the tree of cost accounts: deep copying, identity by uuid, searching, traversal order,
 * stable addresses and removal with its error log. The fixture builds one small tree and keeps
 * plain pointers into it, which the tests compare with the results of searches. Removal tests
 * capture the log as well, because a failed removal must report exactly one error and a successful
 * one none. The last test covers the default thresholds and results of the CPM checker.
 */
#include "tvx/core/checker/cpm_checker_parameters.hpp"
#include "tvx/core/checker/cpm_checker_results.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // Assignment replaces the identity too: the uuid that copy was created with gives way to root's.
  copy = root;
  EXPECT_EQ(copy.uuid(), root.uuid());
  EXPECT_EQ(copy.name(), "Total Project");
  ASSERT_EQ(copy.children().size(), 2u);
  ASSERT_EQ(copy.children()[0].children().size(), 1u);
  EXPECT_EQ(copy.children()[0].children()[0].uuid(), root.children()[0].children()[0].uuid());
  // Renaming at two depths of the copy shows that no level of children is shared with the source.
  copy.children()[0].setName("Renamed");
  EXPECT_EQ(root.children()[0].name(), "Category 1");
  copy.children()[0].children()[0].setName("Renamed too");
  EXPECT_EQ(root.children()[0].children()[0].name(), "Sub");

  // Compares addresses, so find must return the stored account itself and not an equal copy.
  EXPECT_EQ(root.find(root.children()[0].children()[0].uuid()), &root.children()[0].children()[0]);
  EXPECT_EQ(root.find(CostAccount("x").uuid()), nullptr);
}

TEST(CostAccount, NewAccountsHaveRandomVersion4Uuids) {
  const CostAccount a("Labour");
  const CostAccount b("Labour");
  EXPECT_EQ(a.uuid().version(), boost::uuids::uuid::version_random_number_based);
  // The names are equal, so only the uuid tells the two accounts apart.
  EXPECT_NE(a.uuid(), b.uuid());
  EXPECT_TRUE(a.children().empty());
  const boost::uuids::uuid kept = generate_uuid();
  // Passing a uuid keeps it, as is needed when an account must retain an existing identity.
  const CostAccount read("Read", kept);
  EXPECT_EQ(read.uuid(), kept);
  EXPECT_EQ(read.name(), "Read");
}

// Total Project
//   A
//     A1
//       A1a
//     A2
//   B
//     B1
class CostTreeTest : public ::testing::Test {
protected:
  CostTreeTest() {
    CostAccount& a_account = root.addChild(CostAccount("A"));
    // addChild returns the stored child, not the argument, so chaining the calls builds the next
    // level down.
    a_account.addChild(CostAccount("A1")).addChild(CostAccount("A1a"));
    a_account.addChild(CostAccount("A2"));
    root.addChild(CostAccount("B")).addChild(CostAccount("B1"));
    // The pointers are taken once the whole tree stands.
    a = &root.children()[0];
    a1 = &a->children()[0];
    a1a = &a1->children()[0];
    a2 = &a->children()[1];
    b = &root.children()[1];
    b1 = &b->children()[0];
  }

  static std::vector<std::string> names(const std::vector<const CostAccount*>& accounts) {
    std::vector<std::string> result;
    for (const CostAccount* account : accounts) {
      result.push_back(account->name());
    }
    return result;
  }

  // Builds the full expected message. The relation is "child" for a direct removal and
  // "descendent", in that spelling, for a recursive one.
  std::string removal_error(const CostAccount& removed, const CostAccount& from, const char* relation) const {
    return "Attempt to remove cost account '" + removed.name() + "' (" + cached_uuid_to_string(removed.uuid()) +
           ") child which is not a " + relation + " of cost account '" + from.name() + "' (" +
           cached_uuid_to_string(from.uuid()) + ")";
  }

  CostAccount root{"Total Project"};
  // These point into root and own nothing. Once an account is removed, the pointers to it and to
  // its descendants dangle, so a test must not use them afterwards.
  CostAccount* a;
  CostAccount* a1;
  CostAccount* a1a;
  CostAccount* a2;
  CostAccount* b;
  CostAccount* b1;
};

TEST_F(CostTreeTest, Searches) {
  EXPECT_EQ(root.find(root.uuid()), &root);
  // find counts the starting account as a match, while findDescendant begins below it.
  EXPECT_EQ(root.findDescendant(root.uuid()), nullptr);
  EXPECT_EQ(root.find(a1a->uuid()), a1a);
  EXPECT_EQ(root.findDescendant(b1->uuid()), b1);
  EXPECT_EQ(a->find(b1->uuid()), nullptr);
  EXPECT_EQ(root.findParent(a1a->uuid()), a1);
  EXPECT_EQ(root.findParent(b->uuid()), &root);
  EXPECT_EQ(root.findParent(root.uuid()), nullptr);
  // B1 does have a parent, but it lies outside A's subtree, and the search does not climb.
  EXPECT_EQ(a->findParent(b1->uuid()), nullptr);
  // Depth first, with a parent ahead of its children and siblings in the order they were added.
  EXPECT_EQ(names(root.descendants()), (std::vector<std::string>{"A", "A1", "A1a", "A2", "B", "B1"}));
  EXPECT_EQ(names(b1->descendants()), std::vector<std::string>{});
  std::vector<const CostAccount*> list{&root};
  // Appends to what the list already holds and leaves out A itself, so a caller who wants the
  // account puts it in first.
  a->appendDescendants(list);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Total Project", "A1", "A1a", "A2"}));

  // The mutable overloads find the same accounts.
  CostAccount& tree = root;
  tree.find(a2->uuid())->setName("A two");
  EXPECT_EQ(a2->name(), "A two");
  EXPECT_EQ(tree.findParent(a2->uuid()), a);
  EXPECT_EQ(tree.findDescendant(a->uuid()), a);
}

TEST_F(CostTreeTest, AccountsKeepTheirAddressesWhenSiblingsChange) {
  root.addChild(CostAccount("C"));
  // Adds A3 to A102, enough growth to move the elements of a plain contiguous array and so
  // invalidate a2.
  for (int i = 0; i < 100; ++i) {
    a->addChild(CostAccount("A" + std::to_string(i + 3)));
  }
  EXPECT_EQ(a2->name(), "A2");
  // Erasing the first sibling moves B from index 1 to index 0, yet its address must not change.
  // From here on a, a1, a1a and a2 dangle.
  EXPECT_TRUE(root.removeChild(*a, false));
  EXPECT_EQ(b->name(), "B");
  EXPECT_EQ(root.find(b1->uuid()), b1);
  EXPECT_EQ(&root.children()[0], b);
}

TEST_F(CostTreeTest, RemovingADirectChild) {
  testing::LogCapture log;
  // A copy has the same uuid but another address, so this removal shows that accounts are matched
  // by uuid. It also stays readable after the original is gone.
  const CostAccount removed = *b;
  EXPECT_TRUE(root.removeChild(removed, false));
  EXPECT_EQ(names(root.descendants()), (std::vector<std::string>{"A", "A1", "A1a", "A2"}));
  EXPECT_TRUE(log.records().empty());
}

TEST_F(CostTreeTest, RemovingAGrandchildNeedsRecursive) {
  testing::LogCapture log;
  const CostAccount grandchild = *a1;
  EXPECT_FALSE(root.removeChild(grandchild, false));
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{removal_error(grandchild, root, "child")}));
  EXPECT_EQ(root.descendants().size(), 6u);
  // Stops the test here if the count is wrong, since the next lines index the first record.
  ASSERT_EQ(log.records().size(), 1u);
  EXPECT_EQ(log.records()[0].file, "tvx/core/src/cost/cost_account.cpp");
  EXPECT_EQ(log.records()[0].function, "tvx::CostAccount::removeChild");

  // With recursive set it goes, with its own children, and nothing is logged
  // for the subtrees searched on the way.
  log.clear();
  EXPECT_TRUE(root.removeChild(grandchild, true));
  // Removing A1 takes A1a along, so four of the six descendants remain.
  EXPECT_EQ(names(root.descendants()), (std::vector<std::string>{"A", "A2", "B", "B1"}));
  EXPECT_TRUE(log.records().empty());

  // Found in the last subtree after searching the others: still silent.
  EXPECT_TRUE(root.removeChild(*b1, true));
  EXPECT_TRUE(log.records().empty());
}

TEST_F(CostTreeTest, FailedRecursiveRemovalLogsOnce) {
  testing::LogCapture log;
  const CostAccount stranger("Stranger");
  // The search fails in all subtrees, but the single message names root, where the call began, and
  // not the accounts visited on the way.
  EXPECT_FALSE(root.removeChild(stranger, true));
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{removal_error(stranger, root, "descendent")}));
  // An account is never its own child.
  log.clear();
  EXPECT_FALSE(a->removeChild(*a, true));
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{removal_error(*a, *a, "descendent")}));
  EXPECT_EQ(root.descendants().size(), 6u);
}

// The reference passed in dies with the account it names, so removeChild must be done with it
// before erasing.
TEST_F(CostTreeTest, RemovingTheAccountPassedIn) {
  // The argument may be the very account removed.
  EXPECT_TRUE(root.removeChild(*a1a, true));
  EXPECT_EQ(names(root.descendants()), (std::vector<std::string>{"A", "A1", "A2", "B", "B1"}));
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
  // A check starts out as failed, so a result that was never run cannot be taken for a pass.
  EXPECT_EQ(results.percent_critical, CheckResult::Failed);
}

} // namespace
} // namespace tvx

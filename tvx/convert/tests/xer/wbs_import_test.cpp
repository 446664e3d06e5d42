/*
 * Stages small PROJWBS tables in SQLite, runs importWbs for project 1 and checks what it leaves in
 * two places: the storepoint, which gains the activity codes, their values and the outline, and
 * the import maps, which gain each walked node's code value and parent link. Most tests go through
 * the fixture, whose storepoint and maps start empty for each test. The sibling order test builds
 * its own for each case instead. Values are compared as ordered lists, so the expectations also
 * pin down the order in which the nodes are walked.
 */
#include "tvx/convert/xer/wbs_import.hpp"

#include "xer_fixture.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using testing::XerTable;

// wbs_id, seq_num, project node flag, name, parent.
XerTable wbs(std::vector<std::vector<std::string>> nodes) {
  XerTable table{"PROJWBS", {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"}, {}};
  for (auto& node : nodes) {
    // Every node must hold five strings in the order given above. The project id is put in second
    // place, so all rows belong to project 1, the one run() imports.
    table.rows.push_back({node[0], "1", node[1], node[2], node[3], node[4]});
  }
  return table;
}

// Returns the names in the order the code holds them. A missing code and a code without values
// both give an empty list, so comparing with {} does not tell the two apart.
std::vector<std::string> values_of(const Storepoint& storepoint, std::string_view code) {
  std::vector<std::string> names;
  if (const ActivityCode* found = storepoint.getActivityCodeByName(code)) {
    for (const ActivityCodeValue& value : found->values()) {
      names.push_back(value.name());
    }
  }
  return names;
}

// GoogleTest constructs this fixture anew for each test, so the log, storepoint and maps carry
// nothing over from one test to the next.
class WbsImport : public ::testing::Test {
protected:
  bool run(const XerTable& table) {
    // Only the database is replaced here. The storepoint and maps are not reset, so a test that
    // called run() twice would start the second import on top of the first one's results.
    database = testing::stage_xer({table});
    return importWbs(XerImportContext{storepoint, database, options, 1, "", maps});
  }

  testing::LogCapture log;
  Storepoint storepoint{"S", BaseUnit::Days, nullptr};
  SqliteDatabase database;
  XerImportOptions options;
  XerImportMaps maps;
  // These references bind to fields of maps, and members are initialised in declaration order, so
  // they have to stay below it.
  XerWbsCodeValues& codeValues = maps.wbsCodeValues;
  XerWbsParents& parents = maps.wbsParents;

  // The node's ancestors as a set; the node must have been walked.
  std::unordered_set<std::int32_t> ancestors(std::int32_t node) const {
    // The value is dropped: the lookup is made so that a node without an entry fails here, which
    // lets an empty result be read as a node with no ancestors.
    parents.at(node);
    const std::vector<std::int32_t> chain = wbs_ancestors(parents, node);
    // A set forgets the order of the chain and any repeats, so the tests check which ancestors a
    // node has, not how they are ordered.
    return {chain.begin(), chain.end()};
  }
};

// Each depth in the tree becomes one activity code and each distinct name at that depth one value
// of it. The rows are deliberately not in walk order: node 10 comes first in the table but has
// seq_num 3, so its name ends up last at level 2.
TEST_F(WbsImport, LevelsBecomeCodesAndNodesValues) {
  ASSERT_TRUE(run(wbs({
      {"1", "0", "Y", "Project", ""},
      {"10", "3", "N", "Third", "1"},
      {"11", "1", "N", "First", "1"},
      {"12", "2", "N", "Second", "1"},
      {"14", "2", "N", "Second b", "1"},
      {"20", "1", "N", "Deck", "11"},
      {"21", "1", "N", "Deck", "12"},
      {"22", "2", "N", "", "12"},
  })));
  EXPECT_EQ(values_of(storepoint, "WBS Level 1"), (std::vector<std::string>{"Project"}));
  // Siblings by seq_num, equal seq_num by wbs_id; depth first.
  EXPECT_EQ(values_of(storepoint, "WBS Level 2"), (std::vector<std::string>{"First", "Second", "Second b", "Third"}));
  // Nodes 20 and 21 have different parents but the same name at the same level, so they share one
  // value. The empty name of node 22 becomes a single space.
  EXPECT_EQ(values_of(storepoint, "WBS Level 3"), (std::vector<std::string>{"Deck", " "}));
  // The map is keyed by wbs_id and holds the code name with the value name, so nodes 20 and 21
  // have equal entries.
  EXPECT_EQ(codeValues.at(20), (std::pair<std::string, std::string>{"WBS Level 3", "Deck"}));
  EXPECT_EQ(codeValues.at(21), codeValues.at(20));
  EXPECT_EQ(codeValues.at(22), (std::pair<std::string, std::string>{"WBS Level 3", " "}));
  EXPECT_TRUE(ancestors(1).empty());
  EXPECT_EQ(ancestors(11), (std::unordered_set<std::int32_t>{1}));
  // Sharing a value does not merge the nodes: 21 still leads through its own parent 12 to 1, and
  // 11 is not among its ancestors.
  EXPECT_EQ(ancestors(21), (std::unordered_set<std::int32_t>{12, 1}));
}

// A level's code is looked up by name for its first node only; the import
// still counts the changes and revisions that looking up every node's code
// and value by name, in walk order, counts.
TEST_F(WbsImport, ChangesAreCountedAsLookUpsByNameCountThem) {
  ASSERT_TRUE(run(wbs({
      {"1", "0", "Y", "P", ""},
      {"2", "1", "N", "A", "1"},
      {"3", "2", "N", "B", "1"},
      {"4", "1", "N", "A1", "2"},
      {"5", "1", "N", "A", "3"},
      {"6", "2", "N", "B1", "3"},
  })));
  // The reference storepoint is filled by the plain method, one look-up by name per node, and its
  // counters give the expected numbers.
  Storepoint by_name{"S", BaseUnit::Days, nullptr};
  // These are nodes 1, 2, 4, 3, 5 and 6, the depth-first order of the table above. The name A
  // occurs at level 2 and at level 3, which are different codes, so it makes a value in each.
  const std::pair<const char*, const char*> walk[] = {{"WBS Level 1", "P"},  {"WBS Level 2", "A"},
                                                      {"WBS Level 3", "A1"}, {"WBS Level 2", "B"},
                                                      {"WBS Level 3", "A"},  {"WBS Level 3", "B1"}};
  for (const auto& [code_name, value_name] : walk) {
    // Creates the code on the first visit to a level and finds it afterwards, so the six steps
    // make three codes.
    const ActivityCode* code = by_name.codeByNameOrNew(code_name);
    ASSERT_NE(code, nullptr);
    if (!code->findValue(value_name)) {
      by_name.addNewValue(code->uuid(), ActivityCodeValue(value_name, generate_uuid()));
    }
  }
  // And the one change of recording the outline.
  by_name.wbsOutline();
  // The counters are compared before the contents: equal values alone would not show that the
  // import counted as many changes as the look-ups do.
  EXPECT_EQ(storepoint.changeCount(), by_name.changeCount());
  EXPECT_EQ(storepoint.revisionCount(), by_name.revisionCount());
  for (const char* level : {"WBS Level 1", "WBS Level 2", "WBS Level 3"}) {
    EXPECT_EQ(values_of(storepoint, level), values_of(by_name, level)) << level;
  }
}

// The outline holds every node, in walk order, under its parent: the
// values of one name at a level are one value, the nodes stay apart.
TEST_F(WbsImport, TheOutlineKeepsEveryNodeUnderItsParent) {
  ASSERT_TRUE(run(wbs({
      {"1", "0", "Y", "P", ""},
      {"2", "1", "N", "A", "1"},
      {"3", "2", "N", "B", "1"},
      {"4", "1", "N", "A1", "2"},
      {"5", "1", "N", "A", "3"},
      {"6", "2", "N", "B1", "3"},
  })));
  std::vector<std::pair<std::string, std::uint32_t>> nodes;
  for (const WbsOutline::Node& node : storepoint.wbsOutline().nodes()) {
    // Stays "?" when no code holds the node's value, which makes a dangling value id show up in
    // the comparison below.
    std::string name = "?";
    for (const ActivityCode& code : storepoint.activityCodes()) {
      // An outline node stores only the id of its value, so its level is found by asking every
      // code for that id.
      if (const ActivityCodeValue* value = code.getValue(node.value)) {
        name = code.name() + "=" + value->name();
      }
    }
    nodes.emplace_back(name, node.parent);
  }
  constexpr std::uint32_t none = WbsOutline::no_parent;
  // A parent is a position in this list, not a wbs_id: A1 carries 1, the position of A, although
  // the wbs_id of A is 2. The last two nodes carry 3, the position of B.
  EXPECT_EQ(nodes, (std::vector<std::pair<std::string, std::uint32_t>>{{"WBS Level 1=P", none},
                                                                      {"WBS Level 2=A", 0},
                                                                      {"WBS Level 3=A1", 1},
                                                                      {"WBS Level 2=B", 0},
                                                                      {"WBS Level 3=A", 3},
                                                                      {"WBS Level 3=B1", 3}}));
}

// The walk starts at nodes flagged Y. With none there is nothing to reach, yet the import still
// reports success and leaves the codes and the map empty.
TEST_F(WbsImport, WithoutAProjectNodeNoCode) {
  ASSERT_TRUE(run(wbs({{"10", "1", "N", "Orphan", "9"}})));
  EXPECT_TRUE(storepoint.activityCodes().empty());
  EXPECT_TRUE(codeValues.empty());
}

// The walk goes 1, 2, 3 and then meets node 1 again as a child of 3. That second visit must end
// the branch, or the walk would never finish.
TEST_F(WbsImport, ParentLinksInALoopAreWalkedOnce) {
  // The project node names its own grandchild as its parent.
  ASSERT_TRUE(run(wbs({
      {"1", "0", "Y", "Project", "3"},
      {"2", "0", "N", "Child", "1"},
      {"3", "0", "N", "Grandchild", "2"},
  })));
  EXPECT_EQ(values_of(storepoint, "WBS Level 3"), (std::vector<std::string>{"Grandchild"}));
  // Three codes, not four: the repeated node 1 makes no level 4.
  EXPECT_EQ(storepoint.activityCodes().size(), 3u);
  EXPECT_EQ(ancestors(3), (std::unordered_set<std::int32_t>{2, 1}));
  // The parent that the row of node 1 names is not recorded, because the walk began there.
  // Recording it would close the links into the ring 1, 3, 2, 1.
  EXPECT_TRUE(ancestors(1).empty());
  EXPECT_TRUE(log.contains(LogLevel::warning, "XER import: WBS node 1 is reached twice in the WBS of project 1 "
                                                "(walked once)"));
}

TEST_F(WbsImport, AChainDeeperThanTheLevelsIsCutAtTheDeepestLevel) {
  // A chain of 10,000 nodes, each the only child of the one before.
  constexpr int depth = 10000;
  std::vector<std::vector<std::string>> chain;
  for (int node = 1; node <= depth; ++node) {
    // Node k has parent k - 1, so in this chain a node's wbs_id is also its level and the expected
    // names can be computed from the level number.
    chain.push_back({std::to_string(node), "1", node == 1 ? "Y" : "N", "N" + std::to_string(node),
                     node == 1 ? "" : std::to_string(node - 1)});
  }
  ASSERT_TRUE(run(wbs(chain)));
  EXPECT_EQ(storepoint.activityCodes().size(), static_cast<std::size_t>(xer_max_wbs_levels));
  const std::string deepest = "WBS Level " + std::to_string(xer_max_wbs_levels);
  const std::string deepest_value = "N" + std::to_string(xer_max_wbs_levels);
  EXPECT_EQ(values_of(storepoint, deepest), (std::vector<std::string>{deepest_value}));
  // The cut limits the codes, not the nodes: all 10,000 still get an entry.
  EXPECT_EQ(codeValues.size(), static_cast<std::size_t>(depth));
  // Every node below the deepest level stands for its ancestor there.
  EXPECT_EQ(codeValues.at(depth), (std::pair<std::string, std::string>{deepest, deepest_value}));
  // Nodes below the cut take over the ancestors of the node at the deepest level. For node 10,000
  // these are nodes 1 to 49, and node 50 itself is not one of them.
  EXPECT_EQ(ancestors(depth), ancestors(xer_max_wbs_levels));
  EXPECT_EQ(ancestors(depth).size(), static_cast<std::size_t>(xer_max_wbs_levels - 1));
  // The text spells out 50 and 9950, which is 10,000 - 50, so it has to change together with
  // xer_max_wbs_levels or the depth above.
  EXPECT_TRUE(log.contains(LogLevel::warning, "XER import: the WBS of project 1 is deeper than 50 levels: its 9950 "
                                                "deeper nodes take the code values of their ancestor at level 50"));
}

TEST_F(WbsImport, ControlCharactersLeaveNodeNames) {
  // The explicit length 9 keeps the embedded NUL, at which a plain literal would end after "Pro".
  // The second literal is split because a hex escape takes every hex digit that follows, and the c
  // of "ck" is one.
  ASSERT_TRUE(run(wbs({{"1", "0", "Y", std::string("Pro\0ject\r", 9), ""}, {"2", "0", "N", "De\x01" "ck", "1"}})));
  EXPECT_EQ(values_of(storepoint, "WBS Level 1"), (std::vector<std::string>{"Project"}));
  EXPECT_EQ(values_of(storepoint, "WBS Level 2"), (std::vector<std::string>{"Deck"}));
}

// wbs_id, proj_id, seq_num, project node flag, name, parent.
XerTable wbs_of_projects(std::vector<std::vector<std::string>> nodes) {
  // Unlike wbs(), the rows are passed on as they are and name their own project, which lets a case
  // mix nodes of two projects.
  return XerTable{"PROJWBS", {"wbs_id", "proj_id", "seq_num", "proj_node_flag", "wbs_name", "parent_wbs_id"},
                  std::move(nodes)};
}

// One table of nodes with the values expected at levels 2 and 3. Level 1 is not compared, so a
// case shows the order of several project nodes only through their children.
struct SiblingOrderCase {
  std::string title;
  std::vector<std::vector<std::string>> nodes;
  // The values of WBS Level 2 and 3 in the order they were made.
  std::vector<std::string> second;
  std::vector<std::string> third;
};

// Siblings sort by number, not by text: -1, 2, 2, 10 gives D, A, C, B, with A before C because its
// wbs_id 5 is lower than 7. Missing seq_num come first, then numbers, then text, which is how
// SQLite orders NULL, numeric and text values.
TEST_F(WbsImport, ChildrenAreWalkedBySeqNumThenIdDescendingWithinTheirProject) {
  // In the last case the project node has id 0 on purpose. A loose conversion of the parents "x",
  // 0.5 and 4294967296 (2 to the power 32, which is 0 in its low 32 bits) would arrive at 0 and
  // adopt those nodes. Only "0.0", a whole number, may do so.
  const std::vector<SiblingOrderCase> cases = {
      {"numbers, equal seq_num by wbs_id",
       {{"1", "1", "0", "Y", "P", ""},
        {"5", "1", "2", "N", "A", "1"},
        {"6", "1", "10", "N", "B", "1"},
        {"7", "1", "2", "N", "C", "1"},
        {"8", "1", "-1", "N", "D", "1"}},
       {"D", "A", "C", "B"},
       {}},
      {"missing, real and text seq_num",
       {{"1", "1", "0", "Y", "P", ""},
        {"2", "1", "", "N", "Null", "1"},
        {"3", "1", "x", "N", "Text", "1"},
        {"4", "1", "1.5", "N", "Real", "1"},
        {"5", "1", "2", "N", "Two", "1"},
        {"6", "1", "", "N", "Null b", "1"}},
       {"Null", "Null b", "Real", "Two", "Text"},
       {}},
      {"nodes of another project are not children",
       {{"1", "1", "0", "Y", "P", ""},
        {"2", "2", "0", "N", "Other", "1"},
        {"3", "1", "0", "N", "Own", "1"},
        {"4", "2", "0", "N", "Other child", "3"},
        {"5", "1", "0", "N", "Own child", "3"}},
       {"Own"},
       {"Own child"}},
      {"depth first: a node's children before its later siblings",
       {{"1", "1", "0", "Y", "P", ""},
        {"2", "1", "2", "N", "Later", "1"},
        {"3", "1", "1", "N", "Earlier", "1"},
        {"4", "1", "0", "N", "Under later", "2"},
        {"5", "1", "0", "N", "Under earlier", "3"}},
       {"Earlier", "Later"},
       {"Under earlier", "Under later"}},
      {"a child without a parent or with an unknown one is left out",
       {{"1", "1", "0", "Y", "P", ""}, {"2", "1", "0", "N", "No parent", ""}, {"3", "1", "0", "N", "Lost", "9"},
        {"4", "1", "0", "N", "Kept", "1"}},
       {"Kept"},
       {}},
      {"several project nodes",
       {{"3", "1", "1", "Y", "Root c", ""},
        {"1", "1", "2", "Y", "Root a", ""},
        {"2", "1", "1", "Y", "Root b", ""},
        {"4", "1", "0", "N", "Under c", "3"},
        {"5", "1", "0", "N", "Under a", "1"}},
       {"Under c", "Under a"},
       {}},
      {"only a whole-number parent names a node",
       {{"0", "1", "0", "Y", "P", ""},
        {"2", "1", "0", "N", "Text parent", "x"},
        {"3", "1", "0", "N", "Real parent", "0.5"},
        {"4", "1", "0", "N", "Written as real", "0.0"},
        {"5", "1", "0", "N", "Beyond the ids", "4294967296"}},
       {"Written as real"},
       {}},
  };
  // Read with the staging indexes (several projects) and without (one).
  const XerTable one_project{"PROJECT", {"proj_id"}, {{"1"}}};
  const XerTable two_projects{"PROJECT", {"proj_id"}, {{"1"}, {"2"}}};
  for (const SiblingOrderCase& test : cases) {
    for (const XerTable& projects : {one_project, two_projects}) {
      SCOPED_TRACE(test.title + ", projects: " + std::to_string(projects.rows.size()));
      // The fixture's storepoint and maps would carry the values of one case into the next, so
      // each run gets its own. Only the options are shared.
      Storepoint fresh{"S", BaseUnit::Days, nullptr};
      XerImportMaps fresh_maps;
      SqliteDatabase staged = testing::stage_xer({projects, wbs_of_projects(test.nodes)});
      ASSERT_TRUE(importWbs(XerImportContext{fresh, staged, options, 1, "", fresh_maps}));
      // Both project tables are held to the same lists, so the order may not depend on which way
      // the rows are read.
      EXPECT_EQ(values_of(fresh, "WBS Level 2"), test.second);
      EXPECT_EQ(values_of(fresh, "WBS Level 3"), test.third);
    }
  }
}

} // namespace
} // namespace tvx

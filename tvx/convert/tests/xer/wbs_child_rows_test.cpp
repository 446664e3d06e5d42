/*
 * Reads the WBS nodes of PROJWBS in different ways and demands the same roots and child rows in
 * the same order. The plain queries, run on the same staged database, are the reference for the
 * reads that scan and sort by themselves, so no expected rows are written out. A further test
 * stages one text twice, once into the table and once with rows held back, and compares what the
 * two give. Rows are compared by index, which makes order part of each check.
 */
#include "tvx/convert/xer/wbs_child_rows.hpp"

#include "xer_fixture.hpp"

#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/staging_database.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::XerTable;

// The name only marks failure messages. A node has no wbs_name here, as the test makes one from
// the key.
struct ChildCase {
  const char* name;
  // (wbs_id, proj_id, parent_wbs_id, seq_num) per node.
  std::vector<std::vector<std::string>> nodes;
};

// The sorted scan gives the query's rows in the query's order: ties of
// seq_num broken by the key, absent seq_nums last, parents that are no
// whole number left out, keys beyond 32 bits, other projects' nodes, and
// seq_nums the sort leaves to the query (reals, texts).
TEST(WbsChildRows, SortedScanGivesTheQuerysOrder) {
  // In "ties by key" nodes 4, 2 and 3 share seq_num 5 and come out as 2, 3, 4. In "absent last"
  // node 3 with -2 comes first, then 4 with 7, then 2 and 5 without one. The key 4294967297 is 2
  // to the power 32 plus 1: cut to 32 bits it would be 1, and node 2 would wrongly become a child
  // of node 1.
  const ChildCase cases[] = {
      {"none", {}},
      {"ties by key", {{"1", "1", "", "1"}, {"4", "1", "1", "5"}, {"2", "1", "1", "5"}, {"3", "1", "1", "5"}}},
      {"absent last",
       {{"1", "1", "", ""}, {"2", "1", "1", ""}, {"3", "1", "1", "-2"}, {"4", "1", "1", "7"}, {"5", "1", "1", ""}}},
      {"parents grouped",
       {{"9", "1", "3", "1"}, {"8", "1", "2", "2"}, {"7", "1", "3", "2"}, {"6", "1", "2", "1"}, {"5", "1", "1", "0"}}},
      {"no whole parent", {{"2", "1", "abc", "1"}, {"3", "1", "1.5", "1"}, {"4", "1", "1", "1"}, {"5", "1", "", "1"}}},
      {"parent beyond 32 bits", {{"2", "1", "4294967297", "1"}, {"3", "1", "1", "1"}}},
      {"keys beyond 32 bits", {{"4294967297", "1", "1", "1"}, {"3", "1", "1", "1"}, {"4294967296", "1", "1", "1"}}},
      {"other project", {{"2", "2", "1", "1"}, {"3", "1", "1", "1"}, {"4", "", "1", "1"}}},
      {"real seq", {{"2", "1", "1", "1.5"}, {"3", "1", "1", "2"}, {"4", "1", "1", "1"}}},
      {"text seq", {{"2", "1", "1", "b"}, {"3", "1", "1", "a"}, {"4", "1", "1", "1"}, {"5", "1", "1", ""}}},
  };
  for (const ChildCase& c : cases) {
    XerTable wbs{"PROJWBS", {"wbs_id", "proj_id", "parent_wbs_id", "seq_num", "wbs_name"}, {}};
    for (const auto& node : c.nodes) {
      std::vector<std::string> row = node;
      // The name carries the key, so a name joined to the wrong row shows up in the comparison.
      row.push_back("Node " + node[0]);
      wbs.rows.push_back(row);
    }
    // Both reads use this one database, so a difference can only come from the way of reading.
    SqliteDatabase db = testing::stage_xer({wbs});
    XerWbsChildRows sorted;
    XerWbsChildRows queried;
    // An empty table is read with success too, as the case "none" demands.
    ASSERT_TRUE(read_wbs_child_rows(db, 1, sorted)) << c.name;
    ASSERT_TRUE(read_wbs_child_rows_by_query(db, 1, queried)) << c.name;
    // Must stop the test on a difference, because the loop uses the size of one list to index the
    // other.
    ASSERT_EQ(sorted.rows.size(), queried.rows.size()) << c.name;
    for (std::size_t i = 0; i < sorted.rows.size(); ++i) {
      EXPECT_EQ(sorted.rows[i].parent, queried.rows[i].parent) << c.name << ", row " << i;
      EXPECT_EQ(sorted.rows[i].id, queried.rows[i].id) << c.name << ", row " << i;
      EXPECT_EQ(sorted.rows[i].name, queried.rows[i].name) << c.name << ", row " << i;
    }
  }
}

// Like ChildCase, with the flag that makes a node a root as a fifth cell.
struct NodeCase {
  const char* name;
  // (wbs_id, proj_id, parent_wbs_id, seq_num, proj_node_flag) per node.
  std::vector<std::vector<std::string>> nodes;
};

// The one scan gives the roots and child rows of their own queries, in
// their order: roots by seq_num descending (ties, absent and mixed seq_nums
// left to the query), only the flag 'Y' a root, a root that names a parent
// also a child, other projects' nodes left out.
TEST(WbsChildRows, OneScanGivesTheRootsAndChildrenOfTheirQueries) {
  // In "roots by seq" the seq_nums 2, 7 and -1 give the roots 2, 1, 3. In "flags" only node 6 is a
  // root: a small y, a trailing blank or a doubled letter does not count. In "root with a parent"
  // node 2 must appear twice, as a root and as a child of node 1.
  const NodeCase cases[] = {
      {"none", {}},
      {"one root", {{"1", "1", "", "1", "Y"}, {"2", "1", "1", "1", "N"}}},
      {"roots by seq", {{"1", "1", "", "2", "Y"}, {"2", "1", "", "7", "Y"}, {"3", "1", "", "-1", "Y"}, {"4", "1", "2", "1", "N"}}},
      {"roots tied", {{"1", "1", "", "2", "Y"}, {"2", "1", "", "2", "Y"}, {"3", "1", "", "5", "Y"}}},
      {"root absent seq", {{"1", "1", "", "", "Y"}, {"2", "1", "", "3", "Y"}}},
      {"roots absent seq", {{"1", "1", "", "", "Y"}, {"2", "1", "", "", "Y"}}},
      {"root real seq", {{"1", "1", "", "1.5", "Y"}, {"2", "1", "", "3", "Y"}, {"3", "1", "2", "1", "N"}}},
      {"root text seq", {{"1", "1", "", "x", "Y"}, {"2", "1", "", "3", "Y"}}},
      {"child real seq", {{"1", "1", "", "1", "Y"}, {"2", "1", "", "3", "Y"}, {"3", "1", "2", "0.5", "N"}, {"4", "1", "2", "1", "N"}}},
      {"flags", {{"1", "1", "", "1", "y"}, {"2", "1", "", "2", "Y "}, {"3", "1", "", "3", ""}, {"4", "1", "", "4", "1"},
                 {"5", "1", "", "5", "YY"}, {"6", "1", "", "6", "Y"}}},
      {"root with a parent", {{"1", "1", "", "1", "Y"}, {"2", "1", "1", "2", "Y"}, {"3", "1", "2", "1", "N"}}},
      {"other projects", {{"1", "2", "", "1", "Y"}, {"2", "1", "", "2", "Y"}, {"3", "", "", "3", "Y"}, {"4", "2", "2", "1", "N"}}},
      {"root key beyond 32 bits", {{"4294967297", "1", "", "1", "Y"}, {"2", "1", "", "2", "Y"}, {"3", "1", "4294967297", "1", "N"}}},
      {"children only", {{"2", "1", "1", "1", "N"}, {"3", "1", "1", "1", ""}}},
  };
  for (const NodeCase& c : cases) {
    // wbs_name stays the last column, because the loop appends the name after a node's own cells.
    XerTable wbs{"PROJWBS", {"wbs_id", "proj_id", "parent_wbs_id", "seq_num", "proj_node_flag", "wbs_name"}, {}};
    for (const auto& node : c.nodes) {
      std::vector<std::string> row = node;
      row.push_back("Node " + node[0]);
      wbs.rows.push_back(row);
    }
    SqliteDatabase db = testing::stage_xer({wbs});
    std::vector<XerWbsRoot> roots;
    XerWbsChildRows children;
    // Fills both lists in one call, while the reference needs a query for each. The result is an
    // enumeration and not a bool, as a missing table is reported apart.
    ASSERT_EQ(read_wbs_rows(db, 1, roots, children), XerWbsRead::Read) << c.name;
    std::vector<XerWbsRoot> queried_roots;
    XerWbsChildRows queried_children;
    // Finding no root is still a successful read, as "none" and "children only" show.
    ASSERT_EQ(read_wbs_roots_by_query(db, 1, queried_roots), XerWbsRead::Read) << c.name;
    ASSERT_TRUE(read_wbs_child_rows_by_query(db, 1, queried_children)) << c.name;
    ASSERT_EQ(roots.size(), queried_roots.size()) << c.name;
    for (std::size_t i = 0; i < roots.size(); ++i) {
      EXPECT_EQ(roots[i].id, queried_roots[i].id) << c.name << ", root " << i;
      EXPECT_EQ(roots[i].name, queried_roots[i].name) << c.name << ", root " << i;
    }
    // Checked apart from the roots: a scan that took a root with a parent for a root only would
    // pass above and fail here.
    ASSERT_EQ(children.rows.size(), queried_children.rows.size()) << c.name;
    for (std::size_t i = 0; i < children.rows.size(); ++i) {
      EXPECT_EQ(children.rows[i].parent, queried_children.rows[i].parent) << c.name << ", row " << i;
      EXPECT_EQ(children.rows[i].id, queried_children.rows[i].id) << c.name << ", row " << i;
      EXPECT_EQ(children.rows[i].name, queried_children.rows[i].name) << c.name << ", row " << i;
    }
  }
}

// Nodes give their wbs_name themselves here, since quotes and control characters in names are part
// of what is tested.
struct KeptNodeCase {
  const char* name;
  // (wbs_id, proj_id, parent_wbs_id, seq_num, proj_node_flag, wbs_name) per
  // node.
  std::vector<std::vector<std::string>> nodes;
  // Whether staging should hold the rows back. One unsuitable row is enough to send the whole
  // table to the database.
  bool kept;
};

// Staging keeps PROJWBS's rows of sound whole ids, rising keys and whole
// seq_nums out of the table, without two roots of a project it could not
// order, and the kept rows give the roots and child rows of the staged
// ones; any other row has all staged (a repeated key failing as ever).
TEST(WbsChildRows, KeptRowsGiveTheRowsOfTheStagedTable) {
  // A sound start for most cases. Its key is 1 and its seq_num 5, so rows added after it need
  // rising keys, and another root of project 1 with 5 makes a tie.
  const std::vector<std::string> root = {"1", "1", "", "5", "Y", "Root"};
  const std::vector<std::string> child = {"2", "1", "1", "1", "N", "Child"};
  // One root without a seq_num can be ordered, two cannot. A tie counts only within a project: in
  // "other projects" both roots have 5 and the rows are still kept. The literal "a\x01" "b" is
  // split because b is a hex digit and would otherwise become part of the escape.
  const KeptNodeCase cases[] = {
      {"a tree", {root, child, {"3", "1", "1", "2", "N", "Second"}, {"4", "1", "3", "", "", "Third"}}, true},
      {"roots by seq", {root, {"2", "1", "", "7", "Y", "Top"}, {"3", "1", "", "", "Y", "Last"}, {"4", "1", "2", "1", "N", "C"}}, true},
      {"names", {root, {"2", "1", "1", "1", "N", "\"quoted \"\"name\"\"\""}, {"3", "1", "1", "2", "N", ""},
                 {"4", "1", "1", "3", "N", "a\x01" "b"}, {"5", "1", "1", "4", "\"Y\"", "Quoted root"}}, true},
      {"other projects", {root, child, {"3", "2", "", "5", "Y", "Other"}, {"4", "2", "3", "1", "N", "C"}}, true},
      {"a root of a parent", {root, {"2", "1", "1", "2", "Y", "Both"}, {"3", "1", "2", "1", "N", "C"}}, true},
      {"roots tied", {root, {"2", "1", "", "5", "Y", "Twin"}}, false},
      {"roots without seq", {{"1", "1", "", "", "Y", "A"}, {"2", "1", "", "", "Y", "B"}}, false},
      {"a real seq", {root, {"2", "1", "1", "1.5", "N", "C"}}, false},
      {"a text parent", {root, {"2", "1", "x", "1", "N", "C"}}, false},
      {"a negative id", {root, {"-2", "1", "1", "1", "N", "C"}}, false},
      {"an empty key", {root, {"", "1", "1", "1", "N", "C"}}, false},
      {"keys falling", {root, {"3", "1", "1", "1", "N", "C"}, {"2", "1", "1", "2", "N", "D"}}, false},
      {"a key repeated", {root, child, {"2", "1", "1", "2", "N", "Again"}}, false},
      {"a project not whole", {root, {"2", "1.0", "1", "1", "N", "C"}}, false},
  };
  for (const KeptNodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written once and staged twice, so both databases come from the same characters.
    const std::string text = testing::xer_text(
        {XerTable{"PROJWBS", {"wbs_id", "proj_id", "parent_wbs_id", "seq_num", "proj_node_flag", "wbs_name"}, c.nodes}});
    XerStagingReport staged_report;
    XerStagingReport kept_report;
    SqliteDatabase staged = xer_to_sqlite3(text, ":memory:", XerScope::ImportedColumns, {}, &staged_report);
    XerBindingCheck check;
    SqliteDatabase kept_db =
        xer_to_sqlite3(text, ":memory:", XerScope::ImportedColumnsRowsKept, {}, &kept_report, &check);
    // Empty when staging put the rows into the table, which is then the only place to read them
    // from.
    const std::optional<XerKeptWbsNodes> kept = check.takeWbsNodes();
    EXPECT_EQ(kept.has_value(), c.kept);
    // Holding rows back must not hide a failure. The repeated key 2 has to be reported with the
    // same count and the same first message either way.
    EXPECT_EQ(kept_report.failedRows, staged_report.failedRows);
    EXPECT_EQ(kept_report.firstFailure, staged_report.firstFailure);
    // Project 2 has rows in only one case; elsewhere both ways must give nothing for it. The kept
    // rows are const and serve both rounds.
    for (const std::int32_t project : {1, 2}) {
      std::vector<XerWbsRoot> roots;
      XerWbsChildRows children;
      ASSERT_EQ(read_wbs_rows(staged, project, roots, children), XerWbsRead::Read);
      std::vector<XerWbsRoot> kept_roots;
      XerWbsChildRows kept_children;
      // The reader follows what staging did, not what the case expects, so a wrong expectation
      // fails above without an empty optional being dereferenced here. If nothing was kept, the
      // table must hold all rows even though keeping was asked for.
      ASSERT_EQ(kept ? read_kept_wbs_rows(kept_db, *kept, project, kept_roots, kept_children)
                     : read_wbs_rows(kept_db, project, kept_roots, kept_children),
                XerWbsRead::Read);
      ASSERT_EQ(kept_roots.size(), roots.size());
      for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_EQ(kept_roots[i].id, roots[i].id) << "root " << i;
        EXPECT_EQ(kept_roots[i].name, roots[i].name) << "root " << i;
      }
      ASSERT_EQ(kept_children.rows.size(), children.rows.size());
      for (std::size_t i = 0; i < children.rows.size(); ++i) {
        EXPECT_EQ(kept_children.rows[i].parent, children.rows[i].parent) << "row " << i;
        EXPECT_EQ(kept_children.rows[i].id, children.rows[i].id) << "row " << i;
        EXPECT_EQ(kept_children.rows[i].name, children.rows[i].name) << "row " << i;
      }
    }
  }
}

TEST(WbsChildRows, WithoutTheTableNothingIsRead) {
  SqliteDatabase db = testing::stage_xer({});
  // Staging makes PROJWBS even for a file without tables, so it has to be dropped to be missing;
  // without IF EXISTS the statement needs it to be there.
  db.execute("DROP TABLE PROJWBS;");
  std::vector<XerWbsRoot> roots;
  XerWbsChildRows children;
  // A missing table is told apart from an empty one, which gives Read. The scan and the query must
  // agree on this as well.
  EXPECT_EQ(read_wbs_rows(db, 1, roots, children), XerWbsRead::NotPrepared);
  EXPECT_EQ(read_wbs_roots_by_query(db, 1, roots), XerWbsRead::NotPrepared);
}

} // namespace
} // namespace tvx

#include "tvx/convert/xer/wbs_child_rows.hpp"

#include "xer_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::XerTable;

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
      row.push_back("Node " + node[0]);
      wbs.rows.push_back(row);
    }
    SqliteDatabase db = testing::stage_xer({wbs});
    XerWbsChildRows sorted;
    XerWbsChildRows queried;
    ASSERT_TRUE(read_wbs_child_rows(db, 1, sorted)) << c.name;
    ASSERT_TRUE(read_wbs_child_rows_by_query(db, 1, queried)) << c.name;
    ASSERT_EQ(sorted.rows.size(), queried.rows.size()) << c.name;
    for (std::size_t i = 0; i < sorted.rows.size(); ++i) {
      EXPECT_EQ(sorted.rows[i].parent, queried.rows[i].parent) << c.name << ", row " << i;
      EXPECT_EQ(sorted.rows[i].id, queried.rows[i].id) << c.name << ", row " << i;
      EXPECT_EQ(sorted.rows[i].name, queried.rows[i].name) << c.name << ", row " << i;
    }
  }
}

TEST(WbsChildRows, RowsOfAParent) {
  XerWbsChildRows children;
  children.rows = {{1, 5, "a"}, {1, 4, "b"}, {3, 7, "c"}};
  EXPECT_EQ(children.rowsOf(1), (std::pair<std::size_t, std::size_t>{0, 2}));
  EXPECT_EQ(children.rowsOf(2), (std::pair<std::size_t, std::size_t>{2, 2}));
  EXPECT_EQ(children.rowsOf(3), (std::pair<std::size_t, std::size_t>{2, 3}));
}

} // namespace
} // namespace tvx

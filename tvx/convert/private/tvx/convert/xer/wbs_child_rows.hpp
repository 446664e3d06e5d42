#pragma once

// The staged WBS nodes of a project, as the WBS import walks them: its
// project nodes (the roots) and the nodes that name a parent.

#include "tvx/convert/xer/xer_kept_wbs_nodes.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tvx {

class SqliteDatabase;
class SqliteRowValues;

// The node name in column 1 of a WBS row: its clean text, a blank when it
// has none.
std::string xer_wbs_node_name(const SqliteRowValues& row);

struct XerWbsChildRow {
  std::int32_t parent;
  std::int32_t id;
  std::string name;
};

// Grouped by parent; within a group by seq_num then wbs_id (the table's
// key), both descending: as one query per parent would give them.
struct XerWbsChildRows {
  std::vector<XerWbsChildRow> rows;
};

// The rows of the project whose parent is a whole number in the int32 range
// (only such a parent can equal a node's id, as when the id was bound to
// `parent_wbs_id=?`; a text or real parent names none), in the order of
// "ORDER BY parent_wbs_id, seq_num DESC, wbs_id DESC". Sorted here from one
// plain scan when every such row's seq_num is a whole number or absent (the
// query's sort costs more); the query orders any other mix. False when a
// row cannot be read.
bool read_wbs_child_rows(SqliteDatabase& database, std::int32_t projectId, XerWbsChildRows& children);

// The same rows in the query's own order.
bool read_wbs_child_rows_by_query(SqliteDatabase& database, std::int32_t projectId, XerWbsChildRows& children);

// A project node (proj_node_flag 'Y'): its wbs_id (0 beyond the int32 range)
// and name.
struct XerWbsRoot {
  std::int32_t id;
  std::string name;
};

enum class XerWbsRead {
  Read,
  // The roots' query cannot be prepared (no PROJWBS table).
  NotPrepared,
  RootRowFailed,
  ChildRowFailed,
};

// The project's roots in the order of "ORDER BY seq_num DESC" given by its
// own query, which sorts them.
XerWbsRead read_wbs_roots_by_query(SqliteDatabase& database, std::int32_t projectId, std::vector<XerWbsRoot>& roots);

// The roots as read_wbs_roots_by_query gives them and the child rows as
// read_wbs_child_rows does, from one scan of the project's nodes. Where
// the scan cannot tell the queries' order (roots of equal or absent
// seq_num, seq_nums that are no whole number) the queries read them. A row
// that cannot be read leaves it to the queries, one after the other, so
// that the outcome names the query that failed.
XerWbsRead read_wbs_rows(SqliteDatabase& database, std::int32_t projectId, std::vector<XerWbsRoot>& roots,
                         XerWbsChildRows& children);

// The same from the rows staging kept, which hold no roots of one project
// with equal seq_nums (the database, whose table lacks the rows, is not
// read then).
XerWbsRead read_kept_wbs_rows(SqliteDatabase& database, const XerKeptWbsNodes& kept, std::int32_t projectId,
                              std::vector<XerWbsRoot>& roots, XerWbsChildRows& children);

} // namespace tvx

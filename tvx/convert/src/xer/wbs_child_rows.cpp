#include "tvx/convert/xer/wbs_child_rows.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <tuple>

namespace tvx {
namespace {

struct ChildByParent {
  bool operator()(const XerWbsChildRow& row, std::int32_t parent) const { return row.parent < parent; }
  bool operator()(std::int32_t parent, const XerWbsChildRow& row) const { return parent < row.parent; }
};

// A row and what it is ordered by: its seq_num (absent below every number)
// and its whole key, which is unique.
struct KeyedChildRow {
  std::optional<std::int64_t> seq;
  std::int64_t key;
  XerWbsChildRow row;
};

bool in_walk_order(const KeyedChildRow& a, const KeyedChildRow& b) {
  if (a.row.parent != b.row.parent) {
    return a.row.parent < b.row.parent;
  }
  // Descending: a larger number first, absent last.
  if (a.seq != b.seq) {
    return b.seq < a.seq;
  }
  return a.key > b.key;
}

} // namespace

std::string xer_wbs_node_name(const SqliteStatement& row) { return xer_clean_text(row, 1).value_or(" "); }

std::pair<std::size_t, std::size_t> XerWbsChildRows::rowsOf(std::int32_t parent) const {
  const auto group = std::equal_range(rows.begin(), rows.end(), parent, ChildByParent{});
  return {static_cast<std::size_t>(group.first - rows.begin()), static_cast<std::size_t>(group.second - rows.begin())};
}

bool read_wbs_child_rows_by_query(SqliteDatabase& database, std::int32_t projectId, XerWbsChildRows& children) {
  SqliteStatement rows = database.prepare(
      "SELECT parent_wbs_id, wbs_name, wbs_id FROM PROJWBS WHERE proj_id=? AND parent_wbs_id IS NOT NULL "
      "ORDER BY parent_wbs_id, seq_num DESC, wbs_id DESC;");
  if (!rows) {
    return true;
  }
  rows.bindInt(1, projectId);
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      return true;
    }
    if (step == SqliteStep::Error) {
      return false;
    }
    if (const auto parent = column_stored_int(rows, 0)) {
      children.rows.push_back(XerWbsChildRow{*parent, column_int(rows, 2).value_or(0), xer_wbs_node_name(rows)});
    }
  }
}

bool read_wbs_child_rows(SqliteDatabase& database, std::int32_t projectId, XerWbsChildRows& children) {
  SqliteStatement rows = database.prepare(
      "SELECT parent_wbs_id, wbs_name, wbs_id, seq_num FROM PROJWBS WHERE proj_id=? AND parent_wbs_id IS NOT NULL;");
  if (!rows) {
    return read_wbs_child_rows_by_query(database, projectId, children);
  }
  rows.bindInt(1, projectId);
  std::vector<KeyedChildRow> keyed;
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      break;
    }
    if (step == SqliteStep::Error) {
      return false;
    }
    const auto parent = column_stored_int(rows, 0);
    if (!parent) {
      continue;
    }
    const int seq_type = sqlite3_column_type(rows.handle(), 3);
    if (seq_type != SQLITE_NULL && seq_type != SQLITE_INTEGER) {
      // Reals, texts and blobs order by SQLite's rules of mixed values.
      rows.finalize();
      return read_wbs_child_rows_by_query(database, projectId, children);
    }
    keyed.push_back(KeyedChildRow{
        seq_type == SQLITE_NULL ? std::nullopt : std::optional(sqlite3_column_int64(rows.handle(), 3)),
        sqlite3_column_int64(rows.handle(), 2), XerWbsChildRow{*parent, column_int(rows, 2).value_or(0),
                                                               xer_wbs_node_name(rows)}});
  }
  std::sort(keyed.begin(), keyed.end(), in_walk_order);
  children.rows.reserve(children.rows.size() + keyed.size());
  for (KeyedChildRow& row : keyed) {
    children.rows.push_back(std::move(row.row));
  }
  return true;
}

} // namespace tvx

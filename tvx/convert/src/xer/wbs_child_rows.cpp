#include "tvx/convert/xer/wbs_child_rows.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace tvx {
namespace {

// What a child row is ordered by: its parent, its seq_num (absent below
// every number) and its whole key, which is unique; and where the row is.
// The rows stay where they were read: sorting these small keys moves no
// names.
struct ChildKey {
  std::int64_t seq;
  std::int64_t key;
  std::int32_t parent;
  bool hasSeq;
  std::uint32_t row;
};

// The child rows as read and their keys.
struct ReadChildRows {
  std::vector<XerWbsChildRow> rows;
  std::vector<ChildKey> keys;

  void add(std::optional<std::int64_t> seq, std::int64_t key, XerWbsChildRow row) {
    keys.push_back(ChildKey{seq.value_or(0), key, row.parent, seq.has_value(), static_cast<std::uint32_t>(rows.size())});
    rows.push_back(std::move(row));
  }
};

// A seq_num that orders by number: a whole number or absent.
bool plainly_ordered(int type) { return type == SQLITE_NULL || type == SQLITE_INTEGER; }

std::optional<std::int64_t> seq_value(sqlite3_value* value, int type) {
  return type == SQLITE_NULL ? std::nullopt : std::optional(sqlite3_value_int64(value));
}

bool in_walk_order(const ChildKey& a, const ChildKey& b) {
  if (a.parent != b.parent) {
    return a.parent < b.parent;
  }
  // Descending: a larger number first, absent last.
  if (a.hasSeq != b.hasSeq) {
    return a.hasSeq;
  }
  if (a.seq != b.seq) {
    return a.seq > b.seq;
  }
  return a.key > b.key;
}

// The rows appended to the children in walk order.
void append_in_walk_order(ReadChildRows& read, XerWbsChildRows& children) {
  std::sort(read.keys.begin(), read.keys.end(), in_walk_order);
  children.rows.reserve(children.rows.size() + read.keys.size());
  for (const ChildKey& key : read.keys) {
    children.rows.push_back(std::move(read.rows[key.row]));
  }
}

struct KeyedRoot {
  std::optional<std::int64_t> seq;
  XerWbsRoot root;
};

// The roots query's flag test: the text 'Y', nothing else equal to it.
bool is_project_node(sqlite3_value* value) {
  if (sqlite3_value_type(value) != SQLITE_TEXT) {
    return false;
  }
  const auto* text = sqlite3_value_text(value);
  return sqlite3_value_bytes(value) == 1 && text && text[0] == 'Y';
}

// The roots and child rows by their own queries, the roots first.
XerWbsRead read_wbs_rows_by_queries(SqliteDatabase& database, std::int32_t projectId, std::vector<XerWbsRoot>& roots,
                                    XerWbsChildRows& children) {
  roots.clear();
  children.rows.clear();
  if (const XerWbsRead read = read_wbs_roots_by_query(database, projectId, roots); read != XerWbsRead::Read) {
    return read;
  }
  return read_wbs_child_rows(database, projectId, children) ? XerWbsRead::Read : XerWbsRead::ChildRowFailed;
}

} // namespace

std::string xer_wbs_node_name(const SqliteRowValues& row) { return xer_clean_text(row[1]).value_or(" "); }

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
      children.rows.push_back(
          XerWbsChildRow{*parent, column_int(rows, 2).value_or(0), xer_wbs_node_name(SqliteRowValues(rows))});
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
  ReadChildRows read;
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
    sqlite3_value* const seq = SqliteRowValues(rows)[3];
    const int seq_type = sqlite3_value_type(seq);
    if (!plainly_ordered(seq_type)) {
      // Reals, texts and blobs order by SQLite's rules of mixed values.
      rows.finalize();
      return read_wbs_child_rows_by_query(database, projectId, children);
    }
    read.add(seq_value(seq, seq_type), sqlite3_column_int64(rows.handle(), 2),
             XerWbsChildRow{*parent, column_int(rows, 2).value_or(0), xer_wbs_node_name(SqliteRowValues(rows))});
  }
  append_in_walk_order(read, children);
  return true;
}

XerWbsRead read_wbs_roots_by_query(SqliteDatabase& database, std::int32_t projectId, std::vector<XerWbsRoot>& roots) {
  SqliteStatement rows = database.prepare(
      "SELECT wbs_id, wbs_name FROM PROJWBS WHERE proj_node_flag='Y' AND proj_id=? ORDER BY seq_num DESC;");
  if (!rows) {
    return XerWbsRead::NotPrepared;
  }
  rows.bindInt(1, projectId);
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      return XerWbsRead::Read;
    }
    if (step == SqliteStep::Error) {
      return XerWbsRead::RootRowFailed;
    }
    roots.push_back(XerWbsRoot{column_int(rows, 0).value_or(0), xer_wbs_node_name(SqliteRowValues(rows))});
  }
}

XerWbsRead read_wbs_rows(SqliteDatabase& database, std::int32_t projectId, std::vector<XerWbsRoot>& roots,
                         XerWbsChildRows& children) {
  std::vector<KeyedRoot> keyed_roots;
  ReadChildRows read;
  bool roots_by_query = false;
  bool children_by_query = false;
  const auto add = [&](const SqliteRowValues& row) {
    const auto parent = value_stored_int(row[0]);
    const bool root = is_project_node(row[4]);
    if (!parent && !root) {
      return;
    }
    const int seq_type = sqlite3_value_type(row[3]);
    const bool plain = plainly_ordered(seq_type);
    roots_by_query = roots_by_query || (root && !plain);
    children_by_query = children_by_query || (parent && !plain);
    const bool keep_root = root && !roots_by_query;
    const bool keep_child = parent && !children_by_query;
    if (!keep_root && !keep_child) {
      return;
    }
    const std::optional<std::int64_t> seq = plain ? seq_value(row[3], seq_type) : std::nullopt;
    const std::int32_t id = value_int(row[2]).value_or(0);
    std::string name = xer_wbs_node_name(row);
    if (keep_root) {
      keyed_roots.push_back(KeyedRoot{seq, XerWbsRoot{id, name}});
    }
    if (keep_child) {
      read.add(seq, sqlite3_value_int64(row[2]), XerWbsChildRow{*parent, id, std::move(name)});
    }
  };
  // The columns of read_wbs_child_rows, then the flag. The rows' order does
  // not matter: both lists are sorted below.
  constexpr std::string_view columns[] = {"parent_wbs_id", "wbs_name", "wbs_id", "seq_num", "proj_node_flag"};
  constexpr std::string_view source = "PROJWBS WHERE proj_id=?";
  const std::int32_t parameters[] = {projectId};
  if (scan_rows(database, columns, source, parameters, SqliteRowOrder::AsScanned, add) !=
      SqliteRowScanResult::Scanned) {
    // Row by row, from the start.
    keyed_roots.clear();
    read = ReadChildRows();
    roots_by_query = false;
    children_by_query = false;
    SqliteStatement rows = database.prepare(select_query(columns, source));
    if (!rows) {
      // The staging makes every column of the table: only a database that
      // lacks the table, or is not open, gets here; the roots' query fails
      // alike.
      return XerWbsRead::NotPrepared;
    }
    rows.bindInt(1, projectId);
    for (;;) {
      const SqliteStep step = rows.step();
      if (step == SqliteStep::Done) {
        break;
      }
      if (step == SqliteStep::Error) {
        rows.finalize();
        return read_wbs_rows_by_queries(database, projectId, roots, children);
      }
      add(SqliteRowValues(rows));
    }
  }

  // Descending, absent last; the order of equal numbers is the sort's own.
  std::sort(keyed_roots.begin(), keyed_roots.end(),
            [](const KeyedRoot& a, const KeyedRoot& b) { return b.seq < a.seq; });
  roots_by_query = roots_by_query || std::adjacent_find(keyed_roots.begin(), keyed_roots.end(),
                                                        [](const KeyedRoot& a, const KeyedRoot& b) {
                                                          return a.seq == b.seq;
                                                        }) != keyed_roots.end();
  if (roots_by_query) {
    if (const XerWbsRead read = read_wbs_roots_by_query(database, projectId, roots); read != XerWbsRead::Read) {
      return read;
    }
  } else {
    roots.reserve(roots.size() + keyed_roots.size());
    for (KeyedRoot& root : keyed_roots) {
      roots.push_back(std::move(root.root));
    }
  }
  if (children_by_query) {
    return read_wbs_child_rows_by_query(database, projectId, children) ? XerWbsRead::Read
                                                                        : XerWbsRead::ChildRowFailed;
  }
  append_in_walk_order(read, children);
  return XerWbsRead::Read;
}

} // namespace tvx

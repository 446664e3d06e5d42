#include "tvx/convert/xer/wbs_child_rows.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string_view>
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

namespace {

// The project's nodes as one scan reads them (in any order), and whether
// the roots or the child rows must be read by their queries after all.
struct ScannedWbsRows {
  std::vector<KeyedRoot> roots;
  ReadChildRows children;
  bool rootsByQuery = false;
  bool childrenByQuery = false;

  // A row: its parent as stored (none unless a 32-bit whole number),
  // whether it is a project node, the type and value of its seq_num, its
  // id (0 beyond the int32 range), its key and (asked only for a row kept)
  // its name.
  template <typename Name>
  void add(std::optional<std::int32_t> parent, bool root, int seqType, std::optional<std::int64_t> seq,
           std::int32_t id, std::int64_t key, const Name& name) {
    if (!parent && !root) {
      return;
    }
    const bool plain = plainly_ordered(seqType);
    rootsByQuery = rootsByQuery || (root && !plain);
    childrenByQuery = childrenByQuery || (parent && !plain);
    const bool keep_root = root && !rootsByQuery;
    const bool keep_child = parent && !childrenByQuery;
    if (!keep_root && !keep_child) {
      return;
    }
    std::string kept_name = name();
    if (keep_root) {
      roots.push_back(KeyedRoot{plain ? seq : std::nullopt, XerWbsRoot{id, kept_name}});
    }
    if (keep_child) {
      children.add(plain ? seq : std::nullopt, key, XerWbsChildRow{*parent, id, std::move(kept_name)});
    }
  }
};

// The roots and child rows in the queries' order: sorted as read, or read
// by the queries where the scan cannot tell it.
XerWbsRead finish_wbs_rows(ScannedWbsRows& scanned, SqliteDatabase& database, std::int32_t projectId,
                           std::vector<XerWbsRoot>& roots, XerWbsChildRows& children) {
  std::vector<KeyedRoot>& keyed_roots = scanned.roots;
  // Descending, absent last; the order of equal numbers is the sort's own.
  std::sort(keyed_roots.begin(), keyed_roots.end(),
            [](const KeyedRoot& a, const KeyedRoot& b) { return b.seq < a.seq; });
  const bool roots_by_query =
      scanned.rootsByQuery ||
      std::adjacent_find(keyed_roots.begin(), keyed_roots.end(),
                         [](const KeyedRoot& a, const KeyedRoot& b) { return a.seq == b.seq; }) != keyed_roots.end();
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
  if (scanned.childrenByQuery) {
    return read_wbs_child_rows_by_query(database, projectId, children) ? XerWbsRead::Read
                                                                        : XerWbsRead::ChildRowFailed;
  }
  append_in_walk_order(scanned.children, children);
  return XerWbsRead::Read;
}

// The node name of a wbs_name as the table holds it (none: NULL).
std::string wbs_node_name(std::optional<std::string_view> text) {
  return text ? remove_cntrl(std::string(*text)) : std::string(" ");
}

} // namespace

XerWbsRead read_wbs_rows(SqliteDatabase& database, std::int32_t projectId, std::vector<XerWbsRoot>& roots,
                         XerWbsChildRows& children) {
  ScannedWbsRows scanned;
  const auto add = [&scanned](const SqliteRowValues& row) {
    const int seq_type = sqlite3_value_type(row[3]);
    scanned.add(value_stored_int(row[0]), is_project_node(row[4]), seq_type,
                plainly_ordered(seq_type) ? seq_value(row[3], seq_type) : std::nullopt, value_int(row[2]).value_or(0),
                sqlite3_value_int64(row[2]), [&row] { return xer_wbs_node_name(row); });
  };
  // The columns of read_wbs_child_rows, then the flag. The rows' order does
  // not matter: the lists are sorted after.
  constexpr std::string_view columns[] = {"parent_wbs_id", "wbs_name", "wbs_id", "seq_num", "proj_node_flag"};
  constexpr std::string_view source = "PROJWBS WHERE proj_id=?";
  const std::int32_t parameters[] = {projectId};
  if (scan_rows(database, columns, source, parameters, SqliteRowOrder::AsScanned, add) !=
      SqliteRowScanResult::Scanned) {
    // Row by row, from the start.
    scanned = ScannedWbsRows();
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
  return finish_wbs_rows(scanned, database, projectId, roots, children);
}

XerWbsRead read_kept_wbs_rows(SqliteDatabase& database, const XerKeptWbsNodes& kept, std::int32_t projectId,
                              std::vector<XerWbsRoot>& roots, XerWbsChildRows& children) {
  ScannedWbsRows scanned;
  for (const XerKeptWbsNode& node : kept.rows) {
    if (node.project != projectId) {
      continue;
    }
    scanned.add(node.hasParent ? std::optional(node.parent) : std::nullopt, node.root,
                node.hasSeq ? SQLITE_INTEGER : SQLITE_NULL, node.hasSeq ? std::optional(node.seq) : std::nullopt,
                node.id, node.id, [&] {
                  return wbs_node_name(node.hasName ? std::optional(kept.texts.text(node.name)) : std::nullopt);
                });
  }
  return finish_wbs_rows(scanned, database, projectId, roots, children);
}

} // namespace tvx

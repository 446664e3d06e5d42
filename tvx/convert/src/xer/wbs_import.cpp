#include "tvx/convert/xer/wbs_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tvx {
namespace {

struct Entry {
  int level;
  std::string name;
  std::int32_t id;
  // The node whose child it is; a root its own.
  std::int32_t parent;
};

std::string node_name(const SqliteStatement& row) { return xer_clean_text(row, 1).value_or(" "); }

struct ChildRow {
  std::int32_t parent;
  std::int32_t id;
  std::string name;
};

// The project's nodes that name a parent, grouped by parent; within a group
// by seq_num then wbs_id (the table's key), both descending: as one query
// per parent would give them, read in one.
struct ChildRows {
  std::vector<ChildRow> rows;

  // The rows [first, last) of the parent's children.
  std::pair<std::size_t, std::size_t> rowsOf(std::int32_t parent) const {
    const auto group = std::equal_range(rows.begin(), rows.end(), parent, ByParent{});
    return {static_cast<std::size_t>(group.first - rows.begin()),
            static_cast<std::size_t>(group.second - rows.begin())};
  }

  struct ByParent {
    bool operator()(const ChildRow& row, std::int32_t parent) const { return row.parent < parent; }
    bool operator()(std::int32_t parent, const ChildRow& row) const { return parent < row.parent; }
  };
};

// Only a whole number in the int32 range can equal a node's id, as when the
// id was bound to `parent_wbs_id=?`; a text or real parent names none. False
// when a row cannot be read.
bool read_child_rows(SqliteDatabase& database, std::int32_t projectId, ChildRows& children) {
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
      children.rows.push_back(ChildRow{*parent, column_int(rows, 2).value_or(0), node_name(rows)});
    }
  }
}

} // namespace

bool importWbs(const XerImportContext& context) {
  Storepoint& storepoint = context.storepoint;
  SqliteDatabase& database = context.database;
  const std::int32_t projectId = context.projectId;
  XerWbsCodeValues& wbsCodeValues = context.maps.wbsCodeValues;
  XerWbsParents& wbsParents = context.maps.wbsParents;
  SqliteStatement roots = database.prepare(
      "SELECT wbs_id, wbs_name FROM PROJWBS WHERE proj_node_flag='Y' AND proj_id=? ORDER BY seq_num DESC;");
  if (!roots) {
    return true;
  }
  roots.bindInt(1, projectId);
  std::vector<Entry> stack;
  // Every node pushed, so that none is walked twice.
  std::unordered_set<std::int32_t> pushed;
  for (;;) {
    const SqliteStep step = roots.step();
    if (step == SqliteStep::Done) {
      break;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_ERROR("SQLITE3 error geting root WBS row");
      return false;
    }
    const std::int32_t id = column_int(roots, 0).value_or(0);
    if (pushed.insert(id).second) {
      stack.push_back(Entry{1, node_name(roots), id, id});
    }
  }
  roots.finalize();

  ChildRows children;
  if (!read_child_rows(database, projectId, children)) {
    TVX_LOG_ERROR("SQLITE3 error getting child WBS row");
    return false;
  }
  std::size_t cut = 0;
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    if (entry.level <= xer_max_wbs_levels) {
      std::string code_name = fmt::format("WBS Level {}", entry.level);
      if (const ActivityCode* code = storepoint.codeByNameOrNew(code_name); code && !code->findValue(entry.name)) {
        storepoint.addNewValue(code->uuid(), ActivityCodeValue(entry.name, generate_uuid()));
      }
      wbsCodeValues[entry.id] = {std::move(code_name), std::move(entry.name)};
      wbsParents[entry.id] = entry.parent;
    } else {
      // Below the deepest level a node stands for its parent: the same code
      // value and the same ancestors.
      const std::pair<std::string, std::string> parent_values = wbsCodeValues.at(entry.parent);
      wbsCodeValues[entry.id] = parent_values;
      wbsParents[entry.id] = wbsParents.at(entry.parent);
      ++cut;
    }

    // Pushed in reverse walk order, so that the stack pops them in order.
    const auto [first, last] = children.rowsOf(entry.id);
    for (std::size_t row = first; row < last; ++row) {
      // A parent is walked once, so each row is taken at most once.
      ChildRow& child = children.rows[row];
      if (!pushed.insert(child.id).second) {
        TVX_LOG_WARN("XER import: WBS node {} is reached twice in the WBS of project {} (walked once)", child.id,
                     projectId);
        continue;
      }
      stack.push_back(Entry{std::min(entry.level, xer_max_wbs_levels) + 1, std::move(child.name), child.id, entry.id});
    }
  }
  if (cut > 0) {
    TVX_LOG_WARN("XER import: the WBS of project {} is deeper than {} levels: its {} deeper node{} take the code "
                 "values of their ancestor at level {}",
                 projectId, xer_max_wbs_levels, cut, cut == 1 ? "" : "s", xer_max_wbs_levels);
  }
  return true;
}

} // namespace tvx

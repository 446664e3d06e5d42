#include "tvx/convert/xer/wbs_import.hpp"

#include "tvx/convert/xer/flat_id_map.hpp"
#include "tvx/convert/xer/wbs_child_rows.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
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

// The rows [first, last) of one parent's children.
struct ChildStretch {
  std::size_t first;
  std::size_t last;
};

} // namespace

bool importWbs(const XerImportContext& context) {
  Storepoint& storepoint = context.storepoint;
  SqliteDatabase& database = context.database;
  const std::int32_t projectId = context.projectId;
  XerWbsCodeValues& wbsCodeValues = context.maps.wbsCodeValues;
  XerWbsCodeValuePlaces& wbsCodeValuePlaces = context.maps.wbsCodeValuePlaces;
  XerWbsParents& wbsParents = context.maps.wbsParents;
  std::vector<XerWbsRoot> roots;
  XerWbsChildRows children;
  const std::optional<XerKeptWbsNodes>& kept = context.maps.keptWbsNodes;
  switch (kept ? read_kept_wbs_rows(database, *kept, projectId, roots, children)
               : read_wbs_rows(database, projectId, roots, children)) {
  case XerWbsRead::Read:
    break;
  case XerWbsRead::NotPrepared:
    return true;
  case XerWbsRead::RootRowFailed:
    TVX_LOG_ERROR("SQLITE3 error geting root WBS row");
    return false;
  case XerWbsRead::ChildRowFailed:
    TVX_LOG_ERROR("SQLITE3 error getting child WBS row");
    return false;
  }
  std::vector<Entry> stack;
  // Every node pushed (1), so that none is walked twice.
  FlatIdMap<std::int32_t, char, XerIdHash> pushed;
  pushed.reserve(roots.size() + children.rows.size());
  for (XerWbsRoot& root : roots) {
    if (char& seen = pushed[root.id]; !seen) {
      seen = 1;
      stack.push_back(Entry{1, std::move(root.name), root.id, root.id});
    }
  }
  // Each parent's stretch of the child rows, which come grouped by parent.
  FlatIdMap<std::int32_t, ChildStretch, XerIdHash> stretches;
  for (std::size_t row = 0; row < children.rows.size();) {
    const std::int32_t parent = children.rows[row].parent;
    const std::size_t first = row;
    while (row < children.rows.size() && children.rows[row].parent == parent) {
      ++row;
    }
    stretches[parent] = ChildStretch{first, row};
  }
  // Every node is walked once and given its values and parent.
  const std::size_t nodes = stack.size() + children.rows.size();
  wbsCodeValues.reserve(wbsCodeValues.size() + nodes);
  wbsCodeValuePlaces.reserve(wbsCodeValuePlaces.size() + nodes);
  wbsParents.reserve(wbsParents.size() + nodes);
  // The code name of each level, made once, and the place of the code found
  // for it, where a later node of the level finds it again.
  std::vector<std::string> level_names;
  std::vector<std::size_t> level_codes;
  std::size_t cut = 0;
  // The outline place of each node walked; a node below the deepest level
  // takes its parent's, for which it stands.
  WbsOutline& outline = storepoint.wbsOutline();
  outline.reserve(outline.nodes().size() + nodes);
  FlatIdMap<std::int32_t, std::uint32_t, XerIdHash> outlinePlaces;
  outlinePlaces.reserve(nodes);
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    if (entry.level <= xer_max_wbs_levels) {
      const auto level = static_cast<std::size_t>(entry.level) - 1;
      while (level_names.size() <= level) {
        level_names.push_back(fmt::format("WBS Level {}", level_names.size() + 1));
        level_codes.push_back(storepoint.activityCodes().size());
      }
      std::string code_name = level_names[level];
      if (const ActivityCode* code = storepoint.codeAtOrByNameOrNew(level_codes[level], code_name)) {
        const auto code_place = static_cast<std::uint32_t>(code - storepoint.activityCodes().data());
        level_codes[level] = code_place;
        const ActivityCodeValue* listed = code->findValue(entry.name);
        // A value added goes to the end of the code's list.
        if (listed || storepoint.addNewValue(code->uuid(), ActivityCodeValue(entry.name, generate_uuid()))) {
          const auto value_place = static_cast<std::uint32_t>(listed ? listed - code->values().data()
                                                                     : code->values().size() - 1);
          wbsCodeValuePlaces[entry.id] = XerCodeValuePlace{code_place, value_place};
          const std::uint32_t* parent = entry.parent == entry.id ? nullptr : outlinePlaces.find(entry.parent);
          outlinePlaces[entry.id] =
              outline.add(code->values()[value_place].uuid(), parent ? *parent : WbsOutline::no_parent);
        }
      }
      wbsCodeValues[entry.id] = {std::move(code_name), std::move(entry.name)};
      wbsParents[entry.id] = entry.parent;
    } else {
      // Below the deepest level a node stands for its parent: the same code
      // value and the same ancestors.
      // Copied before the entry is added, which may move the parent's.
      const std::pair<std::string, std::string> parent_values = wbsCodeValues.at(entry.parent);
      const std::int32_t grandparent = wbsParents.at(entry.parent);
      wbsCodeValues[entry.id] = parent_values;
      if (const XerCodeValuePlace* parent_place = wbsCodeValuePlaces.find(entry.parent)) {
        const XerCodeValuePlace place = *parent_place;
        wbsCodeValuePlaces[entry.id] = place;
      }
      wbsParents[entry.id] = grandparent;
      if (const std::uint32_t* parent = outlinePlaces.find(entry.parent)) {
        const std::uint32_t place = *parent;
        outlinePlaces[entry.id] = place;
      }
      ++cut;
    }

    // Pushed in reverse walk order, so that the stack pops them in order.
    const ChildStretch* stretch = stretches.find(entry.id);
    for (std::size_t row = stretch ? stretch->first : 0, last = stretch ? stretch->last : 0; row < last; ++row) {
      // A parent is walked once, so each row is taken at most once.
      XerWbsChildRow& child = children.rows[row];
      char& seen = pushed[child.id];
      if (seen) {
        TVX_LOG_WARN("XER import: WBS node {} is reached twice in the WBS of project {} (walked once)", child.id,
                     projectId);
        continue;
      }
      seen = 1;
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

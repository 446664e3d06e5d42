// The WBS of an XER export, built from activity codes and the outline an
// imported schedule keeps, and its two tables:
// PROJWBS and TASK.

#include "tvx/convert/xer/xer_export_columns.hpp"
#include "tvx/convert/xer/xer_export_tables.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/functional/hash.hpp>
#include <boost/uuid/nil_generator.hpp>

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tvx::xer {
namespace {

// The level number of a code named "WBS Level <digits>"; none for any other
// name (or a number beyond 32 bits).
std::optional<std::uint32_t> wbs_level_number(std::string_view name) {
  constexpr std::string_view prefix = "WBS Level ";
  if (!name.starts_with(prefix) || name.size() == prefix.size()) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// The value every activity holds, when they all hold one and the same listed
// value of the code, named as the root: so the XER import names the project
// node ("WBS Level 1"), which the root stands for. A level of another name
// (the project exported under a name of its own) is a node below the root.
// Without activities, a root of the WBS outline of that code and name.
std::optional<boost::uuids::uuid> project_node_value(const Storepoint& storepoint, const boost::uuids::uuid& code,
                                                     std::string_view rootName) {
  const ActivityCode* found = storepoint.findActivityCode(code);
  if (!found) {
    return std::nullopt;
  }
  if (storepoint.activities().empty()) {
    for (const WbsOutline::Node& node : storepoint.wbsOutline().nodes()) {
      const ActivityCodeValue* value = node.parent == WbsOutline::no_parent ? found->getValue(node.value) : nullptr;
      if (value && value->name() == rootName) {
        return value->uuid();
      }
    }
    return std::nullopt;
  }
  const boost::uuids::uuid first = storepoint.getAssignedValue(storepoint.activities().front()->getUuid(), code);
  if (first.is_nil() || first == found->noneUuid()) {
    return std::nullopt;
  }
  const ActivityCodeValue* value = found->getValue(first);
  if (!value || value->name() != rootName) {
    return std::nullopt;
  }
  const bool everywhere =
      std::all_of(storepoint.activities().begin(), storepoint.activities().end(), [&](const auto& activity) {
        return storepoint.getAssignedValue(activity->getUuid(), code) == first;
      });
  return everywhere ? std::optional(first) : std::nullopt;
}

GroupLevel wbs_group_level(const CodeOption& option) {
  return GroupLevel{ActivityDataTag{CodeAssignmentTag{option.code}}, option.font, option.font_color, option.color, 1};
}

// The grouping levels; rootValue is set to the project node's value when
// the first "WBS Level" code stands for the root.
std::vector<GroupLevel> wbs_levels(GanttLayout& layout, const Storepoint& storepoint, std::int32_t mode,
                                   std::string_view rootName, boost::uuids::uuid& rootValue) {
  std::vector<GroupLevel> levels;
  CodeOptions& codeOptions = layout.codeOptions();
  if (mode == 0) {
    codeOptions.synchronize();
    std::vector<std::pair<std::uint32_t, CodeOption>> numbered;
    for (const CodeOption& option : codeOptions.options()) {
      const ActivityCode* code = storepoint.findActivityCode(option.code);
      if (!code) {
        continue;
      }
      if (const auto number = wbs_level_number(code->name())) {
        numbered.emplace_back(*number, option);
      }
    }
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // An imported WBS keeps its project node as level 1: that level is the
    // root, not a level below it, so that export and import keep the levels.
    if (!numbered.empty() && numbered.front().first == 1) {
      if (const auto value = project_node_value(storepoint, numbered.front().second.code, rootName)) {
        rootValue = *value;
        numbered.erase(numbered.begin());
      }
    }
    for (const auto& [number, option] : numbered) {
      levels.push_back(wbs_group_level(option));
    }
  } else if (mode == 1) {
    for (const CodeOption& option : codeOptions.getShownOptions()) {
      levels.push_back(wbs_group_level(option));
    }
  }
  return levels;
}

void wbs_from_groups(const GroupNode& group, WbsNode& node) {
  if (group.key) {
    if (const auto* value = std::get_if<ActivityCodeValue>(&*group.key)) {
      node.name = value->uuid() == boost::uuids::nil_uuid() ? std::string("No value assigned") : value->name();
      node.value = value->uuid();
    }
  }
  std::size_t count = 0;
  for (const GroupNode& child : group.subgroups) {
    // "<none>" at a level means no node below this one (as the XER import
    // marks the levels below an activity's node): its activities sit here.
    // A node " " for them would add a level to every branch of an imported
    // WBS that holds activities, at each export and import again.
    if (is_none_code_group(child)) {
      continue;
    }
    auto sub = std::make_unique<WbsNode>();
    sub->parent = &node;
    sub->shortName = std::to_string(++count);
    WbsNode& added = *node.children.emplace_back(std::move(sub));
    wbs_from_groups(child, added);
  }
  for (const GroupedActivity& entry : group.activities) {
    node.activities.push_back(entry.activity);
  }
  for (const GroupNode& child : group.subgroups) {
    if (is_none_code_group(child)) {
      for (const GroupedActivity& entry : child.activities) {
        node.activities.push_back(entry.activity);
      }
    }
  }
}

// The storepoint's WBS outline with each node's children listed.
struct OutlineChildren {
  std::vector<std::vector<std::uint32_t>> children;
  std::vector<std::uint32_t> roots;
};

OutlineChildren outline_children(const WbsOutline& outline) {
  OutlineChildren result;
  result.children.resize(outline.nodes().size());
  for (std::uint32_t place = 0; place < outline.nodes().size(); ++place) {
    const std::uint32_t parent = outline.nodes()[place].parent;
    (parent == WbsOutline::no_parent ? result.roots : result.children[parent]).push_back(place);
  }
  return result;
}

// Adds the outline's nodes that no activity brought into the tree, under
// the node they sit under, and puts each node's children in the outline's
// order (those the outline does not know after them, as they were). The
// children of a node are matched by value: siblings of one name share a
// value, and so one node, as they do when built from the activities.
void add_outline_nodes(WbsNode& node, std::span<const std::uint32_t> outlineChildren, std::size_t depth,
                       const OutlineChildren& outline, const WbsOutline& nodes, const Storepoint& storepoint,
                       std::span<const GroupLevel> levels) {
  if (depth >= levels.size() || outlineChildren.empty()) {
    return;
  }
  const auto* tag = std::get_if<CodeAssignmentTag>(&levels[depth].tag);
  const ActivityCode* code = tag ? storepoint.findActivityCode(tag->code) : nullptr;
  if (!code) {
    return;
  }
  // Each value's node and its place in the new order of the children.
  struct Placed {
    WbsNode* node = nullptr;
    std::size_t place = 0;
    bool ordered = false;
  };
  std::unordered_map<boost::uuids::uuid, Placed, boost::hash<boost::uuids::uuid>> byValue;
  for (const auto& child : node.children) {
    byValue.emplace(child->value, Placed{child.get()});
  }
  std::vector<WbsNode*> order;
  std::vector<std::unique_ptr<WbsNode>> added;
  // The outline children of each ordered node.
  std::vector<std::vector<std::uint32_t>> below;
  for (const std::uint32_t place : outlineChildren) {
    const ActivityCodeValue* value = code->getValue(nodes.nodes()[place].value);
    if (!value) {
      continue;
    }
    Placed& placed = byValue[value->uuid()];
    if (!placed.node) {
      auto sub = std::make_unique<WbsNode>();
      sub->parent = &node;
      sub->name = value->name();
      sub->value = value->uuid();
      placed.node = added.emplace_back(std::move(sub)).get();
    }
    if (!placed.ordered) {
      placed.ordered = true;
      placed.place = order.size();
      order.push_back(placed.node);
      below.emplace_back();
    }
    auto& list = below[placed.place];
    list.insert(list.end(), outline.children[place].begin(), outline.children[place].end());
  }
  // The ordered children first, then those the outline does not know.
  std::unordered_map<const WbsNode*, std::unique_ptr<WbsNode>> owned;
  std::vector<std::unique_ptr<WbsNode>> rest;
  for (auto& child : node.children) {
    const WbsNode* held = child.get();
    if (byValue[held->value].ordered && byValue[held->value].node == held) {
      owned.emplace(held, std::move(child));
    } else {
      rest.push_back(std::move(child));
    }
  }
  for (auto& child : added) {
    const WbsNode* held = child.get();
    owned.emplace(held, std::move(child));
  }
  std::vector<std::unique_ptr<WbsNode>> children;
  children.reserve(order.size() + rest.size());
  for (WbsNode* ordered : order) {
    children.push_back(std::move(owned.at(ordered)));
  }
  for (auto& child : rest) {
    children.push_back(std::move(child));
  }
  node.children = std::move(children);
  std::size_t count = 0;
  for (const auto& child : node.children) {
    child->shortName = std::to_string(++count);
  }
  for (std::size_t at = 0; at < order.size(); ++at) {
    add_outline_nodes(*order[at], below[at], depth + 1, outline, nodes, storepoint, levels);
  }
}

// Every node, breadth first from the root.
std::vector<const WbsNode*> wbs_breadth_first(const WbsNode& root) {
  std::vector<const WbsNode*> order{&root};
  for (std::size_t at = 0; at < order.size(); ++at) {
    for (const auto& child : order[at]->children) {
      order.push_back(child.get());
    }
  }
  return order;
}

} // namespace

std::unique_ptr<WbsNode> build_wbs(Project& project, GanttLayout& layout, const XerExportOptions& options,
                                   std::int32_t mode) {
  auto root = std::make_unique<WbsNode>();
  root->shortName = options.shortName;
  root->name = options.projectName;
  Storepoint* storepoint = layout.getStorepoint();
  if (!storepoint) {
    return root;
  }
  const std::vector<GroupLevel> levels = wbs_levels(layout, *storepoint, mode, root->name, root->value);
  std::vector<const Activity*> activities;
  activities.reserve(storepoint->activityCount());
  for (const auto& activity : storepoint->activities()) {
    activities.push_back(activity.get());
  }
  const GroupNode groups = build_group_tree(activities, levels, &project, &layout, storepoint);
  wbs_from_groups(groups, *root);
  const WbsOutline& outline = storepoint->wbsOutline();
  if (!outline.empty()) {
    const OutlineChildren listed = outline_children(outline);
    // Below a project node the root stands for, its children are the first
    // level; else the outline's roots are.
    std::vector<std::uint32_t> first;
    if (root->value.is_nil()) {
      first = listed.roots;
    } else {
      for (const std::uint32_t place : listed.roots) {
        if (outline.nodes()[place].value == root->value) {
          first.insert(first.end(), listed.children[place].begin(), listed.children[place].end());
        }
      }
    }
    add_outline_nodes(*root, first, 0, listed, outline, *storepoint, levels);
  }
  return root;
}

bool write_projwbs_table(std::ostream& stream, ExportContext& context, XerExportOptions options, const WbsNode& root,
                         const Project& project, const ObsEntry& obs) {
  Table table("PROJWBS");
  for (const Column* column : {&wbs::wbs_id, &wbs::proj_id, &wbs::obs_id, &wbs::proj_node_flag, &wbs::wbs_short_name,
                               &wbs::wbs_name, &wbs::phase_id, &wbs::parent_wbs_id, &wbs::seq_num}) {
    table.addColumn(*column);
  }
  for (const WbsNode* node : wbs_breadth_first(root)) {
    Row row = make_row(context, options);
    row.wbs = node;
    row.project = &project;
    row.obs = &obs;
    row.members = member::wbs | member::project | member::obs;
    table.rows.push_back(std::move(row));
  }
  return table.write(stream);
}

bool write_task_table(std::ostream& stream, ExportContext& context, XerExportOptions options, const WbsNode& root,
                      const Project& project, const Storepoint& storepoint, const ResourceLibrary& lumpSum) {
  Table table("TASK");
  for (const Column* column : {&task::task_id,
                               &task::proj_id,
                               &task::wbs_id,
                               &task::clndr_id,
                               &task::phys_complete_pct,
                               &task::complete_pct_type,
                               &task::task_type,
                               &task::status_code,
                               &task::task_code,
                               &task::task_name,
                               &task::total_float_hr_cnt,
                               &task::free_float_hr_cnt,
                               &task::remain_drtn_hr_cnt,
                               &task::act_work_qty,
                               &task::remain_work_qty,
                               &task::target_work_qty,
                               &task::target_drtn_hr_cnt,
                               &task::target_equip_qty,
                               &task::act_equip_qty,
                               &task::remain_equip_qty,
                               &task::cstr_date,
                               &task::act_start_date,
                               &task::act_end_date,
                               &task::late_start_date,
                               &task::late_end_date,
                               &task::expect_end_date,
                               &task::early_start_date,
                               &task::early_end_date,
                               &task::target_start_date,
                               &task::target_end_date,
                               &task::cstr_type,
                               &task::guid,
                               &task::suspend_date,
                               &task::resume_date,
                               &task::cstr_date2,
                               &task::cstr_type2,
                               &task::driving_path_flag,
                               &task::external_early_start_date,
                               &task::external_late_end_date,
                               &task::duration_type,
                               &task::restart_date,
                               &task::reend_date}) {
    table.addColumn(*column);
  }
  const ResourceLibrary& resources = storepoint.resources();
  const bool withResources = !resources.resources().empty();
  if (withResources) {
    table.addColumn(task::rsrc_id);
  }
  // The lump-sum resource is named exactly where TASKRSRC writes its
  // assignment: for activities without assignments of their own.
  const Resource* lumpSumResource =
      options.costAccounts == 0 && !lumpSum.resources().empty() ? lumpSum.resources().front().get() : nullptr;
  table.rows.reserve(storepoint.activityCount());
  for (const WbsNode* node : wbs_breadth_first(root)) {
    for (const Activity* activity : node->activities) {
      Row row = make_row(context, options);
      row.activity = activity;
      row.wbs = node;
      row.project = &project;
      row.calendar = activity->getOwnCalendar() ? activity->getOwnCalendar() : storepoint.getDefaultCalendar();
      row.members = member::activity | member::wbs | member::project | member::calendar;
      if (withResources) {
        const auto own = resources.assignmentsOfActivity(activity->getUuid());
        if (own.begin() != own.end()) {
          row.resource = own.begin()->resource.get();
        } else if (lumpSumResource) {
          const auto lump = lumpSum.assignmentsOfActivity(activity->getUuid());
          if (lump.begin() != lump.end()) {
            row.resource = lumpSumResource;
          }
        }
        if (row.resource) {
          row.members |= member::resource;
        }
      }
      table.rows.push_back(std::move(row));
    }
  }
  return table.write(stream);
}

} // namespace tvx::xer

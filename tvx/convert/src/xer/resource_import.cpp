#include "tvx/convert/xer/resource_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/flat_id_map.hpp"
#include "tvx/convert/xer/rows_by_slot.hpp"
#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/convert/xer/xer_kept_resource_assignments.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {
namespace {

// The resource query's columns in SELECT order.
constexpr SelectColumns resource_columns{
    "rsrc_id",     "rsrc_seq_num",           "rsrc_name",              "rsrc_short_name",
    "def_qty_per_hr", "max_qty_per_hr",      "cost_qty_type",          "active_flag",
    "auto_compute_acts_flag", "def_cost_qty_link_flag", "rsrc_type",   "cost_per_qty"};
constexpr int ResourceId = resource_columns.position("rsrc_id");
constexpr int ResourceName = resource_columns.position("rsrc_name");
constexpr int ResourceShortName = resource_columns.position("rsrc_short_name");
constexpr int MaximumUnitsPerHour = resource_columns.position("max_qty_per_hr");
constexpr int ResourceTypeColumn = resource_columns.position("rsrc_type");
constexpr int CostPerUnit = resource_columns.position("cost_per_qty");
constexpr std::string_view resource_source = "RSRC LEFT JOIN RSRCRATE USING(rsrc_id) ORDER BY rsrc_seq_num ASC";

// One ordered pass over the project's assignments (the rows of one task
// keep their order), in place of one query per activity.
constexpr SelectColumns assignment_columns{"task_id",           "rsrc_id",          "remain_qty",
                                           "target_qty",        "remain_qty_per_hr", "target_qty_per_hr"};
constexpr int AssignedTaskId = assignment_columns.position("task_id");
constexpr int AssignedResourceId = assignment_columns.position("rsrc_id");
constexpr int RemainingUnits = assignment_columns.position("remain_qty");
constexpr int TargetUnits = assignment_columns.position("target_qty");
constexpr int RemainingUnitsPerHour = assignment_columns.position("remain_qty_per_hr");
constexpr int TargetUnitsPerHour = assignment_columns.position("target_qty_per_hr");
// In rowid order, with the proj_id index or (in a file of one project)
// without it.
constexpr std::string_view assignment_source = "TASKRSRC WHERE proj_id=? ORDER BY rowid";

using ResourcesById = std::unordered_map<std::int32_t, std::shared_ptr<Resource>>;

double maximum_units(std::optional<double> perHour) {
  if (!perHour || std::isnan(*perHour)) {
    return 0.0;
  }
  return *perHour * 8.0;
}

// The resource of one row, or empty (the reason logged) when the row cannot
// give one.
std::shared_ptr<Resource> resource_of(const SqliteStatement& row, std::int32_t& id) {
  const auto rsrc_id = column_int(row, ResourceId);
  if (column_null(row, ResourceId)) {
    TVX_LOG_WARN("NULL resource id (skipping resource)");
    return nullptr;
  }
  if (!rsrc_id || *rsrc_id == 0) {
    TVX_LOG_WARN("0 or non-numeric resource id (skipping resource)");
    return nullptr;
  }
  const auto name = xer_clean_text(row, ResourceName);
  if (!name) {
    TVX_LOG_WARN("NULL resource name (skipping resource)");
    return nullptr;
  }
  if (name->empty()) {
    TVX_LOG_WARN("Blank resource name (skipping resource)");
    return nullptr;
  }
  if (column_null(row, ResourceShortName)) {
    TVX_LOG_WARN("NULL resource short name (skipping resource)");
    return nullptr;
  }
  const auto type_text = column_text(row, ResourceTypeColumn);
  if (!type_text) {
    TVX_LOG_WARN("NULL resource type (skipping resource)");
    return nullptr;
  }
  const auto type = xer::resource_type_from_rsrc_type(*type_text);
  if (!type) {
    TVX_LOG_WARN("Invalid resource type (skipping resource)");
    return nullptr;
  }
  id = *rsrc_id;
  // cost_per_qty is a price per hour (the file's quantities are hours), so
  // the rate is kept hourly: the exports that convert a rate by its base
  // then write the file's own price. One unit per base: an assignment costs
  // its hours times that price, as the file's own costs are. def_qty_per_hr
  // is the resource's default loading, not a factor of its price (rounded,
  // its 0.125 of one unit a day made every cost of the resource 0).
  return std::make_shared<Resource>(*name, *type, "units", maximum_units(column_double(row, MaximumUnitsPerHour)),
                                    BaseUnit::Hours, 1,
                                    currency_from_double(column_double(row, CostPerUnit).value_or(0.0)), currency_t{0});
}

// The name a row's resource is kept under: its own, or, when another row of
// the file took that name already, "{name} ({short name})" (then numbered),
// so that two resources of one name are not merged into one.
std::string name_in_library(const std::string& name, std::string_view shortName,
                            std::unordered_set<std::string>& namesOfThisFile) {
  if (namesOfThisFile.insert(name).second) {
    return name;
  }
  std::string candidate = fmt::format("{} ({})", name, shortName);
  for (int n = 2; !namesOfThisFile.insert(candidate).second; ++n) {
    candidate = fmt::format("{} ({}) {}", name, shortName, n);
  }
  TVX_LOG_WARN("XER import: a second resource named '{}' is kept as '{}'", name, candidate);
  return candidate;
}

bool import_resource_rows(ResourceLibrary& library, SqliteDatabase& database, ResourcesById& resourcesById,
                          bool& prepared) {
  SqliteStatement rows = database.prepare(select_query(resource_columns, resource_source));
  prepared = rows.isValid();
  if (!prepared) {
    return true;
  }
  std::unordered_set<std::string> names;
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      return true;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_WARN("SQLITE3 error getting resource row");
      return false;
    }
    std::int32_t id = 0;
    std::shared_ptr<Resource> resource = resource_of(rows, id);
    if (!resource) {
      continue;
    }
    resource->setName(
        name_in_library(resource->name(), xer_clean_text(rows, ResourceShortName).value_or(std::string()), names));
    if (auto held = library.getResourceByName(resource->name(), true)) {
      // Read again for a later project of the same import: its assignments
      // go to the library's own resource of that name.
      resource = std::move(held);
    } else {
      library.addResource(resource);
    }
    resourcesById[id] = std::move(resource);
  }
}

struct AssignmentRow {
  // The slot of the row's task.
  std::uint32_t slot;
  std::int32_t resourceId;
  double units;
};

// A TASKRSRC row's values as the import reads them, from the table or as
// staging kept them.
struct AssignmentValues {
  std::optional<std::int32_t> taskId;
  bool hasResource = false;
  std::optional<std::int32_t> resourceId;
  bool hasRemainingUnits = false;
  std::optional<double> targetUnits;
  bool hasRemainingUnitsPerHour = false;
  bool hasTargetUnitsPerHour = false;
};

AssignmentValues assignment_values(const SqliteStatement& row) {
  return AssignmentValues{column_int(row, AssignedTaskId),          !column_null(row, AssignedResourceId),
                          column_int(row, AssignedResourceId),      !column_null(row, RemainingUnits),
                          column_double(row, TargetUnits),          !column_null(row, RemainingUnitsPerHour),
                          !column_null(row, TargetUnitsPerHour)};
}

AssignmentValues assignment_values(const XerKeptResourceAssignment& row) {
  return AssignmentValues{row.taskId,
                          row.hasResource,
                          row.hasResource ? std::optional(row.resourceId) : std::nullopt,
                          row.hasRemainingUnits,
                          row.hasTargetUnits ? std::optional(row.targetUnits) : std::nullopt,
                          row.hasRemainingUnitsPerHour,
                          row.hasTargetUnitsPerHour};
}

using TaskSlots = FlatIdMap<std::int32_t, std::uint32_t, XerIdHash>;

// Adds the row's assignment when its task has a slot and the row can give
// one (the reason logged when it cannot).
void read_assignment(const AssignmentValues& row, const TaskSlots& slots, const ResourcesById& resourcesById,
                     std::vector<AssignmentRow>& read) {
  const std::uint32_t* slot = row.taskId ? slots.find(*row.taskId) : nullptr;
  if (!slot) {
    return;
  }
  if (!row.hasResource) {
    TVX_LOG_WARN("NULL resource id (skipping resource assignment)");
    return;
  }
  if (!row.resourceId || *row.resourceId == 0) {
    TVX_LOG_WARN("0 or non-numeric resource id (skipping resource assignment)");
    return;
  }
  if (!row.hasRemainingUnits) {
    TVX_LOG_WARN("NULL remaining quantity (skipping resource assignment)");
    return;
  }
  if (!row.targetUnits) {
    TVX_LOG_WARN("NULL target quantity (skipping resource assignment)");
    return;
  }
  if (!row.hasRemainingUnitsPerHour) {
    TVX_LOG_WARN("NULL remaining quantity per hour (skipping resource assignment)");
    return;
  }
  if (!row.hasTargetUnitsPerHour) {
    TVX_LOG_WARN("NULL target quantity per hour (skipping resource assignment)");
    return;
  }
  if (!resourcesById.contains(*row.resourceId)) {
    TVX_LOG_WARN("Could not look up resource by id: {} (skipping resource assignment)", *row.resourceId);
    return;
  }
  read.push_back(AssignmentRow{*slot, *row.resourceId, *row.targetUnits});
}

} // namespace

bool importResources(const XerImportContext& context) {
  Storepoint& storepoint = context.storepoint;
  SqliteDatabase& database = context.database;
  const XerUuidToTaskId& uuidToTaskId = context.maps.uuidToTaskId;
  ResourceLibrary& library = storepoint.resources();
  ResourcesById resourcesById;
  bool prepared = false;
  if (!import_resource_rows(library, database, resourcesById, prepared)) {
    return false;
  }
  if (!prepared) {
    return true;
  }

  // Kept by staging, the rows are not in the table.
  const std::optional<XerKeptResourceAssignments>& kept = context.maps.keptResourceAssignments;
  SqliteStatement rows;
  if (!kept) {
    rows = database.prepare(select_query(assignment_columns, assignment_source));
    if (!rows) {
      TVX_LOG_ERROR("Could not prepare resource assignments statement");
      return false;
    }
    rows.bindInt(1, context.projectId);
  }
  // The tasks whose activities the storepoint holds, each numbered from 1
  // (its slot), and each activity's slot (0 without a task).
  const Storepoint::ActivityList& activities = storepoint.activities();
  TaskSlots slots;
  slots.reserve(activities.size());
  std::vector<std::uint32_t> slotOfActivity;
  slotOfActivity.reserve(activities.size());
  std::uint32_t slot_count = 0;
  // The activities' uuids lie anywhere in the map: those of activities a
  // few ahead start loading, or each look-up would wait for memory.
  constexpr std::size_t uuids_ahead = 16;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    if (i + uuids_ahead < activities.size()) {
      uuidToTaskId.prefetch(activities[i + uuids_ahead]->getUuid());
    }
    const auto& activity = activities[i];
    std::uint32_t slot = 0;
    if (const std::int32_t* task = uuidToTaskId.find(activity->getUuid())) {
      std::uint32_t& numbered = slots[*task];
      if (numbered == 0) {
        numbered = ++slot_count;
      }
      slot = numbered;
    }
    slotOfActivity.push_back(slot);
  }
  // The assignment rows of those tasks in file order.
  std::vector<AssignmentRow> read;
  if (kept) {
    for (const XerKeptResourceAssignment& row : *kept) {
      if (row.project == context.projectId) {
        read_assignment(assignment_values(row), slots, resourcesById, read);
      }
    }
  } else {
    for (SqliteStep step = rows.step(); step != SqliteStep::Done; step = rows.step()) {
      if (step == SqliteStep::Error) {
        TVX_LOG_WARN("SQLITE3 error during resource assignments: {}", database.errorMessage());
        return false;
      }
      read_assignment(assignment_values(rows), slots, resourcesById, read);
    }
  }
  // The rows grouped by slot, each slot's in file order.
  const RowsBySlot<AssignmentRow> bySlot =
      rows_by_slot(read, slot_count + 1, [](const AssignmentRow& row) { return row.slot; });
  const std::vector<std::uint32_t>& start = bySlot.starts;

  // In the storepoint's activity order, then the file's order of each
  // activity's rows; added in one call. The model holds one assignment per
  // activity and resource: rows that assign a resource again add their units
  // (and so their cost) to its first one.
  std::vector<ResourceAssignment> assignments;
  // Per resource of the activity, in the order of its first row: the place
  // of its assignment (none when an earlier project of the import assigned
  // it) and its rows.
  struct Assigned {
    std::optional<std::size_t> place;
    std::size_t rows = 0;
  };
  std::unordered_map<const Resource*, Assigned> assigned;
  std::vector<const Resource*> order;
  std::size_t place = 0;
  for (const auto& activity : activities) {
    const std::uint32_t slot = slotOfActivity[place++];
    if (slot == 0 || start[slot] == start[slot + 1]) {
      continue;
    }
    assigned.clear();
    order.clear();
    for (std::uint32_t row = start[slot]; row < start[slot + 1]; ++row) {
      const std::shared_ptr<Resource>& resource = resourcesById.at(bySlot.rows[row].resourceId);
      const double units = bySlot.rows[row].units;
      const auto [found, fresh] = assigned.try_emplace(resource.get());
      Assigned& first = found->second;
      ++first.rows;
      if (!fresh) {
        if (first.place) {
          assignments[*first.place].allocation += units;
        }
        continue;
      }
      order.push_back(resource.get());
      if (library.getAssignment(activity->getUuid(), resource->uuid())) {
        TVX_LOG_WARN("XER import: activity '{}' is assigned '{}' more than once; the first assignment is kept",
                     activity->getId(), resource->name());
        continue;
      }
      first.place = assignments.size();
      assignments.push_back(ResourceAssignment{activity->getUuid(), resource, ResourceAssignment::FixedType::Total,
                                               units, ResourceAssignmentAccrueAt::Prorated});
    }
    for (const Resource* resource : order) {
      const Assigned& summed = assigned.at(resource);
      if (summed.rows > 1 && summed.place) {
        TVX_LOG_WARN("XER import: activity '{}' is assigned '{}' {} times; the units are summed into one "
                     "assignment of {}",
                     activity->getId(), resource->name(), summed.rows, assignments[*summed.place].allocation);
      }
    }
  }
  library.addAssignments(std::move(assignments));
  return true;
}

} // namespace tvx

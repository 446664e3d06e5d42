/*
 * Works out which storepoint an AlternativeStorepoint points at, then carries an activity or a
 * whole data context over to it. Both callers go through resolve_alternative_storepoint and take a
 * null storepoint as nothing to show. The results are raw pointers that the caller does not own.
 */
#include "tvx/core/column/alternative_storepoint.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

namespace {

const Storepoint* project_storepoint(const Project* project, const boost::uuids::uuid& uuid) {
  if (project == nullptr) {
    return nullptr;
  }
  for (const auto& storepoint : project->storepoints()) {
    if (storepoint->getUuid() == uuid) {
      return storepoint.get();
    }
  }
  return nullptr;
}

} // namespace

const Storepoint* resolve_alternative_storepoint(const AlternativeStorepoint& storepoint, const Storepoint* row,
                                                 const Layout& layout) {
  // False picks the layout's baseline, which needs no row. True picks the row's parent by its
  // uuid, and a uuid names a storepoint in the row's own project.
  if (const bool* parent = std::get_if<bool>(&storepoint)) {
    if (!*parent) {
      return layout.getBaseline();
    }
    return row ? project_storepoint(row->getProject(), row->getParentUuid()) : nullptr;
  }
  return row ? project_storepoint(row->getProject(), std::get<boost::uuids::uuid>(storepoint)) : nullptr;
}

const Activity* alternative_activity(const GanttLayout& layout, const Activity& activity,
                                     const AlternativeStorepoint& storepoint) {
  const Storepoint* other = resolve_alternative_storepoint(storepoint, activity.getStorepoint(), layout);
  return other ? layout.findComparedActivity(activity, *other) : nullptr;
}

std::optional<DataContext> alternative_data_context(const AlternativeStorepoint& storepoint,
                                                    const DataContext& context) {
  if (context.storepoint == nullptr || context.layout == nullptr || context.project == nullptr) {
    return std::nullopt;
  }
  const Storepoint* other = resolve_alternative_storepoint(storepoint, context.storepoint, *context.layout);
  if (other == nullptr) {
    return std::nullopt;
  }
  // Starts as a copy, so the project and layout stay those of the row.
  DataContext moved = context;
  moved.storepoint = other;
  if (context.activity != nullptr) {
    // A Gantt layout matches activities by its own comparison; with other layouts the counterpart
    // is the activity with the same uuid.
    if (const auto* gantt = dynamic_cast<const GanttLayout*>(context.layout)) {
      moved.activity = gantt->findComparedActivity(*context.activity, *other);
    } else {
      moved.activity = other->getActivity(context.activity->getUuid());
    }
    // A missing counterpart drops the whole context, so a result cannot mix an activity of one
    // storepoint with another storepoint.
    if (moved.activity == nullptr) {
      return std::nullopt;
    }
  }
  if (context.resource != nullptr) {
    moved.resource = other->resources().getResource(context.resource->uuid()).get();
    if (moved.resource == nullptr) {
      return std::nullopt;
    }
  }
  return moved;
}

} // namespace tvx

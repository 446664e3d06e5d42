/*
 * Narrows a list of activities to those a layout shows and puts them in order, editing the
 * caller's vector in place. One filter chain comes from the layout's active filters, a second from
 * its switches and quick filters, and an activity must survive both. Revealed activities are then
 * added back past the filters, before sorting, so that they land in their sorted places. That step
 * may also rewrite the layout's stored list of revealed activities.
 */
#include "tvx/core/layout/layout_activity_collection.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/sort_by_column.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/activity_id_ranks.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <unordered_set>
#include <variant>

namespace tvx {
namespace {

bool collection_filter_passes(const Filter& filter, const Activity& activity, FilterPass& pass) {
  // A filter without criteria passes every activity, so as a Difference link it hides whatever is
  // still visible.
  if (filter.criteria() == nullptr) {
    return true;
  }
  const CriteriaResult result = pass.passes(filter, activity);
  const bool* passed = std::get_if<bool>(&result);
  return passed != nullptr && *passed;
}

// The show-or-hide entries of a list of (filter, action) pairs.
template <typename Entries> void append_visibility_links(FilterChain& chain, const Entries& entries) {
  for (const auto& entry : entries) {
    const auto* visibility = std::get_if<FilterVisibility>(&entry.mode);
    // Evaluation dereferences the filter of each link, so an entry without one must not enter a
    // chain.
    if (visibility != nullptr && entry.filter != nullptr) {
      chain.push_back({entry.filter, visibility->op});
    }
  }
}

void keep_chain_passing(std::vector<const Activity*>& activities, const FilterChain& chain, FilterPass& pass) {
  if (chain.empty()) {
    return;
  }
  std::erase_if(activities, [&](const Activity* activity) { return !passes_filter_chain(chain, *activity, pass); });
}

} // namespace

// Folds the links from left to right, starting from visible. Intersection and Difference can only
// hide and Union can only bring back, so a filter runs only when its answer could change the
// outcome. An activity that fails an Intersection, passes the Union after it and passes a final
// Difference goes true, false, true, false. An empty chain shows everything.
bool passes_filter_chain(const FilterChain& chain, const Activity& activity, FilterPass& pass) {
  bool visible = true;
  for (const FilterChainLink& link : chain) {
    switch (link.mode) {
    case FilterSetOperator::Intersection:
      if (visible) {
        visible = collection_filter_passes(*link.filter, activity, pass);
      }
      break;
    case FilterSetOperator::Union:
      if (!visible) {
        visible = collection_filter_passes(*link.filter, activity, pass);
      }
      break;
    case FilterSetOperator::Difference:
      if (visible) {
        visible = !collection_filter_passes(*link.filter, activity, pass);
      }
      break;
    default: break;
    }
  }
  return visible;
}

void append_active_filter_links(FilterChain& chain, const Layout& layout) {
  append_visibility_links(chain, layout.activeFilters());
}

void append_switch_links(FilterChain& chain, const Layout& layout, const Project& project) {
  if (layout.workRemaining()) {
    chain.push_back({&work_remaining_filter(), FilterSetOperator::Difference});
    if (project.isUpdating()) {
      // Brings back activities the Difference above has just hidden, so it must come after it. The
      // critical link follows both, as a Union after it could return activities that are not
      // critical.
      chain.push_back({&update_range_filter(), FilterSetOperator::Union});
    }
  }
  if (layout.showOnlyCritical()) {
    chain.push_back({&critical_filter(), FilterSetOperator::Intersection});
  }
}

FilterChain layout_filter_chain(const Layout& layout) {
  FilterChain chain;
  append_active_filter_links(chain, layout);
  // Visibility starts as true, so a leading Union would never run its filter; as an Intersection
  // it selects.
  if (!chain.empty() && chain.front().mode == FilterSetOperator::Union) {
    chain.front().mode = FilterSetOperator::Intersection;
  }
  return chain;
}

FilterChain layout_switch_chain(const Layout& layout, const Project& project) {
  FilterChain chain;
  append_switch_links(chain, layout, project);
  append_visibility_links(chain, layout.getQuickFilters());
  return chain;
}

void filter_layout_activities(std::vector<const Activity*>& activities, const Layout& layout,
                              const Project& project) {
  const FilterChain first = layout_filter_chain(layout);
  const FilterChain second = layout_switch_chain(layout, project);
  if (first.empty() && second.empty()) {
    return;
  }
  DataContext context;
  context.project = &project;
  context.storepoint = layout.getStorepoint();
  context.layout = &layout;
  FilterPass pass(context);
  // The second chain sees only what the first one left, so a Union in it cannot bring back an
  // activity dropped here.
  keep_chain_passing(activities, first, pass);
  keep_chain_passing(activities, second, pass);
}

// With A, B and C revealed, where the filters already show A and the storepoint lacks C, only B is
// stored back and appended. Without a storepoint the stored list is emptied.
void append_revealed_activities(std::vector<const Activity*>& activities, Layout& layout) {
  const std::vector<boost::uuids::uuid>& revealed = layout.revealedActivities();
  if (revealed.empty()) {
    return;
  }
  Storepoint* storepoint = layout.getStorepoint();
  // The few revealed activities the storepoint holds, by address, and of
  // them those the filters show anyway: one pass over the shown ones.
  std::unordered_set<const Activity*> held;
  if (storepoint != nullptr) {
    for (const boost::uuids::uuid& uuid : revealed) {
      if (const Activity* activity = storepoint->findActivity(uuid)) {
        held.insert(activity);
      }
    }
  }
  std::unordered_set<const Activity*> shown;
  if (!held.empty()) {
    for (const Activity* activity : activities) {
      if (held.contains(activity)) {
        shown.insert(activity);
      }
    }
  }
  std::vector<boost::uuids::uuid> tidied;
  tidied.reserve(revealed.size());
  for (const boost::uuids::uuid& uuid : revealed) {
    const Activity* activity = storepoint != nullptr ? storepoint->findActivity(uuid) : nullptr;
    if (activity != nullptr && !shown.contains(activity)) {
      tidied.push_back(uuid);
    }
  }
  if (tidied.size() != revealed.size()) {
    layout.setRevealedActivities(tidied);
  }
  // Runs over the tidied copy because the layout's own list, which revealed refers to, may just
  // have been replaced. An entry here also implies a storepoint, so the pointer needs no test.
  for (const boost::uuids::uuid& uuid : tidied) {
    if (const Activity* activity = storepoint->getActivity(uuid)) {
      activities.push_back(activity);
    }
  }
}

void collect_layout_activities(std::vector<const Activity*>& activities, GanttLayout& layout,
                               const Project& project) {
  filter_layout_activities(activities, layout, project);
  append_revealed_activities(activities, layout);
  if (activities.empty()) {
    return;
  }
  const std::vector<SortColumn>& keys = layout.sortColumns();
  // ID order is the base for the sorts below; the extra pass is skipped when the first of them
  // goes by ID anyway.
  if (keys.empty() || keys.front().tag != ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}) {
    stable_sort_by_id(activities);
  }
  if (keys.empty()) {
    return;
  }
  const CellContext context = layout_cell_context(layout);
  for (const SortColumn& key : keys) {
    sort_by_data_tag(activities, key.tag, key.order, context);
  }
}

} // namespace tvx

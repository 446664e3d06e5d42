#pragma once

// The activities a chart window shows of its layout's storepoint: the
// layout's filters, its Hide Completed and Only Critical switches and its
// quick filters take activities out, the activities the user revealed come
// back in, and a Gantt chart puts the rest in its sort order. The lists hold
// pointers only; filtering compacts in place and sorting moves pointers.

#include "tvx/core/layout/filter_action.hpp"

#include <vector>

namespace tvx {

class Activity;
class Filter;
class FilterPass;
class GanttLayout;
class Layout;
class Project;

// One link of a filter chain: 0 (Intersection) keeps a visible activity only
// when it passes, 1 (Union) shows a hidden one again when it passes, 2
// (Difference) hides a visible one when it passes; other values change
// nothing.
struct FilterChainLink {
  const Filter* filter = nullptr;
  FilterSetOperator mode = FilterSetOperator::Intersection;
};

using FilterChain = std::vector<FilterChainLink>;

// The visibility of one activity under the chain, starting visible. A filter
// is asked only where its mode can change the answer; a filter without
// criteria passes everything, and an evaluation error never passes (so in
// mode 2 it keeps the activity).
bool passes_filter_chain(const FilterChain& chain, const Activity& activity, FilterPass& pass);

// The two chains of a layout: its active show-or-hide filters in order, the
// head's "or" read as "and" (an "or" first would keep everything); then Hide
// Completed (work remaining, mode 2, and during an update the update range,
// mode 1), Only Critical (mode 0) and the show-or-hide quick filters, each
// with its own mode.
FilterChain layout_filter_chain(const Layout& layout);
FilterChain layout_switch_chain(const Layout& layout, const Project& project);
// The links of the Hide Completed and Only Critical switches alone.
void append_switch_links(FilterChain& chain, const Layout& layout, const Project& project);
// The show-or-hide active filters, in order, each with its own mode.
void append_active_filter_links(FilterChain& chain, const Layout& layout);

// Removes, keeping the order of the rest, every activity the layout's
// filtering hides: those failing the first chain, then those failing the
// second.
void filter_layout_activities(std::vector<const Activity*>& activities, const Layout& layout,
                              const Project& project);

// Drops from the layout's revealed list the activities already in the list
// and those its storepoint no longer has (storing the tidied list, one
// revision, only when something was dropped), then appends the rest in
// revealed order.
void append_revealed_activities(std::vector<const Activity*>& activities, Layout& layout);

// The Gantt pipeline: filter, reveal, then natural ID order (unless the first
// sort key is the ID column) and one stable pass per sort key in list order,
// so the last key decides first and natural ID order breaks the last ties.
void collect_layout_activities(std::vector<const Activity*>& activities, GanttLayout& layout,
                               const Project& project);

} // namespace tvx

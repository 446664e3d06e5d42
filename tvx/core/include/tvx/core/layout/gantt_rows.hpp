#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <variant>
#include <vector>

namespace tvx {

class Activity;
class GanttLayout;
class Project;
class Storepoint;
struct GroupNode;

// The heading row of a band: the code value the band stands for (nil for a
// band without a value) and the code.
struct GanttGroupHeading {
  boost::uuids::uuid value{};
  boost::uuids::uuid code{};

  friend bool operator==(const GanttGroupHeading&, const GanttGroupHeading&) = default;
};

// One row of a Gantt chart: an activity (by UUID) or a band heading, at its
// indentation level (1 for the first).
struct GanttRow {
  std::variant<boost::uuids::uuid, GanttGroupHeading> content;
  std::int32_t level = 1;

  friend bool operator==(const GanttRow&, const GanttRow&) = default;
};

// Orders the activities by the layout's sort columns. The list is kept least
// significant first: each column in turn is a stable sort pass, so the last
// column decides first. When the first column is the activity ID (or there
// is none) the natural ID order comes before the passes. Each pass computes
// every activity's value once and then sorts; ascending passes put empty
// values last, descending ones first; equal values keep their order.
void sort_gantt_activities(std::vector<const Activity*>& activities, const GanttLayout& layout,
                           Storepoint& storepoint, Project* project = nullptr);

// The bands of the activities under the layout: sorted as above, then
// added in that order to a tree with one grouping level per shown code
// option, in option order. The chart's model is built from this tree and
// the rows below are read from it, so both show the same bands.
GroupNode gantt_group_tree(std::vector<const Activity*> activities, GanttLayout& layout, Storepoint& storepoint,
                           Project* project = nullptr);

// The rows of that tree, depth first from level 0 at the root: a band
// whose key is a code value (or no value) of its level's code gets a
// heading row at its level, its subgroups and activities follow one level
// deeper. A band of its code's "<none>" value has no heading and keeps its
// activities at its own level. Without shown code options every activity
// is a row at level 1.
std::vector<GanttRow> group_gantt_activities(std::vector<const Activity*> activities, GanttLayout& layout,
                                             Storepoint& storepoint, Project* project = nullptr);

// The activities of those rows, in row order.
std::vector<boost::uuids::uuid> gantt_activity_order(std::vector<const Activity*> activities, GanttLayout& layout,
                                                     Storepoint& storepoint, Project* project = nullptr);

} // namespace tvx

#pragma once

// Interaction identifiers of the items of a Gantt chart. The model assigns
// them while it is built; the bar, relationship and cell scenes recompute
// them to find the same items, and the chart window matches rows of the
// previous model with the new one by them. They are only compared within
// one run.

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string_view>

#include "tvx/core/activity_data/activity_data_tag.hpp"

namespace tvx {
struct Column;
}

namespace tvx::render {

// Folds the 16 bytes of a UUID with the golden-ratio combine step, from 0.
std::uint64_t uuid_seed(const boost::uuids::uuid& uuid);

// One bar of one activity in the diagram.
std::uint64_t diagram_activity_id(const boost::uuids::uuid& activityUuid, std::string_view barName);
// The same id from its two parts, for a build that names every bar of many
// activities: each activity's seed and each bar's name hash made once.
std::uint64_t diagram_activity_seed(const boost::uuids::uuid& activityUuid);
std::uint64_t diagram_bar_name_hash(std::string_view barName);
std::uint64_t diagram_activity_id(std::uint64_t activitySeed, std::uint64_t barNameHash);

// The handles at the two ends of a bar (the named children of its id).
std::uint64_t start_handle_id(std::uint64_t barId);
std::uint64_t finish_handle_id(std::uint64_t barId);

// One grid cell: the activity of the row, the column (by identity) and the
// column's index in the layout's columns.
std::uint64_t gantt_cell_id(const boost::uuids::uuid& activityUuid, const Column& column, std::int32_t columnIndex);

// A group heading: the enclosing heading's id (0 at the top level), the
// heading text, the level's data tag and the depth. Folding in the parent
// keeps equal headings under different parents apart.
std::uint64_t gantt_group_heading_id(std::uint64_t parentHeadingId, std::string_view headingText,
                                     const ActivityDataTag& tag, std::uint8_t depth);

// The expand/collapse triangle of a heading.
std::uint64_t gantt_heading_triangle_id(std::uint64_t headingId);

} // namespace tvx::render

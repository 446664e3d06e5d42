#pragma once

// What the user asked for in a frame, returned by the scene in the order it
// noticed it and applied by the chart window after painting. The variant
// index is part of the contract between the scenes and the windows.
//
// Activities are named by UUID as well as by pointer: the window resolves
// every action against the current storepoint when it applies it
// (resolve_action), so an action never reaches a model object that a rebuild
// or an earlier action of the same list has removed.

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/group_path.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/render/actions/mouse_cursor.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {
class Activity;
class Storepoint;
} // namespace tvx

namespace tvx::render {

// An activity as an action names it: its UUID, and the pointer the scene saw,
// valid only once resolve_action has looked the UUID up again.
struct ActivityRef {
  const Activity* activity = nullptr;
  boost::uuids::uuid uuid{};

  // The pointer and the activity's UUID (nil for a null activity).
  static ActivityRef of(const Activity* activity);
};

struct GanttCellSubject {};
struct EmptyColumnSpaceSubject {};
struct GanttGroupHeadingSubject {
  GroupPath path;
  std::string heading;
};
struct DiagramBarSubject {};
struct TimescaleSubject {};
struct EmptyGanttDiagramSubject {};
struct EmptyNetworkDiagramSubject {};
struct RelationshipsSubject {
  RelationshipSet relationships;
};

using ContextMenuSubject =
    std::variant<ColumnDataTag, GanttCellSubject, EmptyColumnSpaceSubject, GanttGroupHeadingSubject,
                 DiagramBarSubject, TimescaleSubject, EmptyGanttDiagramSubject, EmptyNetworkDiagramSubject,
                 RelationshipsSubject>;

struct RefreshForAnimation {};
struct ClearSelection {};
struct DeselectActivity {
  ActivityRef activity;
};
struct SelectActivity {
  ActivityRef activity;
};
// Selects the activity when it is not selected and focuses it.
struct FocusActivity {
  ActivityRef activity;
};
struct FocusColumn {
  ColumnDataTag column;
};
struct ShowCellEditor {};
struct ContextMenu {
  ContextMenuSubject subject;
};
struct RollupGroup {
  GroupPath path;
};
struct UnrollGroup {
  GroupPath path;
};
// Width rounded to a whole number by the window; an index beyond the
// columns is dropped.
struct ColumnResize {
  std::uint64_t column = 0;
  double width = 0.0;
};
// The column under the press, whose cell of the new activity takes what
// is typed next; empty when the press lay beside every column.
struct CreateActivity {
  std::optional<ColumnDataTag> column;
};
struct EditActivity {
  boost::uuids::uuid uuid{};
  std::shared_ptr<Activity> edited;
};
struct EditActivityNetworkLines {
  std::vector<std::pair<std::int32_t, boost::uuids::uuid>> entries;
};
// The relationship's activities are re-pointed from the two UUIDs.
struct CreateRelationship {
  Relationship relationship;
  boost::uuids::uuid predecessor{};
  boost::uuids::uuid successor{};

  // The relationship with the UUIDs of its activities.
  static CreateRelationship of(const Relationship& relationship);
};
// End 0: the drag started at a start end; 1 at a finish end.
struct QueryCreateMultipleRelationships {
  boost::uuids::uuid uuid{};
  std::int32_t end = 0;
};
struct ChangeSort {
  std::vector<SortColumn> columns;
};

using UIAction =
    std::variant<RefreshForAnimation, ClearSelection, DeselectActivity, SelectActivity, FocusActivity, FocusColumn,
                 ShowCellEditor, MouseCursor, ContextMenu, RollupGroup, UnrollGroup, ColumnResize, CreateActivity,
                 EditActivity, EditActivityNetworkLines, CreateRelationship, QueryCreateMultipleRelationships,
                 ChangeSort>;

using UIActions = std::vector<UIAction>;

// Looks every activity the action names up by UUID in the storepoint and
// re-points it there. False (the lookup logged by the storepoint) when one is
// missing: the window then drops the action.
bool resolve_action(UIAction& action, Storepoint& current);

// Resolves the actions in order and removes those that fail.
void resolve_actions(UIActions& actions, Storepoint& current);

} // namespace tvx::render

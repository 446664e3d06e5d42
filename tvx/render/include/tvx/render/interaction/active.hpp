#pragma once

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/render/animation/animated.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <boost/uuid/uuid.hpp>

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

namespace tvx::render {

// Payloads a scene attaches to its own press for its later frames. The
// drags carry the fields their scenes define; the pack only copies, moves
// and destroys them.
// A drag of node bars to other network lines.
struct NetworkLineDrag {
  // The bars of one height on one bar row of one line: ordered by line,
  // then row, then height.
  struct Key {
    std::int32_t line = 0;
    std::int32_t row = 0;
    double height = 0.0;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  // The drawn top and bottom of the bars with that key, animated towards
  // the line under the mouse.
  struct Position {
    Animated<double> top;
    Animated<double> bottom;
  };
  std::map<Key, Position> positions;
  // The activities to move, ordered bytewise.
  std::set<boost::uuids::uuid> activities;
  // The 0-based line under the mouse at the press.
  std::int32_t pressLine = 0;
  // The press replaced the selection by the pressed activity alone.
  bool replacing = false;
};
// The bar end under the mouse while relating: where the rubber band snaps to.
struct RelateSnapTarget {
  double x = 0;
  double y = 0;
  std::uint64_t handleId = 0;
  friend bool operator==(const RelateSnapTarget&, const RelateSnapTarget&) = default;
};
// A relate drag: the activity and bar end it started from (end 0 start,
// 1 finish) and the top of the bar slot it started in.
struct RelateDrag {
  boost::uuids::uuid activity{};
  double originY = 0;
  std::int32_t end = 0;
  std::optional<RelateSnapTarget> snapTarget;
  friend bool operator==(const RelateDrag&, const RelateDrag&) = default;
};
// A press on a grid cell: the anchor row (index in the Gantt model's rows),
// the column under the mouse in that row, and how the release changes the
// selection: 0 replace, 1 toggle (Control), 2 extend (Shift).
struct GanttCellDrag {
  std::uint64_t row = 0;
  ColumnDataTag column;
  std::int32_t mode = 0;
  friend bool operator==(const GanttCellDrag&, const GanttCellDrag&) = default;
};

using ActivePayload = std::variant<std::monostate, NetworkLineDrag, RelateDrag, RelationshipSet, GanttCellDrag>;

// The pressed button of an active record.
enum class ActiveButton : std::int32_t {
  None = 0,
  Left = 1,
  Middle = 2,
  Right = 3,
  // An open popup that stays open without a button held.
  Popup = 4,
};

// The pressed item and what must survive the frames of its press.
struct Active {
  std::uint64_t id = 0;
  // A later item of the same frame carrying this name may take the press
  // over; empty when it cannot be taken over.
  std::string_view group;
  ActiveButton button = ActiveButton::None;
  std::uint64_t frame = 0;
  std::optional<ActivePayload> payload;
  // The record to restore when a popup closes.
  std::shared_ptr<Active> parent;
  point_di pressPosition;
  bool hasPressPosition = false;
  std::optional<Pane> pane;
  // While set, hover tests skip their pane check, so a drag keeps tracking
  // the mouse outside the pane it started in.
  std::optional<std::string_view> capture;
};

} // namespace tvx::render

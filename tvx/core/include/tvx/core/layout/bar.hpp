#pragma once

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/format/font.hpp"
#include "tvx/core/layout/brush.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tvx {

class Filter;

// The body of a bar.
enum class BarStyle : std::int32_t {
  None = 0, // only end points and labels
  Bar = 1,
  NeckedBar = 2,
};

// The symbol drawn at a bar's end point.
enum class EndpointStyle : std::int32_t {
  None = 0,
  Square = 1,
  Circle = 2,
  LeftHalfCircle = 3,
  RightHalfCircle = 4,
  TriangleUp = 5,
  TriangleDown = 6,
  Diamond = 7,
  FlatTopDiamond = 8,
  FlatBottomDiamond = 9,
  LeftHalfFlatTopDiamond = 10,
  RightHalfFlatTopDiamond = 11,
  LeftHalfFlatBottomDiamond = 12,
  RightHalfFlatBottomDiamond = 13,
};

// Whether relationships can be drawn from or to a bar's end point.
enum class Relatable : std::int32_t {
  No = 0,
  Yes = 1,
  ToOnly = 2,
};

// Flags of the colours that may replace a fill colour.
enum class ColorOverrides : std::uint8_t {
  None = 0,
  Critical = 1, // the layout's critical or near-critical colour
  Code = 2,     // the colour of the activity's value of the colouring code
  CriticalAndCode = 3,
};

// Where a label stands: above, level with or below the bar; outside its
// ends or along it.
enum class BarLabelPosition : std::int32_t {
  TopLeft = 0,
  TopBarLeft = 1,
  TopBarCenter = 2,
  TopBarRight = 3,
  TopRight = 4,
  MiddleLeft = 5,
  MiddleBarLeft = 6,
  MiddleBarCenter = 7,
  MiddleBarRight = 8,
  MiddleRight = 9,
  BottomLeft = 10,
  BottomBarLeft = 11,
  BottomBarCenter = 12,
  BottomBarRight = 13,
  BottomRight = 14,
};

// What dragging an end point changes: a date field, or a duration set in
// working or in calendar time.
struct DateTarget {
  ActivityDataTarget target = ActivityDataTarget::CurrentStart;
  friend bool operator==(const DateTarget&, const DateTarget&) = default;
};
struct WorkingDurationTarget {
  ActivityDataTarget target = ActivityDataTarget::RemainingDuration;
  friend bool operator==(const WorkingDurationTarget&, const WorkingDurationTarget&) = default;
};
struct CalendarDurationTarget {
  ActivityDataTarget target = ActivityDataTarget::RemainingDuration;
  friend bool operator==(const CalendarDurationTarget&, const CalendarDurationTarget&) = default;
};
using BarTarget = std::variant<DateTarget, WorkingDurationTarget, CalendarDurationTarget>;

// One end of a bar: the expression of its date, the fields that dragging it
// changes, its relationship handle and its symbol.
struct BarPoint {
  ActivityExpression expression;
  std::vector<BarTarget> targets;
  Relatable relatable = Relatable::No;
  EndpointStyle endpoint_style = EndpointStyle::None;
  Brush brush = SolidBrush{Color{1.0f, 1.0f, 1.0f, 1.0f}};
  ColorOverrides color_overrides = ColorOverrides::None;

  explicit BarPoint(ActivityExpression expression) : expression(std::move(expression)) {}

  friend bool operator==(const BarPoint&, const BarPoint&) = default;
};

// A text drawn around a bar.
struct BarLabel {
  ActivityExpression expression;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  Font font{"Segoe UI", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false};
  BarLabelPosition position = BarLabelPosition::MiddleRight;
  // 0 always, 1 only when an identical label has not already been drawn.
  std::int32_t draw_condition = 0;
  // 1 the label is clipped, 0 not.
  std::int32_t clipping = 0;

  explicit BarLabel(ActivityExpression expression) : expression(std::move(expression)) {}

  friend bool operator==(const BarLabel&, const BarLabel&) = default;
};

// The bar draws the activities of the layout's own storepoint.
struct ActiveStorepoint {
  friend bool operator==(const ActiveStorepoint&, const ActiveStorepoint&) = default;
};
// Whose activities a bar draws: the layout's storepoint, or the storepoint
// with the UUID (comparison bars; the nil UUID matches none).
using BarStorepointFilter = std::variant<ActiveStorepoint, boost::uuids::uuid>;

// A bar definition: what the chart draws on the time axis for every activity
// that passes the bar's filter. Within a layout bars are identified by name.
struct Bar {
  std::int32_t visible = 1;
  std::string name;
  // A filter of the project (not owned); the project keeps it valid.
  const Filter* filter = nullptr;
  BarStorepointFilter storepoint_filter = ActiveStorepoint{};
  // 1: copied into one comparison bar per compared storepoint.
  std::int32_t comparison_template = 0;
  // 1-based lane within the activity's row.
  std::int32_t row = 1;
  std::int32_t height = 10;
  BarStyle style = BarStyle::Bar;
  Brush brush = SolidBrush{Color{1.0f, 1.0f, 1.0f, 1.0f}};
  ColorOverrides color_overrides = ColorOverrides::None;
  std::vector<BarLabel> labels;
  std::optional<BarPoint> start;
  std::optional<BarPoint> finish;

  friend bool operator==(const Bar&, const Bar&) = default;
};

} // namespace tvx

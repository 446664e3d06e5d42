#pragma once

// The display list: the 24 command kinds a scene appends to a render pack and
// the back end executes. The variant index is the kind number used
// everywhere, the hash included, so the order of the alternatives is fixed.

#include "tvx/core/layout/brush.hpp"
#include "tvx/core/values/color.hpp"
#include "tvx/render/display_list/native_font.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/style/pen.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tvx::render {

// Owned text, or a view of text that outlives the frame (literals, model
// strings). Exactly the characters of the text are drawn.
using Text = std::variant<std::string, std::string_view>;

// The characters of a text, whichever alternative holds them.
inline std::string_view text_view(const Text& text) {
  return std::visit([](const auto& t) { return std::string_view(t); }, text);
}

// An image by its key text and encoded bytes; neither is owned.
struct ImageRef {
  const std::string* name = nullptr;
  const std::vector<std::uint8_t>* data = nullptr;
};

struct LineSegment {
  point_di first;
  point_di second;
};

struct PathClose {};
struct PathArc {
  point_di center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
};
struct PathArcNegative {
  point_di center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
};
struct PathCurveTo {
  point_di control1;
  point_di control2;
  point_di end;
};
struct PathLineTo {
  point_di point;
};
struct PathMoveTo {
  point_di point;
};
struct PathRectangle {
  rect_di rect;
};
struct PathRelCurveTo {
  double dx1 = 0.0, dy1 = 0.0, dx2 = 0.0, dy2 = 0.0, dx3 = 0.0, dy3 = 0.0;
};
struct PathRelLineTo {
  double dx = 0.0, dy = 0.0;
};
struct PathRelMoveTo {
  double dx = 0.0, dy = 0.0;
};

using PathElement = std::variant<PathClose, PathArc, PathArcNegative, PathCurveTo, PathLineTo, PathMoveTo,
                                 PathRectangle, PathRelCurveTo, PathRelLineTo, PathRelMoveTo>;

struct DrawRectangle {
  rect_di rect;
  std::optional<Pen> pen;
  std::optional<Brush> fill;
};
struct DrawRoundedRectangle {
  rect_di rect;
  double radius = 0.0;
  std::optional<Pen> pen;
  std::optional<Brush> fill;
};
// One rounded rectangle per element, filled and stroked as one path.
struct DrawShape {
  std::vector<rect_di> rects;
  double radius = 0.0;
  std::optional<Pen> pen;
  std::optional<Brush> fill;
};
struct DrawLine {
  point_di from;
  point_di to;
  Pen pen;
};
// Independent segments, each end snapped to the device pixel grid.
struct DrawSnappedPolyline {
  std::vector<LineSegment> segments;
  Pen pen;
};
struct DrawPolyline {
  std::vector<point_di> points;
  Pen pen;
};
struct DrawPolygon {
  std::vector<point_di> points;
  std::optional<Pen> pen;
  std::optional<Brush> fill;
};
struct DrawPath {
  std::vector<PathElement> elements;
  std::optional<Pen> pen;
  std::optional<Brush> fill;
};
struct DrawCircle {
  point_di center;
  double radius = 0.0;
  std::optional<Pen> pen;
  std::optional<Brush> fill;
};
// Direction 0 increasing angles, 1 decreasing; closed 1 adds the chord back
// to the arc's start.
struct DrawArc {
  point_di center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  std::uint8_t direction = 0;
  std::uint8_t closed = 0;
  std::optional<Pen> pen;
  std::optional<Brush> fill;
};
// Position is the start of the baseline.
struct DrawCachedText {
  point_di position;
  Text text;
  NativeFont font;
  Color color;
};
struct DrawText {
  point_di position;
  double angle = 0.0;
  Text text;
  NativeFont font;
  Color color;
};
// Alignments: 0 top/left, 1 centre, 2 bottom/right.
struct DrawTextBox {
  rect_di box;
  std::uint8_t verticalAlignment = 0;
  std::uint8_t horizontalAlignment = 0;
  Text text;
  NativeFont font;
  Color color;
  std::optional<Pen> outline;
  bool clip = false;
};
struct DrawImage {
  rect_di rect;
  ImageRef image;
};
struct BeginClip {
  rect_di rect;
  std::string_view name;
};
struct EndClip {
  std::string_view name;
};
struct BeginTranslate {
  double x = 0.0;
  double y = 0.0;
  std::string_view name;
};
struct EndTranslate {
  std::string_view name;
};
struct BeginRotate {
  double angle = 0.0;
  std::string_view name;
};
struct EndRotate {
  std::string_view name;
};
struct BeginSection {
  std::string_view name;
};
struct EndSection {
  std::string_view name;
};

struct DrawGroup;

// Carries the group's lower layers: position 0 is layer -1.
struct BeginGroup {
  std::unique_ptr<DrawGroup> group;
};
// Carries the group's upper layers: position 0 is layer 1.
struct EndGroup {
  std::unique_ptr<DrawGroup> group;
};

using DrawCommand =
    std::variant<DrawRectangle, DrawRoundedRectangle, DrawShape, DrawLine, DrawSnappedPolyline, DrawPolyline,
                 DrawPolygon, DrawPath, DrawCircle, DrawArc, DrawCachedText, DrawText, DrawTextBox, DrawImage,
                 BeginClip, EndClip, BeginTranslate, EndTranslate, BeginRotate, EndRotate, BeginSection,
                 EndSection, BeginGroup, EndGroup>;

using CommandList = std::vector<DrawCommand>;

struct DrawGroup {
  std::string_view name;
  std::vector<CommandList> layers;
};

} // namespace tvx::render

/*
 * Plays a list of draw commands onto a cairo context and returns timings by name. The draw
 * overloads lead to one that sets the scale and hands the list to execute_commands, which cuts it
 * into stretches of unchanged clip and transformation, so that covered rectangles and symbols can
 * be left out and a pixel target kept within each. Each command then reaches the execute overload
 * for its kind, which snaps coordinates, lays a path and paints it. A DrawContext carries the
 * shared state, with openScopes counting the cairo saves that begin commands leave open. Groups
 * run their layers through the same loop with a context of their own.
 */
#include "tvx/render/cairo/draw/draw.hpp"

#include "tvx/render/cairo/draw/covered_rectangles.hpp"
#include "tvx/render/cairo/draw/hatched_rectangle.hpp"
#include "tvx/render/cairo/draw/opaque_rectangle.hpp"
#include "tvx/render/cairo/draw/shape_paths.hpp"
#include "tvx/render/cairo/draw/snapping.hpp"
#include "tvx/render/cairo/draw/stroke_and_fill.hpp"
#include "tvx/render/cairo/image/cairo_image_cache.hpp"
#include "tvx/render/cairo/text/text_drawing.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <numbers>
#include <span>
#include <variant>

namespace tvx::render::cairo {

namespace {


// A missing pen counts as width 0, so shapes with a fill alone go through the same snapping calls.
double pen_width(const std::optional<Pen>& pen) { return pen ? pen->width : 0.0; }

// Fill first (keeping the path when a stroke follows), then stroke.
// The stretch's pixel target serves the stroke's direct painting.
void fill_then_stroke(DrawContext& dc, const std::optional<Pen>& pen, const std::optional<Brush>& fill,
                      double userWidth, PaintedRuns* runs = nullptr, bool closedOrCurved = false) {
  // The stroke is centred on the path, so painted second it keeps its inner half, which the fill
  // would otherwise cover.
  if (fill) {
    fill_with_brush(*fill, pen.has_value(), dc.context, dc.deviceScale);
  }
  if (pen) {
    stroke_with_pen(*pen, userWidth, dc.context, runs, closedOrCurved, &dc.pixelTarget);
  }
}

// Between a save and a restore, from an empty path.
template <typename Draw>
void isolated(cairo_t* cr, Draw&& drawShape) {
  // cairo's save and restore leave the current path out of the saved state. Without the new path,
  // points left by earlier drawing would be painted along with this shape.
  cairo_save(cr);
  cairo_new_path(cr);
  drawShape();
  cairo_restore(cr);
}

// Runs clockwise on screen from the top right corner. cairo_arc draws a line from the current
// point to each arc's start, which gives the sides, and the caller's close adds the top one. With
// x0 = 0, x1 = 100, y0 = 0 and r = 10 the first arc goes from (90, 0) to (100, 10), and the second
// begins 10 above the bottom at x = 100.
void add_rounded_corners(cairo_t* cr, const SnappedCorners& c, double r) {
  cairo_arc(cr, c.x1 - r, c.y0 + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, c.x1 - r, c.y1 - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, c.x0 + r, c.y1 - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, c.x0 + r, c.y0 + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
}

void move_to(cairo_t* cr, point_di p) { cairo_move_to(cr, p.x, p.y); }
void line_to(cairo_t* cr, point_di p) { cairo_line_to(cr, p.x, p.y); }

void execute(DrawContext& dc, const DrawRectangle& c) {
  // The order matters: a rectangle with nothing to paint never reaches the store calls, and the
  // first of them to return true has finished the rectangle. The cairo path below serves those
  // that both decline.
  if ((!c.pen && !c.fill) || store_opaque_rectangle(c, dc.context, &dc.pixelTarget) ||
      store_hatched_rectangle(c, dc.context, dc.deviceScale, &dc.pixelTarget)) {
    return;
  }
  isolated(dc.context, [&] {
    const SnappedPenRect snapped = snap_rect_for_pen(c.rect, pen_width(c.pen), dc.context);
    const SnappedCorners& k = snapped.corners;
    // Laid before the translation, since cairo turns points into device coordinates as they are
    // added. The other way round, the rectangle would be shifted by its own corner a second time.
    cairo_rectangle(dc.context, k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0);
    // Only the hatch origin moves to the corner; the path stays put.
    cairo_translate(dc.context, k.x0, k.y0);
    fill_then_stroke(dc, c.pen, c.fill, snapped.userWidth, nullptr, true);
  });
}

void execute(DrawContext& dc, const DrawRoundedRectangle& c) {
  if (!c.pen && !c.fill) {
    return;
  }
  isolated(dc.context, [&] {
    const SnappedPenRect snapped = snap_rect_for_pen(c.rect, pen_width(c.pen), dc.context);
    // The corners are snapped but the radius is used as given, in user units.
    add_rounded_corners(dc.context, snapped.corners, c.radius);
    cairo_close_path(dc.context);
    cairo_translate(dc.context, snapped.corners.x0, snapped.corners.y0);
    fill_then_stroke(dc, c.pen, c.fill, snapped.userWidth, nullptr, true);
  });
}

// All the rectangles go into one path, painted by one fill and one stroke. The first rectangle
// supplies the hatch origin and the stroke width for the lot.
void execute(DrawContext& dc, const DrawShape& c) {
  if ((!c.pen && !c.fill) || c.rects.empty()) {
    return;
  }
  isolated(dc.context, [&] {
    std::optional<SnappedPenRect> first;
    for (const rect_di& rect : c.rects) {
      const SnappedPenRect snapped = snap_rect_for_pen(rect, pen_width(c.pen), dc.context);
      if (!first) {
        first = snapped;
      }
      // After a close the current point is the start of the closed outline, and the next arc would
      // be joined to it by a stray line. A new sub-path drops that point.
      cairo_new_sub_path(dc.context);
      add_rounded_corners(dc.context, snapped.corners, c.radius);
      cairo_close_path(dc.context);
    }
    cairo_close_path(dc.context);
    cairo_translate(dc.context, first->corners.x0, first->corners.y0);
    fill_then_stroke(dc, c.pen, c.fill, first->userWidth, nullptr, true);
  });
}

void execute(DrawContext& dc, const DrawLine& c) {
  isolated(dc.context, [&] {
    // The width is snapped first because its device value decides how the end points snap, while
    // its user value is what the stroke takes.
    const SnappedWidth width = snap_line_width(c.pen.width, dc.context);
    move_to(dc.context, snap_point(c.from, width.device, dc.context));
    line_to(dc.context, snap_point(c.to, width.device, dc.context));
    stroke_with_pen(c.pen, width.user, dc.context);
  });
}

void execute(DrawContext& dc, const DrawSnappedPolyline& c) {
  isolated(dc.context, [&] {
    const SnappedWidth width = snap_line_width(c.pen.width, dc.context);
    // From the second point to the first: the direction shows in dashes.
    for (const LineSegment& segment : c.segments) {
      move_to(dc.context, snap_point(segment.second, width.device, dc.context));
      line_to(dc.context, snap_point(segment.first, width.device, dc.context));
    }
    // One stroke serves all segments. Each began with its own move, so it is a separate sub-path
    // and its dashes start afresh.
    stroke_with_pen(c.pen, width.user, dc.context);
  });
}

void execute(DrawContext& dc, const DrawPolyline& c) {
  // This also keeps front() below from being called on an empty list.
  if (c.points.size() < 2) {
    return;
  }
  isolated(dc.context, [&] {
    const SnappedWidth width = snap_line_width(c.pen.width, dc.context);
    move_to(dc.context, snap_point(c.points.front(), width.device, dc.context));
    for (std::size_t i = 1; i < c.points.size(); ++i) {
      line_to(dc.context, snap_point(c.points[i], width.device, dc.context));
    }
    // Set inside the save, so the round caps and joins do not carry over to later commands.
    cairo_set_line_cap(dc.context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(dc.context, CAIRO_LINE_JOIN_ROUND);
    stroke_with_pen(c.pen, width.user, dc.context);
  });
}

// An end symbol drawn from the pass's stamps, when it can be.
template <typename Symbol> bool stamped(DrawContext& dc, const Symbol& symbol) {
  return dc.symbolStamps != nullptr && dc.symbolStamps->draw(symbol, dc.context, dc.pixelTarget);
}

void execute(DrawContext& dc, const DrawPolygon& c) {
  // The count is tested first, so a polygon that encloses no area is neither stamped nor drawn.
  if (c.points.size() < 3 || stamped(dc, c)) {
    return;
  }
  // The argument call lays the path and returns the stroke width, so the path is there before
  // fill_then_stroke begins. Circles and arcs below work the same way.
  isolated(dc.context,
           [&] { fill_then_stroke(dc, c.pen, c.fill, add_polygon_path(c, dc.context), nullptr, true); });
}

// Visitor that appends one path element to the current path. Arc centres, rectangle corners and
// the points of absolute moves and lines are snapped for the stroke's device width. Curve points
// and relative offsets pass through as given, the offsets counting from wherever the previous
// element ended, so the elements must be visited in order.
struct PathStep {
  cairo_t* cr;
  double deviceWidth;

  point_di snapped(point_di p) const { return snap_point(p, deviceWidth, cr); }
  // Radii become whole device pixels, at least one.
  double radius(double r) const { return snap_line_width(r, cr).user; }

  void operator()(const PathClose&) const { cairo_close_path(cr); }
  void operator()(const PathArc& e) const {
    const point_di c = snapped(e.center);
    cairo_arc(cr, c.x, c.y, radius(e.radius), e.startAngle, e.endAngle);
  }
  void operator()(const PathArcNegative& e) const {
    const point_di c = snapped(e.center);
    cairo_arc_negative(cr, c.x, c.y, radius(e.radius), e.startAngle, e.endAngle);
  }
  void operator()(const PathCurveTo& e) const {
    cairo_curve_to(cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.end.x, e.end.y);
  }
  void operator()(const PathLineTo& e) const { line_to(cr, snapped(e.point)); }
  void operator()(const PathMoveTo& e) const { move_to(cr, snapped(e.point)); }
  void operator()(const PathRectangle& e) const {
    // Both corners snap on their own and the size follows from them, so the far edges fall where a
    // line through the same coordinates would, even if the size changes slightly.
    const point_di a = snapped(e.rect.position());
    const point_di b = snapped(e.rect.bottomRight());
    cairo_rectangle(cr, a.x, a.y, b.x - a.x, b.y - a.y);
  }
  void operator()(const PathRelCurveTo& e) const { cairo_rel_curve_to(cr, e.dx1, e.dy1, e.dx2, e.dy2, e.dx3, e.dy3); }
  void operator()(const PathRelLineTo& e) const { cairo_rel_line_to(cr, e.dx, e.dy); }
  void operator()(const PathRelMoveTo& e) const { cairo_rel_move_to(cr, e.dx, e.dy); }
};

// Whether the elements make one sub-path with a curve (a relationship
// line's route with its corners): a later move, a rectangle or a close
// before more elements makes another.
bool one_curved_sub_path(const std::vector<PathElement>& elements) {
  // A move, a line, an arc and a line give true, and so they do with a close at the very end. A
  // second move after them gives false, as do an empty list and a route of straight lines.
  bool curve = false;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const PathElement& e = elements[i];
    if (std::holds_alternative<PathRectangle>(e) ||
        (i > 0 && (std::holds_alternative<PathMoveTo>(e) || std::holds_alternative<PathRelMoveTo>(e))) ||
        (std::holds_alternative<PathClose>(e) && i + 1 < elements.size())) {
      return false;
    }
    curve = curve || std::holds_alternative<PathArc>(e) || std::holds_alternative<PathArcNegative>(e) ||
            std::holds_alternative<PathCurveTo>(e) || std::holds_alternative<PathRelCurveTo>(e);
  }
  return curve;
}

void execute(DrawContext& dc, const DrawPath& c) {
  isolated(dc.context, [&] {
    const SnappedWidth width = snap_line_width(pen_width(c.pen), dc.context);
    const PathStep step{dc.context, width.device};
    for (const PathElement& element : c.elements) {
      std::visit(step, element);
    }
    // A filled path gets no runs, in step with forget_painted_runs, which keeps the recorded runs
    // across unfilled paths and clears them at filled ones.
    fill_then_stroke(dc, c.pen, c.fill, width.user, c.fill ? nullptr : &dc.paintedRuns,
                     one_curved_sub_path(c.elements));
  });
}

void execute(DrawContext& dc, const DrawCircle& c) {
  if (stamped(dc, c)) {
    return;
  }
  isolated(dc.context,
           [&] { fill_then_stroke(dc, c.pen, c.fill, add_circle_path(c, dc.context), nullptr, true); });
}

void execute(DrawContext& dc, const DrawArc& c) {
  if (stamped(dc, c)) {
    return;
  }
  isolated(dc.context,
           [&] { fill_then_stroke(dc, c.pen, c.fill, add_arc_path(c, dc.context), nullptr, true); });
}

void execute(DrawContext& dc, const DrawImage& c) {
  if (dc.imageCache == nullptr) {
    return;
  }
  const SnappedCorners corner = snap_rect_for_pen(c.rect, 0.0, dc.context).corners;
  const auto* image = dynamic_cast<const CairoImage*>(dc.imageCache->getOrCreate(c.image));
  // A null here means either that the cache gave no image or that it gave one of another type. The
  // size test guards the divisions below.
  if (image == nullptr || image->width() <= 0 || image->height() <= 0) {
    return;
  }
  isolated(dc.context, [&] {
    // Translated before scaling, so the corner is still in the list's units. An image 200 wide in
    // a rectangle 50 wide is then scaled by 0.25. The corner is snapped, the size is not.
    cairo_translate(dc.context, corner.x0, corner.y0);
    cairo_scale(dc.context, c.rect.width / image->width(), c.rect.height / image->height());
    cairo_set_source_surface(dc.context, image->surface(), 0, 0);
    cairo_paint(dc.context);
  });
}

void execute(DrawContext& dc, const DrawCachedText& c) { execute_cached_text(dc, c); }
void execute(DrawContext& dc, const DrawText& c) { execute_text(dc, c); }
void execute(DrawContext& dc, const DrawTextBox& c) { execute_text_box(dc, c); }

void execute(DrawContext& dc, const BeginClip& c) {
  // This save stays open until an end command, and openScopes must rise with it: the count is what
  // tells end_scope and the final clean-up how many restores are owed.
  cairo_save(dc.context);
  ++dc.openScopes;
  // cairo_clip takes the whole current path, so leftovers from earlier drawing would widen the
  // clip.
  cairo_new_path(dc.context);
  const SnappedCorners k = snap_rect(c.rect, dc.context);
  cairo_rectangle(dc.context, k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0);
  cairo_clip(dc.context);
}

void execute(DrawContext& dc, const BeginTranslate& c) {
  cairo_save(dc.context);
  ++dc.openScopes;
  cairo_translate(dc.context, c.x, c.y);
}

void execute(DrawContext& dc, const BeginRotate& c) {
  cairo_save(dc.context);
  ++dc.openScopes;
  // Turns about the current origin, in radians, so a turn about another point needs a translation
  // before it.
  cairo_rotate(dc.context, c.angle);
}

// An end closes whichever scope is innermost.
void end_scope(DrawContext& dc) {
  // An end without a begin is ignored. Its restore would otherwise undo the save made by draw or
  // run_layers and drop the scale or the outer state for everything after it.
  if (dc.openScopes > 0) {
    --dc.openScopes;
    cairo_restore(dc.context);
  }
}

void execute(DrawContext& dc, const EndClip&) { end_scope(dc); }
void execute(DrawContext& dc, const EndTranslate&) { end_scope(dc); }
void execute(DrawContext& dc, const EndRotate&) { end_scope(dc); }

void execute(DrawContext& dc, const BeginSection& c) {
  // Starts and names are two stacks that must be pushed and popped together, so that their tops
  // belong to the same section.
  dc.sectionStarts.push_back(steady_now_ns());
  dc.sectionNames.push_back(c.name);
}

void execute(DrawContext& dc, const EndSection&) {
  if (dc.sectionStarts.empty()) {
    return;
  }
  // A section's time includes the sections nested in it. When a name comes up again, the later
  // time replaces the earlier one.
  dc.statistics[std::string(dc.sectionNames.back())] = steady_now_ns() - dc.sectionStarts.back();
  dc.sectionStarts.pop_back();
  dc.sectionNames.pop_back();
}

// Commands after which the rest of a list is drawn under another
// transformation or clip, or after a group's layers.
bool ends_stretch(const DrawCommand& command) {
  // A new command kind that changes the clip or the transformation must be added here, or the
  // pixel target and the covering search would run on across the change.
  return std::holds_alternative<BeginClip>(command) || std::holds_alternative<EndClip>(command) ||
         std::holds_alternative<BeginTranslate>(command) || std::holds_alternative<EndTranslate>(command) ||
         std::holds_alternative<BeginRotate>(command) || std::holds_alternative<EndRotate>(command) ||
         std::holds_alternative<BeginGroup>(command) || std::holds_alternative<EndGroup>(command);
}

bool end_symbol_kind(const DrawCommand& command) {
  return std::holds_alternative<DrawPolygon>(command) || std::holds_alternative<DrawCircle>(command) ||
         std::holds_alternative<DrawArc>(command);
}

// execute_command within a stretch: the stretch's pixel target kept.
void run_command(DrawContext& dc, const DrawCommand& command);

// Runs the commands in order, stretch by stretch, leaving out the
// rectangles and end symbols later rectangles in the same stretch paint
// over.
void execute_commands(DrawContext& dc, std::span<const DrawCommand> commands) {
  std::size_t begin = 0;
  while (begin < commands.size()) {
    // For a rectangle, a polygon, a BeginClip and a rectangle, the first stretch is [0, 2), the
    // BeginClip at 2 runs by itself, and the next stretch begins at 3. Two such boundary commands
    // in a row give an empty stretch, which runs nothing.
    std::size_t end = begin;
    std::size_t rectangles = 0;
    std::size_t symbols = 0;
    for (; end < commands.size() && !ends_stretch(commands[end]); ++end) {
      rectangles += std::holds_alternative<DrawRectangle>(commands[end]) ? 1 : 0;
      symbols += end_symbol_kind(commands[end]) ? 1 : 0;
    }
    const std::span<const DrawCommand> stretch = commands.subspan(begin, end - begin);
    // A stretch has a clip and a transformation of its own.
    dc.pixelTarget.forget();
    // Covering takes a rectangle and something beneath it. One rectangle alone sums to 1 and skips
    // the search, one rectangle and one symbol sum to 2 and are searched, and symbols without a
    // rectangle are not.
    if (rectangles > 0 && rectangles + symbols > 1) {
      dc.coveredRectangles.find(stretch, dc.context);
      for (std::size_t i = 0; i < stretch.size(); ++i) {
        // The index counts from the start of the stretch, as the span given to find does, not from
        // the start of the list.
        if (!dc.coveredRectangles.covered(i)) {
          run_command(dc, stretch[i]);
        }
      }
    } else {
      for (const DrawCommand& command : stretch) {
        run_command(dc, command);
      }
    }
    if (end < commands.size()) {
      run_command(dc, commands[end]);
      dc.pixelTarget.forget();
    }
    begin = end + 1;
  }
}

// Runs a group's layers in a context of their own on the same cairo context,
// then hands the text time and sections to the outer context.
template <typename LayerIterator>
void run_layers(DrawContext& dc, LayerIterator first, LayerIterator last) {
  // The inner context counts its own open scopes, so a surplus end in a layer cannot close a scope
  // of the outer list. What it shares with the outer one are the cairo context, the image cache
  // and the symbol stamps.
  cairo_save(dc.context);
  DrawContext inner;
  inner.context = dc.context;
  inner.deviceScale = dc.deviceScale;
  inner.scale = dc.scale;
  inner.textMode = dc.textMode;
  inner.imageCache = dc.imageCache;
  inner.symbolStamps = dc.symbolStamps;
  // The layers share the inner context, so a scope one layer leaves open still holds for the
  // layers after it.
  for (; first != last; ++first) {
    execute_commands(inner, *first);
  }
  // Scopes a layer left open are closed here, so the restore below returns
  // to the state before the group.
  while (inner.openScopes > 0) {
    end_scope(inner);
  }
  cairo_restore(dc.context);
  // Text time adds up over the groups, while a section timed in a layer replaces an outer entry of
  // the same name.
  dc.textTime += inner.textTime;
  for (auto& [name, time] : inner.statistics) {
    dc.statistics[name] = time;
  }
}

// Lower layers, most negative first.
void execute(DrawContext& dc, const BeginGroup& c) {
  // A begin without a group paints nothing. The reversed order puts layers[0] last, nearest to the
  // commands that follow.
  if (c.group) {
    run_layers(dc, c.group->layers.rbegin(), c.group->layers.rend());
  }
}

// Upper layers, layer 1 first.
void execute(DrawContext& dc, const EndGroup& c) {
  if (c.group) {
    run_layers(dc, c.group->layers.begin(), c.group->layers.end());
  }
}

} // namespace

// The steady clock does not jump when the system time is set. Its start is arbitrary, so only
// differences between two readings mean anything.
std::int64_t steady_now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

namespace {

// Forgets the runs a command may paint over: a relationship line's end
// symbol where it lies, a line's path as it strokes it, all of them at
// anything else.
void forget_painted_runs(DrawContext& dc, const DrawCommand& command) {
  if (dc.paintedRuns.empty()) {
    return;
  }
  // The kept runs stay available to the stroke, which receives them through execute.
  if (const auto* path = std::get_if<DrawPath>(&command); path != nullptr && !path->fill) {
    return;
  }
  const auto* polygon = std::get_if<DrawPolygon>(&command);
  // Every other kind lands here and clears the runs, including circles, arcs and section marks.
  if (polygon == nullptr || polygon->points.empty()) {
    dc.paintedRuns.clear();
    return;
  }
  // The bounds start inside out, so the first point sets all four. Points at x = 10 and x = 20
  // with a pen 2 wide give the bounds 10 to 20 and a margin of 3.
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const point_di& p : polygon->points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // The points snap to the pen's pixels, a pixel at most.
  dc.paintedRuns.forget(dc.context, x0, y0, x1, y1, (polygon->pen ? polygon->pen->width : 0.0) + 1);
}

void run_command(DrawContext& context, const DrawCommand& command) {
  // Done before the command paints, so that a stroke never starts from runs this command is about
  // to make stale.
  forget_painted_runs(context, command);
  // The visit picks the execute overload by the command's type, so a new kind without an overload
  // does not compile.
  std::visit([&](const auto& kind) { execute(context, kind); }, command);
}

} // namespace

void execute_command(DrawContext& context, const DrawCommand& command) {
  // Alone, a command may follow any change of the clip or transformation.
  context.pixelTarget.forget();
  // A begin command run this way leaves its save open and counted in the context, until an end
  // runs through the same context.
  run_command(context, command);
}

DrawStatistics draw(cairo_t* context, const CommandList& commands, double deviceScale, double zoom, int textMode,
                    ImageCache* imageCache) {
  // Declared before the context that points to it, so it outlives it. The stamps last for this one
  // call.
  SymbolStamps stamps;
  DrawContext dc;
  dc.context = context;
  dc.symbolStamps = &stamps;
  dc.deviceScale = deviceScale;
  // A device scale of 2 and a zoom of 1.5 draw at 3 pixels a unit. The product must not be zero,
  // since cairo puts a context given such a scale into an error state.
  dc.scale = deviceScale * zoom;
  dc.textMode = textMode;
  dc.imageCache = imageCache;
  cairo_save(context);
  cairo_scale(dc.context, dc.scale, dc.scale);
  execute_commands(dc, commands);
  // Scopes the list left open are closed before the caller's state returns.
  for (; dc.openScopes > 0; --dc.openScopes) {
    cairo_restore(context);
  }
  cairo_restore(context);
  // Written last, so it replaces a section that happens to be named "text".
  dc.statistics["text"] = dc.textTime;
  // The move is needed because a member of a local object is not moved by a plain return.
  return std::move(dc.statistics);
}

DrawStatistics draw(cairo_t* context, const RenderPack& pack, double deviceScale, double zoom, int textMode,
                    ImageCache* imageCache) {
  return draw(context, pack.rootList(), deviceScale, zoom, textMode, imageCache);
}

DrawStatistics draw(cairo_surface_t* surface, const CommandList& commands, double deviceScale, double zoom,
                    int textMode, ImageCache* imageCache) {
  // A new context starts with no clip and an identity matrix, whereas the overloads that take a
  // context draw within whatever clip and transformation the caller has set.
  const ContextHandle cr(cairo_create(surface));
  return draw(cr.get(), commands, deviceScale, zoom, textMode, imageCache);
}

DrawStatistics draw(cairo_surface_t* surface, const RenderPack& pack, double deviceScale, double zoom, int textMode,
                    ImageCache* imageCache) {
  return draw(surface, pack.rootList(), deviceScale, zoom, textMode, imageCache);
}

} // namespace tvx::render::cairo

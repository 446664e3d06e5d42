#include "tvx/render/diagram/relationship_connector.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/geometry/rect_operations.hpp"
#include "tvx/render/hashing/render_hash.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace tvx::render {
namespace {

constexpr double hover_distance = 5.0;
constexpr double arrow_gap = 2.5;
constexpr Color light_grey{0.706f, 0.706f, 0.706f, 1.0f};
constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
using colors::white;

// The smallest of 8 and the rounded halves of both runs, made even.
double corner_radius(double dx, double dy) {
  const double r = std::min({8.0, std::round(std::abs(dx) * 0.5), std::round(std::abs(dy) * 0.5)});
  return r - std::fmod(r, 2.0);
}

bool same_sign(double dx, double dy) { return (dx > 0 && dy > 0) || (dx < 0 && dy < 0); }

void append_arc(std::vector<PathElement>& path, bool positive, point_di centre, double r, double start, double end) {
  if (positive) {
    path.emplace_back(PathArc{centre, r, start, end});
  } else {
    path.emplace_back(PathArcNegative{centre, r, start, end});
  }
}

struct Segment {
  point_di a;
  point_di b;
};

// Within the hover distance of the segment, its perpendicular foot on it.
bool near_segment(point_di p, const Segment& s) {
  const double ex = s.b.x - s.a.x;
  const double ey = s.b.y - s.a.y;
  const double length2 = ex * ex + ey * ey;
  double t = 0.0;
  if (length2 > 0.0) {
    t = ((p.x - s.a.x) * ex + (p.y - s.a.y) * ey) / length2;
    if (t < 0.0 || t > 1.0) {
      return false;
    }
  }
  return std::hypot(p.x - (s.a.x + t * ex), p.y - (s.a.y + t * ey)) <= hover_distance;
}

// The mouse in the pane's content coordinates, when it lies over the pane.
std::optional<point_di> mouse_in_pane(const Pane& pane, const RenderPack& pack) {
  if (!pack.mouse.hasPosition || !contains(pack.mouse.position, pane.rect)) {
    return std::nullopt;
  }
  return pane.toContent(pack.mouse.position);
}

// The route's path and the segments the mouse is tested against; a route
// leaving out of a bar's edge also runs from that edge to its first
// segment, which the mouse is not tested against.
struct Route {
  std::vector<PathElement> path;
  std::array<Segment, 3> segments{};
  std::size_t segmentCount = 0;
  std::optional<Segment> lead;
};

// How far from its segments a line can paint or react: the arrowhead's
// base beyond the route's end and half its width, half the widest pen with
// anti-aliasing, and the hover distance.
constexpr double route_reach = 12.0;

rect_di segment_box(const Segment& s) {
  return rect_union(rect_di{s.a.x, s.a.y, 0.0, 0.0}, rect_di{s.b.x, s.b.y, 0.0, 0.0});
}

// The view grown by a route's reach: what lies wholly outside it paints
// nothing in the view.
rect_di reach_of(const Pane& pane) {
  return inflated(rect_di{pane.scroll.x, pane.scroll.y, pane.rect.width, pane.rect.height}, route_reach, route_reach);
}

// Whether any part of the route comes within its reach of the view: a line
// running past the view (thousands of rows beyond it, or beside it) paints
// nothing there and the mouse over the pane cannot reach it.
bool route_meets(const Route& route, const rect_di& reach) {
  const std::span<const Segment> segments(route.segments.data(), route.segmentCount);
  return std::any_of(segments.begin(), segments.end(),
                     [&](const Segment& s) { return intersects(segment_box(s), reach); }) ||
         (route.lead && intersects(segment_box(*route.lead), reach));
}

Route route_between(point_di from, double fromHeight, std::int32_t fromStart, point_di to, double toHeight) {
  const bool down = to.y > from.y;
  const double u = down ? from.y + fromHeight * 0.5 : from.y - fromHeight * 0.5;
  const point_di end{to.x, down ? to.y - toHeight * 0.5 - arrow_gap : to.y + toHeight * 0.5 + arrow_gap};
  Route route;
  const bool backwardsFromFinish = from.x > to.x && fromStart == connector_from_finish;
  const bool forwardsFromStart = to.x > from.x && fromStart == connector_from_start;
  if (backwardsFromFinish || forwardsFromStart) {
    // Out of the bar's edge facing the target, along a run half a bar beyond
    // that edge, then to the target.
    const point_di middle{(from.x + to.x) * 0.5, from.y <= to.y ? from.y + fromHeight : from.y - fromHeight};
    route.path.emplace_back(PathMoveTo{{from.x, u}});
    add_corner_vertical_horizontal(route.path, {from.x, u}, middle);
    add_corner_horizontal_vertical(route.path, middle, end);
    route.segments = {Segment{{from.x, middle.y}, middle}, Segment{middle, {end.x, middle.y}},
                      Segment{{end.x, middle.y}, end}};
    route.segmentCount = 3;
    route.lead = Segment{{from.x, u}, {from.x, middle.y}};
  } else if (std::abs(from.x - to.x) > 1) {
    route.path.emplace_back(PathMoveTo{from});
    add_corner_horizontal_vertical(route.path, from, end);
    route.segments[0] = Segment{from, {to.x, from.y}};
    route.segments[1] = Segment{{to.x, from.y}, to};
    route.segmentCount = 2;
  } else {
    route.path.emplace_back(PathMoveTo{{from.x, u}});
    route.segments[0] = Segment{from, to};
    route.segmentCount = 1;
  }
  route.path.emplace_back(PathLineTo{end});
  return route;
}

bool route_hovered(const Route& route, point_di mouse) {
  const std::span<const Segment> segments(route.segments.data(), route.segmentCount);
  return std::any_of(segments.begin(), segments.end(), [&](const Segment& s) { return near_segment(mouse, s); });
}

boost::uuids::uuid uuid_of(const Activity* activity) { return activity ? activity->getUuid() : boost::uuids::uuid{}; }

} // namespace

std::uint64_t relationship_connector_id(const Relationship& relationship) {
  std::uint64_t id = hash_combine(uuid_seed(uuid_of(relationship.predecessor())),
                                  uuid_seed(uuid_of(relationship.successor())));
  id = hash_combine(id, fnv1a_i32(relationship.lag().count));
  id = hash_combine(id, fnv1a_u8(static_cast<std::uint8_t>(relationship.type())));
  return hash_combine(id, fnv1a_u8(static_cast<std::uint8_t>(relationship.lag().unit)));
}

void add_corner_horizontal_vertical(std::vector<PathElement>& path, point_di p, point_di q) {
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  const double r = corner_radius(dx, dy);
  const point_di centre{dx > 0 ? q.x - r : q.x + r, dy > 0 ? p.y + r : p.y - r};
  append_arc(path, same_sign(dx, dy), centre, r, dy > 0 ? -std::numbers::pi / 2 : -3 * std::numbers::pi / 2,
             dx > 0 ? 0.0 : -std::numbers::pi);
}

void add_corner_vertical_horizontal(std::vector<PathElement>& path, point_di p, point_di q) {
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  const double r = corner_radius(dx, dy);
  const point_di centre{dx < 0 ? p.x - r : p.x + r, dy < 0 ? q.y + r : q.y - r};
  append_arc(path, !same_sign(dx, dy), centre, r, dx < 0 ? 0.0 : -std::numbers::pi,
             dy < 0 ? -std::numbers::pi / 2 : -3 * std::numbers::pi / 2);
}

UIActions relationship_connector(point_di& from, double fromHeight, std::int32_t fromStart, point_di to,
                                 double toHeight, bool dashed, bool lightDefault, const Pane& pane,
                                 const std::optional<Color>& colour, RenderPack& pack,
                                 const std::optional<Relationship>& relationship) {
  if (std::abs(from.x - to.x) < 1) {
    from.x = to.x;
  }
  Route route = route_between(from, fromHeight, fromStart, to, toHeight);
  const rect_di reach = reach_of(pane);
  if (!route_meets(route, reach)) {
    return {};
  }

  UIActions actions;
  Color c = colour.value_or(lightDefault ? light_grey : red);
  double width = 2.0;
  if (relationship) {
    const std::optional<point_di> mouse = mouse_in_pane(pane, pack);
    if (mouse && route_hovered(route, *mouse)) {
      const std::uint64_t id = relationship_connector_id(*relationship);
      Active& active = pack.active;
      RelationshipSet* collected =
          active.payload ? std::get_if<RelationshipSet>(&*active.payload) : nullptr;
      if (active.id == 0 || collected != nullptr) {
        const Color unshaded = c;
        c = shade_color(unshaded, 0.2f);
        width = 3.0;
        if (pack.mouse.rightDown) {
          c = shade_color(unshaded, 0.3f);
          if (active.id == 0) {
            active = new_press(id, ActiveButton::Right, {}, pack);
            active.payload = RelationshipSet{*relationship};
          } else {
            collected->insert(*relationship);
          }
        }
      }
      if (active.id == id && !pack.mouse.rightDown) {
        width = 3.0;
        // Built in place: a temporary subject moved into the action trips a
        // false uninitialised-use warning of the optimiser.
        auto& menu = std::get<ContextMenu>(actions.emplace_back(std::in_place_type<ContextMenu>));
        auto& subject = menu.subject.emplace<RelationshipsSubject>();
        if (active.payload) {
          if (const auto* set = std::get_if<RelationshipSet>(&*active.payload)) {
            subject.relationships = *set;
          }
        }
      }
    }
  }

  pack.push(DrawPath{std::move(route.path), Pen{c, width, dashed ? 1 : 0, 1}, std::nullopt});

  const double side = 4.0;
  const bool down = to.y > from.y;
  const point_di tip{to.x, down ? to.y - toHeight * 0.5 - 0.75 : to.y + toHeight * 0.5 + 0.75};
  const double baseY = down ? tip.y - 5 : tip.y + 7;
  // A line crossing the view from rows far above to rows far below (under
  // an order that scatters linked rows, thousands a frame) ends out of
  // sight: its arrowhead, within the same reach of the view as a route,
  // would paint nothing there.
  const rect_di arrowhead = rect_union(rect_di{to.x - side, tip.y, 0.0, 0.0}, rect_di{to.x + side, baseY, 0.0, 0.0});
  if (intersects(arrowhead, reach)) {
    pack.push(DrawPolygon{{tip, {to.x - side, baseY}, {to.x + side, baseY}}, Pen{c, 1.0, 0, 0},
                          Brush{SolidBrush{dashed ? white : c}}});
  }
  return actions;
}

} // namespace tvx::render

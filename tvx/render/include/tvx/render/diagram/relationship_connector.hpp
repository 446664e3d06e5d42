#pragma once

// One relationship line of a diagram: an orthogonal route with even rounded
// corners from the end of one bar to the end of another, an arrowhead at the
// target bar, and the right-button gesture that collects several lines into
// one context menu. The relationship lines draw one per relationship; a
// relate drag draws its rubber band with it (no relationship, no mouse).

#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/values/color.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tvx::render {

// Which end of the source bar a line leaves. Any other value stands for the
// end of a bar that has only that one end: it is routed like a finish end
// going forwards.
inline constexpr std::int32_t connector_from_finish = 0;
inline constexpr std::int32_t connector_from_start = 1;

// The interaction identifier of a relationship's line. Folds in the type and
// the lag's unit besides the two activities and the lag's count, so that two
// relationships between the same activities never share a line's identity.
std::uint64_t relationship_connector_id(const Relationship& relationship);

// Appends the rounded corner at (q.x, p.y) of a route that runs
// horizontally from p and then vertically to q.
void add_corner_horizontal_vertical(std::vector<PathElement>& path, point_di p, point_di q);
// Appends the rounded corner at (p.x, q.y) of a route that runs vertically
// from p and then horizontally to q.
void add_corner_vertical_horizontal(std::vector<PathElement>& path, point_di p, point_di q);

// Draws the line (a path, then the arrowhead) in the pane's content
// coordinates; a line whose route comes nowhere near the pane's view (it
// runs past it above, below or beside it) draws nothing and reports
// nothing. `from` is the x of the bar end the line leaves and the
// vertical middle of the source bar, `to` the same for the target; the
// heights are those of the two bar slots. `from.x` is snapped to `to.x` when
// the two lie less than a pixel apart, and the caller sees the snapped value.
// A dashed line is dotted with a white arrowhead; the default colour is light
// grey with lightDefault, else red, and `colour` replaces it.
//
// Only with a relationship does the line react to the mouse: it thickens
// under the mouse, a right press starts (or, during a sweep, joins) a
// collection of lines, and releasing the right button on the line the sweep
// started from asks for one context menu of all collected relationships.
UIActions relationship_connector(point_di& from, double fromHeight, std::int32_t fromStart, point_di to,
                                 double toHeight, bool dashed, bool lightDefault, const Pane& pane,
                                 const std::optional<Color>& colour, RenderPack& pack,
                                 const std::optional<Relationship>& relationship = std::nullopt);

} // namespace tvx::render

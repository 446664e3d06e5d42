#pragma once

// The colours a diagram bar takes instead of its definition's: the colour
// of the activity's value of the layout's colouring code, and the layout's
// critical or near-critical colour (blended between the two by float when
// the layout blends). Each part of the bar (body, start end, finish end)
// takes only the colours its overrides allow.

#include "tvx/core/values/color.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"

#include <optional>

namespace tvx {
class Activity;
class Layout;
class Timescaling;
struct Bar;
} // namespace tvx

namespace tvx::render {

// The colour of the value of the colouring code the activity holds in its
// storepoint; empty without a colouring code, a value or a colour.
std::optional<Color> code_color(const Activity& activity, const Timescaling& timescaling);

// Whether the layout colours this activity's bars by criticality at all:
// critical bars on, and tasks or milestones not excluded by their switch.
bool critical_coloring_applies(const Activity& activity, const Timescaling& timescaling);

// The critical colour for a critical activity, else the near-critical one;
// blended channel by channel by the layout's blend value when it has one.
Color critical_color(const Activity& activity, const Layout& layout);

// The override colours of the bar's parts. Critical colouring only for bars
// of the layout's own storepoint (ofLayoutStorepoint) whose activity is
// critical or near-critical.
BarColors bar_override_colors(const Bar& bar, const Activity& activity, const Layout& layout,
                              const Timescaling& timescaling, bool ofLayoutStorepoint);

} // namespace tvx::render

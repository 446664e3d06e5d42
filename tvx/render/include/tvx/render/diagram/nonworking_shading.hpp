#pragma once

// Shading of the time in which work cannot happen: the days on which every
// calendar of a set is non-working, over the whole height of a timescaled
// pane, and the non-working time of each Gantt row's activity (and its
// compared activities) within the row. Each shading is one path of
// rectangles in the layout's two non-working colours.

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <span>

namespace tvx {
class Calendar;
class GanttLayout;
class Project;
class Timescaling;
} // namespace tvx

namespace tvx::render {

class GanttModel;

// Drawn above 5 pixels a day, fading in from white up to 7.5. The calendars'
// answer caches are filled by the queries.
void common_nonworking_days(std::span<const Calendar* const> calendars, const Project& project,
                            const Timescaling& timescaling, const TimeScale& scale, const Pane& pane,
                            RenderPack& pack);

// Drawn above 7.5 pixels a day when the layout shades per activity. Each row
// is divided into one slot per comparison of the layout.
void activity_nonworking_days(const GanttModel& model, const Project& project, const GanttLayout& layout,
                              const TimeScale& scale, const Pane& pane, RenderPack& pack);

} // namespace tvx::render

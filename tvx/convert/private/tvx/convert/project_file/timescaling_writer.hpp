#pragma once

// Writes a layout's timescaling into its "gantt_layout" or
// "network_layout" element. The printer streams, so an element's attributes
// come before its children: the layout writer calls the attribute part with
// the layout's other attributes and the children part with its other
// children.

#include "tvx/core/layout/timescaling.hpp"

namespace tvx {
class ProjectXmlPrinter;
} // namespace tvx

namespace tvx::tarvena {

// "show_relationships", "show_nondriving_relationships",
// "show_retained_logic_relationships", "critical_tasks",
// "critical_milestones", "critical_bars", "critical_bar_outlines",
// "critical_relationships" and, when a code colours the bars,
// "color_bars_by_code".
void save_layout_timescaling_attributes(const Timescaling& timescaling, ProjectXmlPrinter& printer);

// "timescale" with its three tiers; "bars" (also when empty, so that a
// layout without bars reopens without them); "sightlines" when there is one;
// "loose_texts" and "loose_images" when there is one of each.
void save_layout_timescaling_children(const Timescaling& timescaling, ProjectXmlPrinter& printer);

} // namespace tvx::tarvena

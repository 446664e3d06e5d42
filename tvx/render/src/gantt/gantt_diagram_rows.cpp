#include "tvx/render/gantt/gantt_diagram_rows.hpp"

namespace tvx::render {

bool gantt_diagram_group_band(const GanttGroupRow& /*row*/, GanttRowContext& /*context*/) { return false; }

bool gantt_diagram_activity_row(const GanttActivityRow& /*row*/, GanttRowContext& /*context*/) { return false; }

std::optional<rect_di> gantt_diagram_bar(const Activity& /*activity*/, const GanttBarSegment& /*segment*/,
                                         const Storepoint& /*comparison*/, const Project& /*project*/,
                                         const GanttLayout& /*layout*/, const GanttBarSlot& /*slot*/,
                                         const TimeScale& /*scale*/, const Pane& /*pane*/, bool /*ownLine*/,
                                         bool /*selected*/, const std::optional<BoxSelection>& /*box*/,
                                         DrawnLabelList& /*drawnLabels*/, const GanttModel& /*model*/,
                                         RenderPack& /*pack*/, UIActions& /*actions*/) {
  return std::nullopt;
}

} // namespace tvx::render

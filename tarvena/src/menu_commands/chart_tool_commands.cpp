// The tool bar's commands of the project frame: the dock pane switches, the
// timescaled graphs and the zoom of the active chart page.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/app/view/frame_texts.hpp"
#include "tvx/core/layout/layout.hpp"

#include <string_view>

namespace tvx::app {
namespace {

// The pane each tool switches.
struct PaneTool {
  int id;
  std::string_view pane;
};

constexpr PaneTool pane_tools[] = {
    {cmd::ToolActivityEditor, activity_editor_pane},
    {cmd::ToolActivityCodes, activity_code_selector_pane},
    {cmd::ToolPredecessors, predecessors_pane},
    {cmd::ToolSuccessors, successors_pane},
    {cmd::ToolResourceAssignments, resources_pane},
    {cmd::ToolUserDefinedFields, user_defined_fields_pane},
    {cmd::ToolTaskNotes, task_notes_pane},
};

void zoom_active_chart(CommandContext& context, double (*next)(double)) {
  LayoutViewWindow* window = context.activeChart();
  if (window == nullptr || window->layout() == nullptr) {
    return;
  }
  window->layout()->setZoom(next(window->layout()->zoom()));
  window->SendSizeEvent();
  window->Refresh();
}

double actual_chart_zoom(double) { return 1.0; }

} // namespace

void tool_toggle_pane(CommandContext& context, wxCommandEvent& event) {
  for (const PaneTool& tool : pane_tools) {
    if (tool.id == event.GetId()) {
      context.togglePane(tool.pane);
      return;
    }
  }
}

// A network diagram has no graphs: nothing toggles, nothing is modified.
void tool_timescaled_graphs(CommandContext& context, wxCommandEvent&) {
  LayoutViewWindow* chart = context.activeChart();
  if (chart == nullptr || chart->chartKind() != ChartKind::Gantt) {
    return;
  }
  chart->setGraphsShown(!chart->graphsShown());
  context.changedWithoutUndo({}, "view > timescaled graphs");
  context.updateMenus();
}

void zoom_in(CommandContext& context, wxCommandEvent&) { zoom_active_chart(context, &zoomed_in); }
void zoom_actual(CommandContext& context, wxCommandEvent&) { zoom_active_chart(context, &actual_chart_zoom); }
void zoom_out(CommandContext& context, wxCommandEvent&) { zoom_active_chart(context, &zoomed_out); }

} // namespace tvx::app

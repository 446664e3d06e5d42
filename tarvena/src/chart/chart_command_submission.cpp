/*
 * Converts a project view to its command context; null stays null.
 */
#include "tvx/app/chart/chart_command_submission.hpp"

#include "tvx/app/project_view.hpp"

namespace tvx::app {

CommandContext* chart_context(ProjectView* view) { return view; }

} // namespace tvx::app

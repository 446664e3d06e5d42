#pragma once

// The chart windows reach the document through their view's command
// context: the host their commands are made for and the one submit call.

namespace tvx::app {

class CommandContext;
class ProjectView;

// The view's command context; null while the window has no view.
CommandContext* chart_context(ProjectView* view);

} // namespace tvx::app

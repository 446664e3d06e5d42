#pragma once

// The one way the chart windows hand an undoable command to the document:
// through the view's command host and the document's command processor.
// Without either the command is dropped with a warning.

#include <memory>

class wxCommand;

namespace tvx::app {

class CommandHost;
class ProjectView;

// The host the view gives its commands; null while the view is none.
CommandHost* chart_command_host(ProjectView* view);

// Submits the command; true when it was done and entered the history.
bool submit_chart_command(ProjectView* view, std::unique_ptr<wxCommand> command);

} // namespace tvx::app

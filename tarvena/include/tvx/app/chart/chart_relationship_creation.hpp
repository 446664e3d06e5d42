#pragma once

// The one place the chart windows create relationships: one undoable
// relationship command through the view's command processor.

#include <span>

namespace tvx {
class Relationship;
} // namespace tvx

namespace tvx::app {

class CommandContext;

// Creates the relationships in order as one step (the storepoint's
// refusals shown to the user); true when the command entered the history.
bool create_chart_relationships(CommandContext* context, std::span<const Relationship> relationships);

} // namespace tvx::app

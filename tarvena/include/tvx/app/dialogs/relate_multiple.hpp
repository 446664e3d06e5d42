#pragma once

// "Relate multiple": the view's multiple relating dialog picks activities
// and one type; the relationships to or from the activity go in as one
// undoable command, without the pairs the command would refuse.

#include "tvx/core/relationship/relationship_type.hpp"

class wxWindow;

namespace tvx {
class Activity;
} // namespace tvx

namespace tvx::app {

class CommandContext;

// Opens the dialog over `parent` (the view's frame when null) for the
// activity of the active layout's storepoint; true when a command was
// submitted and done.
bool relate_multiple(CommandContext& view, wxWindow* parent, const Activity& activity, bool addSuccessors,
                     RelationshipType wanted);

} // namespace tvx::app

#pragma once

// Inserting an activity after the focused one, for the Insert menu and the
// chart windows.

#include "tvx/core/time/span.hpp"

namespace tvx::app {

class CommandContext;

// Inserts an activity after the focused one (its ID the next after the
// focused one's), related to it by finish-to-start when `related`; the
// start is the given one, else the focused finish (related), else the data
// date. One undoable command; the new activity becomes the selection.
void create_related_activity(CommandContext& context, bool related, DateTime start, BaseSpan duration);

} // namespace tvx::app

#pragma once

namespace tvx::platform {

// The processors this process may run on: its affinity, not the machine's
// count, so that a process held to one processor keeps its work on the
// thread that asks for it. One when that cannot be told.
int processor_count();

// Whether this process may run on more than one processor.
bool several_processors();

} // namespace tvx::platform

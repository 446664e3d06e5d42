#pragma once

namespace tvx::platform {

// Whether this process may run on more than one processor: its affinity,
// not the machine's count, so that a process held to one processor keeps
// its work on the thread that asks for it.
bool several_processors();

} // namespace tvx::platform

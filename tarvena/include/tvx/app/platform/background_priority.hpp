#pragma once

// Work that nobody waits for yet (engines warmed up at start-up) runs at the
// lowest priority, so that on a busy or single core it takes only the time
// the windows leave; a thread that then waits for its result gives it the
// core.

namespace tvx::app::platform {

// Lowers the calling thread to the lowest scheduling priority; nothing
// happens where that is refused.
void lower_current_thread_priority();

} // namespace tvx::app::platform

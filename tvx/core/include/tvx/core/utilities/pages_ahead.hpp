#pragma once

// Fresh memory faulted in ahead of the thread that fills it. A large buffer
// costs a page fault for each page it is written into first, and the kernel
// zeroes each page it hands out: tens of megabytes of a project's stores
// cost a large share of an open. Where this process may run on more than
// one processor, a thread of its own takes those faults while the buffer's
// owner goes on; the owner then writes into pages already there. With one
// processor nothing is done: the owner takes the faults as before.

#include <cstddef>

namespace tvx {

// The processors this process may run on: its affinity, not the machine's
// count, so that a process held to one processor keeps its work on the
// thread that asks for it. One when that cannot be told.
int processor_count();

// Whether this process may run on more than one processor.
bool several_processors();

// Hands the whole pages within the buffer to the faulting thread, which maps
// them writable without writing them: what the buffer holds is never
// changed, and a buffer freed before its turn costs nothing. Only for a
// buffer that is filled to its end soon after: each page faulted in counts
// against the process's memory. Never allocates, so that the allocation
// functions may call it; a request beyond the few the thread holds waiting
// is dropped.
void fault_in_ahead(void* data, std::size_t size);

} // namespace tvx

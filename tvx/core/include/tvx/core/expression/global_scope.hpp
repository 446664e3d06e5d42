#pragma once

namespace tvx {

struct Scope;

// The names every expression can use whatever its context ("max", "date",
// "Today", ...): the outermost scope of every chain. Built on the first
// call, never changed afterwards, alive until the program exits.
const Scope* global_scope();

} // namespace tvx

#pragma once

namespace tvx {

struct Scope;

// The object types of the expression language (project, layout,
// storepoint, activity, resource, calendar, cost account) with their member
// scopes. Built on the first call, never changed afterwards, alive until
// the program exits.
const Scope* expression_object_types();

} // namespace tvx

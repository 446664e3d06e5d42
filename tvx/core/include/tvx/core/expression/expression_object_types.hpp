#pragma once

#include "tvx/core/activity_data/storepoint_data.hpp"

#include <string_view>

namespace tvx {

struct Scope;

// The object types of the expression language (project, layout,
// storepoint, activity, resource, calendar, cost account) with their member
// scopes. Built on the first call, never changed afterwards, alive until
// the program exits.
const Scope* expression_object_types();

// The member name of a storepoint field ("Storepoint Uuid", "Storepoint
// Name", "Project Start", "Project Finish", "Data Date"); empty out of
// range.
std::string_view storepoint_symbol_name(StorepointDataTag tag);

} // namespace tvx

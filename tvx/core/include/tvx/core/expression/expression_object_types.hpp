#pragma once

#include <cstdint>
#include <string_view>

namespace tvx {

struct Scope;
enum class StorepointDataTag : std::int32_t;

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

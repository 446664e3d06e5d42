#pragma once

// XER resources and assignments import: RSRC rows (with their first rate)
// become the storepoint's resource library, TASKRSRC rows assignments of
// the storepoint's activities.

#include "tvx/convert/xer/xer_import_maps.hpp"

#include <cstdint>

namespace tvx {

class SqliteDatabase;
class Storepoint;

// Adds every resource of the file to the storepoint's library (a resource
// whose name the library holds already is reused, so that later projects
// of a combined import assign the library's own resource), then the
// project's assignments of the storepoint's activities, all at once.
// False when a resource or assignment row cannot be read, or the assignment
// query cannot be prepared.
bool importResources(Storepoint& storepoint, SqliteDatabase& database, std::int32_t projectId,
                     const XerUuidToTaskId& uuidToTaskId);

} // namespace tvx

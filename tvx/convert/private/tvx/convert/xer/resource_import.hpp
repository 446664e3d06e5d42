#pragma once

// XER resources and assignments import: RSRC rows (with their first rate)
// become the storepoint's resource library, TASKRSRC rows assignments of
// the storepoint's activities.

#include "tvx/convert/xer/xer_import_context.hpp"

#include <cstdint>

namespace tvx {

// Adds every resource of the file to the storepoint's library, then the
// project's assignments of the storepoint's activities, all at once. A
// resource whose name another resource of the file has is kept as "{name}
// ({short name})"; one whose name the library holds already (read again for
// a later project of a combined import) is the library's resource. An
// activity keeps one assignment per resource (the first; the others are
// logged).
// False when a resource or assignment row cannot be read, or the assignment
// query cannot be prepared.
bool importResources(const XerImportContext& context);

} // namespace tvx

#pragma once

// The XER import with its tables staged in a scope of one's choice, so that
// the ways of staging can be held to the same project.

#include "tvx/convert/xer/staging_database.hpp"
#include "tvx/convert/xer/xer_import.hpp"

#include <istream>
#include <memory>

namespace tvx {

// import_xer, its tables staged in `scope`: one of the scopes of the
// imported columns (ImportedColumnsTasksKept is import_xer's own). Every
// such scope makes the same project, messages and log.
std::unique_ptr<Project> import_xer_staged(std::istream& stream, const XerImportChooser& chooser,
                                           const FileProgress& progress, XerScope scope);

} // namespace tvx

#pragma once

// XER import: an XER file becomes a new project.

#include "tvx/convert/xer/xer_import_options.hpp"
#include "tvx/convert/xer/xer_user_error.hpp"

#include <istream>
#include <memory>

namespace tvx {

class Project;

// Reads the XER file from the stream (Windows-1252 text), stages its
// supported tables, lists its projects to the chooser (called once) and,
// unless it cancels, builds a new project: one storepoint for all projects
// ("XER Import"), or one per project, with its calendars, activities, WBS
// and activity codes, resources and assignments, and relationships.
// Progress runs from 0 to 1: reading the file the first half, activities
// the third quarter, relationships the last quarter.
//
// Returns the project, or null when the chooser or the progress cancelled. Every failure the
// user must see throws xer_user_error with a message for the user: a file
// that cannot be read, is not XER, is cut short, or holds rows or values
// that cannot be read, and an import that failed; no project is left
// behind.
std::unique_ptr<Project> import_xer(std::istream& stream, const XerImportChooser& chooser,
                                    const FileProgress& progress);

} // namespace tvx

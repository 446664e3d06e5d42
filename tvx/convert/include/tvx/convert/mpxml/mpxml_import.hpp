#pragma once

// Microsoft Project import: MPX and Microsoft Project XML files become new
// projects. The file readers fill a file model that the import converts
// (calendars, tasks, outline and text-field codes, relationships; resources
// and assignments are not imported).

#include "tvx/convert/file_format/file_progress.hpp"

#include <istream>
#include <memory>
#include <string>

namespace tvx {

// The format of a Microsoft Project file.
enum class MpxmlFormat : int {
  Mpx = 0,
  MsXml = 1,
};

class Project;

// Reads an MPX file from the stream into a new project with one storepoint
// named `storepointName` (or the file's title) and a default layout.
// Progress hears each step of the conversion ("File Information" ...
// "Importing complete", the last at 1). A file that cannot be read or
// converted logs "MPX Import Error: <message>" and throws file_user_error
// "Could not import. File format error: <message>" (the reader's message
// names the line and column); a stream failure passes as
// std::ios_base::failure. No project is returned then.
std::unique_ptr<Project> import_mpx(std::istream& stream, const std::string& storepointName,
                                    const FileProgress& progress);

// The same for a Microsoft Project XML file; errors are logged as
// "MS XML Import Error: <message>".
std::unique_ptr<Project> import_msxml(std::istream& stream, const std::string& storepointName,
                                      const FileProgress& progress);

} // namespace tvx

#pragma once

// Microsoft Project import: MPX and Microsoft Project XML files become new
// projects. The file readers fill a file model that the import converts
// (calendars, tasks, outline and text-field codes, relationships; resources
// and assignments are not imported).

#include <functional>
#include <istream>
#include <memory>
#include <string>

namespace tvx {

// The format of a Microsoft Project file.
enum class MpxmlFormat : int {
  Mpx = 0,
  MsXml = 1,
};

// Called with the current step, the total number of steps and the step's
// text ("File Information" ... "Importing complete"); each report but the
// last is one step further than the one before, the last has current equal
// to the total. An empty function makes the first report throw
// std::bad_function_call.
using MpxmlImportProgress = std::function<void(int current, int total, const std::string& text)>;

class Project;

// Reads an MPX file from the stream into a new project with one storepoint
// named `storepointName` (or the file's title) and a default layout. A file
// that cannot be read logs "MPX Import Error: <message>" and throws the
// reader's error (mpp::format_error names the line and column); no project
// is returned then.
std::unique_ptr<Project> import_mpx(std::istream& stream, const std::string& storepointName,
                                    const MpxmlImportProgress& progress);

// The same for a Microsoft Project XML file; reading errors are logged as
// "MS XML Import Error: <message>".
std::unique_ptr<Project> import_msxml(std::istream& stream, const std::string& storepointName,
                                      const MpxmlImportProgress& progress);

} // namespace tvx

#pragma once

// The import commands of the program as one road over the table of import
// formats (tvx/convert/import/import_formats.hpp), as the export
// commands run over the table of export formats: the file is chosen (or
// given), the format's reader runs behind a progress display that also
// asks the reader's questions, a failure is shown in the format's box with
// the file's name, and the project opens as a new, unsaved document. What
// is asked of the user and what opens the document go through
// ImportPrompts, so the road runs without windows in tests.

#include "tvx/convert/import/import_formats.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
class Project;
}

namespace tvx::app {

// What shows one import's progress while its reader runs, and asks the
// reader's question about the file's projects (XER). Made before the reader
// runs (for a format that asks its options first, at its first report) and
// destroyed when the reader returns, before any box is shown.
class ImportProgressDisplay {
public:
  virtual ~ImportProgressDisplay() = default;
  virtual void report(double fraction, std::string_view text) = 0;
  virtual XerImportChoice chooseProjects(const XerProjectList& projects) = 0;
};

// What the open dialog is asked to offer.
struct ImportFileRequest {
  std::string title;
  std::string wildcard;
};

struct ImportPrompts {
  // The open dialog; nothing when cancelled.
  std::function<std::optional<std::filesystem::path>(const ImportFileRequest&)> chooseFile;
  // The CSV options dialog; nothing when not ended with OK.
  std::function<std::optional<CsvImportOptions>(const std::filesystem::path&)> csvOptions;
  // The format's progress display; empty or null: reports go nowhere and
  // the file's projects are all imported into one storepoint.
  std::function<std::unique_ptr<ImportProgressDisplay>(const ImportFormat&)> progressDisplay;
  // An error box with OK.
  std::function<void(std::string_view caption, std::string_view text)> error;
  // Opens the project as a new document named after the chosen file; false
  // when no document could be made.
  std::function<bool(std::unique_ptr<Project> project, const std::filesystem::path& chosen)> open;
};

// Runs one import of the format: `chosen` is the file when it is known
// already (a file named on the command line), else the open dialog asks.
// True when a document was opened; false when a dialog was cancelled or the
// import failed (its box shown). Logs "Importing '<path>'" once the file is
// known and "Importing finished (success)" or "(failure)" at the end.
bool run_import(const ImportFormat& format, const ImportPrompts& prompts,
                const std::optional<std::filesystem::path>& chosen = std::nullopt);

} // namespace tvx::app

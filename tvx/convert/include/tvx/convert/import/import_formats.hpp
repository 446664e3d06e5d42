#pragma once

// The import side of the exchange formats as one table: each row names the
// format, the extensions it owns, its file dialog, the caption of its error
// box and its reader. Every reader has one shape: it is handed the file,
// the progress and the answers to the questions it may ask (ImportRequest),
// and gives the new project with its notes (ImportResult); whatever fails
// reaches the caller as a file_user_error for the user. Callers with
// windows (the import commands, the storepoint import) supply the progress
// and the questions; adding a format is adding its row.

#include "tvx/convert/csv/csv_import_options.hpp"
#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/convert/file_format/import_result.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tvx {

enum class ImportKind : std::uint8_t { Mpx, MicrosoftProjectXml, Excel, Csv, Xer };

// What one import reads and where it reports.
struct ImportRequest {
  std::filesystem::path path;
  FileProgress progress;
  // CSV: asked with the path before the file is read; the column mapping
  // and units, or none to cancel. Empty: the default options.
  std::function<std::optional<CsvImportOptions>(const std::filesystem::path&)> csvOptions;
  // XER: asked once with the file's projects. Empty: all projects into one
  // storepoint without asking.
  XerImportChooser chooseProjects;
};

// A row's reader: the project, or none when the user cancelled a question.
// Throws file_user_error (or one of its format's subclasses) for the user;
// other exceptions are made into one by read_import_file.
using ImportReader = ImportResult (*)(const ImportRequest& request);

struct ImportFormat {
  ImportKind kind;
  std::string_view name;
  // The extensions the format owns, lower case with their dots, ";"
  // between them; a file is taken for the format by these alone.
  std::string_view extensions;
  std::string_view dialogTitle;
  std::string_view wildcard;
  std::string_view errorCaption;
  // The reader asks the user its options before it reads (CSV): a progress
  // window waits for its first report.
  bool asksOptionsFirst;
  ImportReader read;
};

std::span<const ImportFormat> import_formats();
const ImportFormat& import_format(ImportKind kind);
// The format that owns the file's last extension (case ignored); null when
// none does.
const ImportFormat* import_format_for_path(const std::filesystem::path& path);

// Runs the format's reader. A cancelled question or progress gives a result
// without a project. Every failure is thrown as file_user_error, logged with
// the file's path: the reader's own, or "Not enough system memory to import
// schedule", "File read error while importing schedule" (the file could not
// be opened or read) or "Could not import. <what>" for anything else.
ImportResult read_import_file(const ImportFormat& format, const ImportRequest& request);

// The text of an import's error box: the reason, then the file's name, both
// as valid UTF-8 whatever bytes they hold (a reason may quote the bytes of
// a damaged file).
std::string import_failure_text(const std::filesystem::path& file, std::string_view reason);

} // namespace tvx

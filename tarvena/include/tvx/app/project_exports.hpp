#pragma once

// The export commands of a project document, as one table of formats: each
// row names the format, its extension and file dialog, whether its text is
// written with CR LF line ends, and its writer. A format whose writer is not
// in this build refuses at once; adding a writer is filling in its row.
// What is asked of the user goes through ExportPrompts, so the commands run
// without windows in tests.

#include "tvx/convert/xer/xer_export.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tvx {
class GanttLayout;
class Layout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::app {

enum class ExportKind : std::uint8_t { Mpx, MicrosoftProjectXml, Csv, Xer, Sdef, Excel, Relationships };

// What one export writes: the project and what the view shows of it.
struct ExportJob {
  Project* project = nullptr;
  Storepoint* storepoint = nullptr;
  GanttLayout* ganttLayout = nullptr;
  XerExportOptions xerOptions;
};

using ExportStreamWriter = bool (*)(const ExportJob& job, std::ostream& output);
using ExportFileWriter = bool (*)(const ExportJob& job, const std::filesystem::path& path);

struct ExportFormat {
  ExportKind kind;
  std::string_view name;      // in messages: "{name} export is not available in this build."
  std::string_view extension; // with its dot
  std::string_view dialogTitle;
  std::string_view wildcard;
  bool crLfLineEnds;           // the writer writes LF, stored as CR LF
  ExportStreamWriter toStream; // one of the two writers, or neither when not built
  ExportFileWriter toFile;
  // A writer's false is shown with this text; empty: not shown.
  std::string_view failureText;
};

std::span<const ExportFormat> export_formats();
const ExportFormat& export_format(ExportKind kind);

// Writes the job through the format's writer into the file, which keeps its
// old content unless the whole export reached it (CR LF line ends where the
// format asks). False when the writer or the file failed (`error` set when
// the file did) or the writer is not in this build. Asks nothing.
bool write_export_file(const ExportFormat& format, const ExportJob& job, const std::filesystem::path& target,
                       std::error_code* error = nullptr);

// What the save dialog is asked to offer.
struct ExportFileRequest {
  std::string title;
  std::filesystem::path folder;
  std::string fileName;
  std::string wildcard;
};

// The document's file name with its extension replaced (appended when it
// has none), split into the offered folder and file name.
ExportFileRequest export_file_request(const ExportFormat& format, const std::filesystem::path& document_file);

struct ExportPrompts {
  // The save dialog (it asks before overwriting); nothing when cancelled.
  std::function<std::optional<std::filesystem::path>(const ExportFileRequest&)> chooseFile;
  // A Yes/No question; true for Yes.
  std::function<bool(std::string_view caption, std::string_view text)> confirm;
  // An error box with OK.
  std::function<void(std::string_view caption, std::string_view text)> error;
  // The XER options dialog; nothing when cancelled.
  std::function<std::optional<XerExportOptions>(const Project&, const Storepoint&)> xerOptions;
  // The SDEF options dialog, which stores its fields in the project; false when cancelled.
  std::function<bool(Project&, Layout*)> sdefOptions;
};

inline constexpr std::string_view export_error_caption = "Export Error";
inline constexpr std::string_view export_open_failure_text = "Could not open file for writing.";
// The refusal of a workbook export to a name that is not .xlsx: only .xlsx
// workbooks are written, though the file dialogs offer .xls too.
std::string binary_workbook_refusal_text();

// The project's first Gantt layout; null when it has none.
GanttLayout* first_gantt_layout(Project& project);

// Runs one export: options, file dialog, checks, writer. True when the file
// was written. `layout` is what the view shows (null: the project's first
// Gantt layout); `open_files` are the files of every open document, never
// overwritten by an export (nor their lock files).
bool run_export(ExportKind kind, Project& project, Layout* layout, const std::filesystem::path& document_file,
                const std::vector<std::filesystem::path>& open_files, const ExportPrompts& prompts);

} // namespace tvx::app

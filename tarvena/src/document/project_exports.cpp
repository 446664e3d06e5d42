/*
 * Exports a project to other file formats, driven by export_format_table, whose rows hold the
 * dialog texts, the extension, the line ends and the writer. run_export() picks the row, gathers
 * layout and storepoint in an ExportJob, asks for options and a target, refuses targets that open
 * documents use and then calls write_export_file(). The write functions dereference the job's
 * pointers unchecked and rely on run_export() having filled those their format needs. Callbacks in
 * ExportPrompts may be unset; an unset question counts as a refusal.
 */
#include "tvx/app/project_exports.hpp"

#include "tvx/app/file_extension.hpp"
#include "tvx/app/platform/lock_file.hpp"
#include "tvx/convert/csv/activities_csv_export.hpp"
#include "tvx/convert/csv/relationships_csv_export.hpp"
#include "tvx/convert/excel/excel_export.hpp"
#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/file_format/crlf_stream.hpp"
#include "tvx/convert/mpxml/mpxml_export.hpp"
#include "tvx/convert/sdef/sdef_export.hpp"
#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

bool write_mpx_export(const ExportJob& job, std::ostream& output) {
  return export_mpx(*job.project, *job.ganttLayout, output);
}

bool write_msxml_export(const ExportJob& job, std::ostream& output) {
  return export_msxml(*job.project, *job.ganttLayout, output);
}

bool write_csv_export(const ExportJob& job, std::ostream& output) {
  return export_activities_csv(*job.storepoint, output);
}

bool write_xer_export(const ExportJob& job, std::ostream& output) {
  return export_xer(*job.project, *job.ganttLayout, output, job.xerOptions);
}

bool write_sdef_export(const ExportJob& job, std::ostream& output) {
  // The settings come from the project and not from the job, because the SDEF dialog stores them
  // there.
  return export_sdef(*job.project, *job.storepoint, output, std::as_const(*job.project).sdefExportSettings());
}

bool write_relationships_export(const ExportJob& job, std::ostream& output) {
  return export_relationships_csv(*job.storepoint, output);
}

bool write_excel_export(const ExportJob& job, const fs::path& path) { return export_excel(*job.storepoint, path); }

// Each row sets exactly one writer, to a stream or to a file, and write_export_file() branches on
// which. The flag before them asks for CRLF line ends and matters only to stream writers. The last
// column is the message for a failed write; only the Excel row has one.
constexpr std::array<ExportFormat, 7> export_format_table{{
    {ExportKind::Mpx, "MPX", ".mpx", "Export MPX File...", "MPX Files|*.mpx", true, write_mpx_export, nullptr, {}},
    {ExportKind::MicrosoftProjectXml, "Microsoft Project XML", ".xml", "Export Microsoft Project XML File...",
     "Microsoft Project XML Files|*.xml", true, write_msxml_export, nullptr, {}},
    {ExportKind::Csv, "CSV", ".csv", "Export CSV File...", "CSV Files|*.csv", true, write_csv_export, nullptr, {}},
    {ExportKind::Xer, "XER", ".xer", "Export XER File...", "XER Files|*.xer", false, write_xer_export, nullptr, {}},
    {ExportKind::Sdef, "SDEF", ".txt", "Export SDEF File...", "SDEF Files|*.txt", false, write_sdef_export, nullptr,
     {}},
    {ExportKind::Excel, "Excel", ".xlsx", "Export Excel File...", "Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls", false,
     nullptr, write_excel_export, "Could not export Excel file."},
    {ExportKind::Relationships, "Relationships", ".csv", "Export Relationships...", "CSV Files|*.csv", true,
     write_relationships_export, nullptr, {}},
}};

bool same_export_path(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) {
    return true;
  }
  // An export target often does not exist yet, and fs::equivalent() then gives no answer; the
  // normalised absolute paths are compared instead.
  return fs::absolute(a, error).lexically_normal() == fs::absolute(b, error).lexically_normal();
}

// The files no export may replace: every open document's file and lock file.
bool export_target_is_open_file(const fs::path& target, const std::vector<fs::path>& open_files) {
  return std::any_of(open_files.begin(), open_files.end(), [&target](const fs::path& file) {
    // A document may have no file name yet, and there is nothing to protect then. The lock file is
    // compared too, since replacing it would destroy another document's lock.
    return !file.empty() &&
           (same_export_path(target, file) || same_export_path(target, platform::lock_file_path(file)));
  });
}

// A failure to create the file, as opposed to a writer's failure.
bool export_file_not_created(const std::error_code& error) {
  // A target that is a folder gives is_a_directory and counts here; a disk that fills up during
  // writing does not.
  return error == std::errc::permission_denied || error == std::errc::read_only_file_system ||
         error == std::errc::no_such_file_or_directory || error == std::errc::is_a_directory ||
         error == std::errc::not_a_directory || error == std::errc::operation_not_permitted;
}

void show_export_error(const ExportPrompts& prompts, std::string_view text) {
  if (prompts.error) {
    prompts.error(export_error_caption, text);
  }
}

} // namespace

std::span<const ExportFormat> export_formats() { return export_format_table; }

std::string binary_workbook_refusal_text() {
  return fmt::format("Could not export Excel file: {}.", xl::binary_book_error);
}

bool write_export_file(const ExportFormat& format, const ExportJob& job, const fs::path& target,
                       std::error_code* error) {
  // These writers take the path itself and leave *error as it was, which is why run_export() reads
  // the code only for stream formats.
  if (format.toFile != nullptr) {
    return format.toFile(job, target);
  }
  if (format.toStream == nullptr) {
    return false;
  }
  return write_file_atomically(
      target,
      [&](std::ostream& output) {
        if (!format.crLfLineEnds) {
          return format.toStream(job, output);
        }
        CrLfOutput lines(output);
        const bool ok = format.toStream(job, lines);
        // Text still held in the converter has to reach output before the state of output can tell
        // whether everything was written.
        lines.flush();
        return ok && static_cast<bool>(output);
      },
      error);
}

// The first in the project's own order; null without a Gantt layout. The project keeps ownership.
GanttLayout* first_gantt_layout(Project& project) {
  for (const auto& layout : project.layouts()) {
    if (auto* gantt = dynamic_cast<GanttLayout*>(layout.get())) {
      return gantt;
    }
  }
  return nullptr;
}

const ExportFormat& export_format(ExportKind kind) {
  // The result is dereferenced without a test for the end, so every ExportKind needs its row in
  // the table.
  return *std::find_if(export_format_table.begin(), export_format_table.end(),
                       [kind](const ExportFormat& format) { return format.kind == kind; });
}

ExportFileRequest export_file_request(const ExportFormat& format, const fs::path& document_file) {
  // For CSV, "/work/plan.tqd" proposes "plan.csv" in "/work", and a name without an extension just
  // gets ".csv" added.
  fs::path proposed = document_file;
  if (proposed.has_extension()) {
    proposed.replace_extension(std::string(format.extension));
  } else {
    proposed += std::string(format.extension);
  }
  ExportFileRequest request;
  request.title = std::string(format.dialogTitle);
  request.wildcard = std::string(format.wildcard);
  request.folder = proposed.parent_path();
  request.fileName = proposed.filename().string();
  return request;
}

bool run_export(ExportKind kind, Project& project, Layout* layout, const fs::path& document_file,
                const std::vector<fs::path>& open_files, const ExportPrompts& prompts) {
  const ExportFormat& format = export_format(kind);
  if (format.toStream == nullptr && format.toFile == nullptr) {
    show_export_error(prompts, fmt::format("{} export is not available in this build.", format.name));
    return false;
  }

  ExportJob job;
  job.project = &project;
  // The first Gantt layout stands in only when no layout was given. A given layout of another type
  // leaves this null and is not swapped for one the user is not looking at.
  job.ganttLayout = layout != nullptr ? dynamic_cast<GanttLayout*>(layout) : first_gantt_layout(project);
  Layout* shown = layout != nullptr ? layout : job.ganttLayout;
  // The shown layout's own storepoint comes first, then the project's first one, and null when the
  // project has none.
  job.storepoint = shown != nullptr && shown->getStorepoint() != nullptr ? shown->getStorepoint()
                   : project.storepoints().empty()                       ? nullptr
                                                                         : project.storepoints().front().get();
  // Microsoft Project files hold a Gantt chart's rows: a network layout is refused.
  if ((kind == ExportKind::Mpx || kind == ExportKind::MicrosoftProjectXml) && layout != nullptr) {
    std::string refusal;
    // The refusal text is filled in by the call and shown as it is.
    if (mpxml_export_layout(layout, &refusal) == nullptr) {
      show_export_error(prompts, refusal);
      return false;
    }
  }
  // The other formats work from the storepoint alone. An XER export of a layout that is not a
  // Gantt layout therefore ends here, while the Microsoft Project kinds were already refused above
  // with their own text.
  const bool needs_gantt_layout =
      kind == ExportKind::Xer || kind == ExportKind::Mpx || kind == ExportKind::MicrosoftProjectXml;
  if (job.storepoint == nullptr || (needs_gantt_layout && job.ganttLayout == nullptr)) {
    TVX_LOG_ERROR("Could not get view while exporting file");
    show_export_error(prompts, "Could not get view.");
    return false;
  }

  // Options are asked before the file name. XER options travel in the job, whereas sdefOptions is
  // handed the project itself. Cancelling either ends the export without a message.
  if (kind == ExportKind::Xer) {
    std::optional<XerExportOptions> options =
        prompts.xerOptions ? prompts.xerOptions(project, *job.storepoint) : std::optional<XerExportOptions>{};
    if (!options) {
      return false;
    }
    job.xerOptions = std::move(*options);
  } else if (kind == ExportKind::Sdef && (!prompts.sdefOptions || !prompts.sdefOptions(project, shown))) {
    return false;
  }

  const std::optional<fs::path> chosen =
      prompts.chooseFile ? prompts.chooseFile(export_file_request(format, document_file)) : std::nullopt;
  // A cancelled dialog is no error, so nothing is shown.
  if (!chosen || chosen->empty()) {
    return false;
  }
  // "plan" becomes "plan.csv" for CSV, while "plan.v2" already has an extension and is kept. The
  // checks below use this final name, not the one typed.
  const fs::path target = ensure_file_extension(*chosen, format.extension);
  // The dialog offers .xls beside .xlsx, but only .xlsx workbooks are written.
  if (kind == ExportKind::Excel && !xl::is_xlsx_path(target)) {
    show_export_error(prompts, binary_workbook_refusal_text());
    return false;
  }
  std::error_code error;
  // The dialog asked about the name typed, not the one with the extension added.
  if (target != *chosen && fs::exists(target, error) &&
      !(prompts.confirm && prompts.confirm("Confirm Save As", fmt::format("{} already exists.\nDo you want to replace it?",
                                                                          target.filename().string())))) {
    return false;
  }
  // Runs on the completed name even when the user agreed to replace the file: that consent does
  // not extend to files open documents depend on.
  if (export_target_is_open_file(target, open_files)) {
    TVX_LOG_WARN("Refusing to export over the open file '{}'", target.string());
    show_export_error(prompts, export_open_failure_text);
    return false;
  }

  const bool written = write_export_file(format, job, target, &error);
  // For a toFile format the error code says nothing about the write, so its failure goes on to the
  // general message below.
  if (format.toFile == nullptr) {
    if (!written && export_file_not_created(error)) {
      if (kind == ExportKind::Csv) {
        TVX_LOG_INFO("Could not open file '{}' for writing CSV export.", target.string());
        TVX_LOG_ERROR("Could not open file for writing CSV export.");
      }
      show_export_error(prompts, export_open_failure_text);
      return false;
    }
  }
  // Reached by writer failures; a row without a failure text reports them only through the return
  // value.
  if (!written && !format.failureText.empty()) {
    show_export_error(prompts, format.failureText);
  }
  return written;
}

} // namespace tvx::app

/*
 * Chooses and runs the reader for a schedule file. One static table ties each format to its
 * extensions, dialog texts and read function, and the lookups by kind or by path return a row of
 * it. read_import_file then calls that row's function and turns what it throws into an error with
 * a text for the user, except a cancellation, which gives an empty result. A result without a
 * project can therefore arrive without an exception, and callers have to test for it.
 */
#include "tvx/convert/import/import_formats.hpp"

#include "tvx/convert/csv/csv_import.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <ios>
#include <new>

namespace tvx {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened is a read failure, not an empty schedule.
std::ifstream open_import_file(const fs::path& path, std::ios_base::openmode mode) {
  std::ifstream stream(path, std::ios_base::in | mode);
  if (!stream.is_open()) {
    // read_import_file has a handler for this type and reports it as a file read error.
    throw std::ios_base::failure("the file could not be opened");
  }
  return stream;
}

// The name of the storepoint a reader of a stream makes.
std::string import_storepoint_name(const fs::path& path) { return path.stem().string(); }

// Both formats share this path, and format only selects the parser. A null project is logged and
// returned, not thrown.
ImportResult read_microsoft_project_file(const ImportRequest& request, MpxmlFormat format) {
  std::ifstream stream = open_import_file(request.path, {});
  ImportResult result;
  const std::string name = import_storepoint_name(request.path);
  result.project = format == MpxmlFormat::MsXml ? import_msxml(stream, name, request.progress)
                                                : import_mpx(stream, name, request.progress);
  if (!result.project) {
    TVX_LOG_ERROR("Empty project after importing MPX/MSXML");
  }
  return result;
}

ImportResult read_mpx_file(const ImportRequest& request) {
  return read_microsoft_project_file(request, MpxmlFormat::Mpx);
}

ImportResult read_msxml_file(const ImportRequest& request) {
  return read_microsoft_project_file(request, MpxmlFormat::MsXml);
}

// The workbook's own failure comes back as its result's first error.
ImportResult read_excel_file(const ImportRequest& request) {
  ImportResult result = import_excel(request.path, request.progress);
  if (!result.project) {
    TVX_LOG_ERROR("Failed to import project");
    const auto error = std::find_if(result.messages.begin(), result.messages.end(), [](const ImportMessage& message) {
      return message.kind == ImportMessageKind::Error;
    });
    // The first message of kind Error is shown to the user; messages of other kinds before it are
    // passed over.
    throw file_user_error(error == result.messages.end() ? "Could not import project."
                                                         : "Could not import project.\n" + error->text);
  }
  return result;
}

ImportResult read_csv_file(const ImportRequest& request) {
  // Without a callback the default options apply. A callback that returns no options ends the
  // import before the file is opened, with an empty result.
  const std::optional<CsvImportOptions> options =
      request.csvOptions ? request.csvOptions(request.path) : std::optional<CsvImportOptions>(CsvImportOptions{});
  if (!options) {
    return {};
  }
  std::ifstream stream = open_import_file(request.path, {});
  ImportResult result;
  result.project = import_csv(stream, import_storepoint_name(request.path), *options);
  if (!result.project) {
    TVX_LOG_ERROR("Failed to import project");
  }
  return result;
}

// The checks of an XER import's project, in order; the first that fails
// names the failure. A project the chooser cancelled fails the first.
const char* xer_project_failure(const Project* project) {
  if (project == nullptr) {
    return "Failed to import project";
  }
  if (project->layouts().empty()) {
    return "Failed to import project because no layouts were created";
  }
  if (project->storepoints().empty()) {
    return "Failed to import project because no storepoint were imported";
  }
  return nullptr;
}

ImportResult read_xer_file(const ImportRequest& request) {
  // Binary mode hands the importer the line ends exactly as they are in the file.
  std::ifstream stream = open_import_file(request.path, std::ios_base::binary);
  // Used when the request brings no chooser: it ignores the project list and answers with the
  // default options.
  const XerImportChooser all_in_one = [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; };
  ImportResult result;
  result.project = import_xer(stream, request.chooseProjects ? request.chooseProjects : all_in_one, request.progress);
  if (const char* failure = xer_project_failure(result.project.get())) {
    TVX_LOG_ERROR("{}", failure);
    // The exact reason goes to the log only; the user gets this general text.
    throw xer_user_error("Could not import project.");
  }
  return result;
}

// The dialog filters of MPX, CSV and XER offer .txt, but no extension list has it, as it does not
// tell the three apart. A .txt file therefore needs its format chosen by kind.
constexpr std::array<ImportFormat, 5> import_format_table{{
    {ImportKind::Mpx, "MPX", ".mpx", "Import project...", "MPX files|*.mpx;*.txt", "Import error", false,
     read_mpx_file},
    {ImportKind::MicrosoftProjectXml, "Microsoft Project XML", ".xml", "Import project...",
     "Microsoft Project XML|*.xml", "Import error", false, read_msxml_file},
    {ImportKind::Excel, "Excel", ".xlsx;.xls", "Import Excel file...", "Excel Files|*.xlsx;*.xls",
     "Excel import error", false, read_excel_file},
    {ImportKind::Csv, "CSV", ".csv", "Import CSV file...", "CSV Files|*.csv;*.txt", "CSV import error", true,
     read_csv_file},
    {ImportKind::Xer, "XER", ".xer", "Import XER file...", "XER Files|*.xer;*.txt", "XER import error", false,
     read_xer_file},
}};

// Compares whole entries, so a part of one does not match: with ".xlsx;.xls" the extension ".xls"
// fails against the first entry and matches the second. The extension must come in lower case and
// with its dot.
bool owns_extension(const ImportFormat& format, std::string_view extension) {
  std::string_view owned = format.extensions;
  while (!owned.empty()) {
    const std::size_t end = owned.find(';');
    if (owned.substr(0, end) == extension) {
      return true;
    }
    owned = end == std::string_view::npos ? std::string_view{} : owned.substr(end + 1);
  }
  return false;
}

} // namespace

std::span<const ImportFormat> import_formats() { return import_format_table; }

// The kind must have a row in the table, because the search result is dereferenced without a test
// for the end. A new ImportKind needs its row first.
const ImportFormat& import_format(ImportKind kind) {
  return *std::find_if(import_format_table.begin(), import_format_table.end(),
                       [kind](const ImportFormat& format) { return format.kind == kind; });
}

const ImportFormat* import_format_for_path(const fs::path& path) {
  std::string extension = path.extension().string();
  // Covers a path without an extension and one that ends in a lone dot.
  if (extension.size() < 2) {
    return nullptr;
  }
  // std::tolower is undefined for a negative char, hence the unsigned parameter. "Plan.XLSX" gives
  // ".xlsx".
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto found = std::find_if(import_format_table.begin(), import_format_table.end(),
                                  [&extension](const ImportFormat& format) { return owns_extension(format, extension); });
  // The pointer leads into the static table, so it stays valid and the caller must not delete it.
  return found == import_format_table.end() ? nullptr : &*found;
}

ImportResult read_import_file(const ImportFormat& format, const ImportRequest& request) {
  // Logs the failure and builds the error, but leaves the throw to the handler. The log gets the
  // printable form of the reason, the error the text as it is.
  const auto failure = [&format, &request](std::string reason) {
    TVX_LOG_INFO("Could not import '{}'", request.path.string());
    TVX_LOG_ERROR("{} import failed: {}", format.name, printable_text(reason));
    return file_user_error(reason);
  };
  // Handlers are tried from the top, so those for std::bad_alloc and std::ios_base::failure must
  // stay above std::exception, from which both derive.
  try {
    return format.read(request);
  } catch (const file_operation_cancelled&) {
    TVX_LOG_INFO("{} import cancelled", format.name);
    return {};
  } catch (const file_user_error& error) {
    TVX_LOG_INFO("Could not import '{}'", request.path.string());
    TVX_LOG_ERROR("{} import failed: {}", format.name, printable_text(error.userMessage()));
    // A bare throw keeps the exception's own type, which a newly built file_user_error would lose.
    throw;
  } catch (const std::bad_alloc&) {
    throw failure("Not enough system memory to import schedule");
  } catch (const std::ios_base::failure& error) {
    TVX_LOG_WARN("Reading the file failed: {}", error.what());
    throw failure("File read error while importing schedule");
  } catch (const std::exception& error) {
    throw failure(std::string("Could not import. ") + error.what());
  } catch (...) {
    throw failure("Could not import. Unknown error");
  }
}

// Names the file without its directory, below the reason and an empty line.
std::string import_failure_text(const fs::path& file, std::string_view reason) {
  return printable_text(reason) + "\n\nFile: " + printable_text(file.filename().string());
}

} // namespace tvx

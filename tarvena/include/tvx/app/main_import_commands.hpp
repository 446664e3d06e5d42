#pragma once

// The import commands of the main frame: MPX, Microsoft Project XML, Excel,
// CSV and XER files become new, unsaved project documents. Each asks for a
// file, runs the format's importer behind its progress display, checks the
// result and opens it; failures are logged and shown in the format's box.
// Each returns whether a document was created; the frame's handlers show
// the frame again when none was and no project is open.

#include "tvx/convert/csv/csv_import_options.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

class wxDocManager;
class wxString;
class wxWindow;

namespace tvx {
class Project;
}

namespace tvx::app {

bool import_mpxml(wxWindow* parent, wxDocManager* documents, MpxmlFormat format);
bool import_excel(wxWindow* parent, wxDocManager* documents);
bool import_csv(wxWindow* parent, wxDocManager* documents);
bool import_xer(wxWindow* parent, wxDocManager* documents);

// The importers the commands call; tests put their own in place. An empty
// member stands for the format's real importer.
struct FileImporters {
  std::function<std::unique_ptr<Project>(std::istream&, const std::string&, const FileProgress&)> mpx;
  std::function<std::unique_ptr<Project>(std::istream&, const std::string&, const FileProgress&)> msxml;
  std::function<ImportResult(const std::filesystem::path&, const FileProgress&)> excel;
  std::function<std::unique_ptr<Project>(std::istream&, std::string, const CsvImportOptions&)> csv;
  std::function<std::unique_ptr<Project>(std::istream&, const XerImportChooser&, const FileProgress&)> xer;
};
void set_file_importers(FileImporters importers);

// The questions the commands ask; empty members stand for the real dialogs.
struct ImportQuestions {
  // The file-open dialog: the chosen file, or none when cancelled.
  std::function<std::optional<std::filesystem::path>(wxWindow* parent, const wxString& title,
                                                     const wxString& wildcard)>
      chooseFile;
  // "Import CSV": the options, or none when not ended with OK.
  std::function<std::optional<CsvImportOptions>(const std::filesystem::path& path, wxWindow* parent)> csvOptions;
  // An error box (OK button, error icon).
  std::function<void(const wxString& text, const wxString& caption, wxWindow* parent)> showError;
};
void set_import_questions(ImportQuestions questions);

// The file dialog's wildcard of the MPX and Microsoft Project XML command.
const char* mpxml_import_wildcard(MpxmlFormat format);

} // namespace tvx::app

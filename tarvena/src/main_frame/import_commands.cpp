// The import commands of the main frame, and the callbacks they hand to the
// importers: progress displays, the spreadsheet mapping answer and the XER
// project chooser.

#include "tvx/app/main_import_commands.hpp"

#include "tvx/app/imported_document.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/convert/csv/csv_import.hpp"
#include "tvx/convert/xer/xer_import.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/csv_import_dlg.hpp"
#include "tvx/ui/wx/dialogs/import_xer_dlg.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"

#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ios>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

// Guards the two sets below. It is held only while a set is copied or replaced, not while an
// importer or a dialog runs, so a callback may itself replace the sets without a deadlock.
std::mutex import_seams_mutex;
FileImporters import_seam_importers;
ImportQuestions import_seam_questions;

// Returns a copy of the stored set with its gaps filled by the built-in importers. The defaults go
// only into the copy, so the stored set keeps its empty members. An import under way works on the
// copy it took, even if the stored set is replaced meanwhile.
FileImporters active_file_importers() {
  const std::lock_guard lock(import_seams_mutex);
  FileImporters importers = import_seam_importers;
  if (!importers.mpx) {
    importers.mpx = [](std::istream& stream, const std::string& name, const FileProgress& progress) {
      return tvx::import_mpx(stream, name, progress);
    };
  }
  if (!importers.msxml) {
    importers.msxml = [](std::istream& stream, const std::string& name, const FileProgress& progress) {
      return tvx::import_msxml(stream, name, progress);
    };
  }
  if (!importers.excel) {
    importers.excel = [](const fs::path& path, const FileProgress& progress) {
      return tvx::import_excel(path, progress);
    };
  }
  if (!importers.csv) {
    importers.csv = [](std::istream& stream, std::string name, const CsvImportOptions& options) {
      return tvx::import_csv(stream, std::move(name), options);
    };
  }
  if (!importers.xer) {
    importers.xer = [](std::istream& stream, const XerImportChooser& chooser, const FileProgress& progress) {
      return tvx::import_xer(stream, chooser, progress);
    };
  }
  return importers;
}

// Works like active_file_importers, for the questions put to the user. An empty optional from
// chooseFile or csvOptions means that the user cancelled, which the commands treat as an end
// without an error box.
ImportQuestions active_import_questions() {
  const std::lock_guard lock(import_seams_mutex);
  ImportQuestions questions = import_seam_questions;
  if (!questions.chooseFile) {
    questions.chooseFile = [](wxWindow* parent, const wxString& title,
                              const wxString& wildcard) -> std::optional<fs::path> {
      // wxFD_OPEN alone does not demand that the file exists. A name that cannot be opened shows
      // up later, when the import tries to read it.
      wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard, wxFD_OPEN);
      if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
      }
      return fs::path(dialog.GetPath().fn_str().data());
    };
  }
  if (!questions.csvOptions) {
    questions.csvOptions = [](const fs::path& path, wxWindow* parent) -> std::optional<CsvImportOptions> {
      ui::wx::CsvImportDlg dialog(wxString(path.native()), parent, "Import CSV", wxSize(267, 185));
      if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
      }
      return dialog.getOptions();
    };
  }
  if (!questions.showError) {
    questions.showError = [](const wxString& text, const wxString& caption, wxWindow* parent) {
      wxMessageBox(text, caption, wxOK | wxICON_ERROR, parent);
    };
  }
  return questions;
}

// The parent of the failure boxes: the program's main frame when there is
// one, else the command's parent.
wxWindow* import_box_parent(wxWindow* parent) {
  if (TarvenaApp* app = tarvena_app(); app != nullptr && app->mainFrame() != nullptr) {
    return app->mainFrame();
  }
  return parent;
}

std::string import_path_text(const fs::path& path) { return wxString(path.native()).utf8_string(); }

// The file as the importers read it; a file that cannot be opened is a read
// failure, not an empty schedule.
std::ifstream open_import_stream(const fs::path& path, std::ios_base::openmode mode) {
  // Text formats pass an empty mode, and XER passes binary, which is added to the read flag here.
  std::ifstream stream(path, std::ios_base::in | mode);
  if (!stream.is_open()) {
    throw std::ios_base::failure("Could not open '" + import_path_text(path) + "'");
  }
  return stream;
}

// Takes over the project and either returns true or throws, so callers can return its result
// directly. The document's path is worked out from the chosen file with a test against the open
// documents. The exception for a failed document reaches import_mpxml_file's own handlers, and for
// the other formats run_guarded_import.
bool open_imported(wxDocManager* documents, std::unique_ptr<Project> project, const fs::path& chosen) {
  const fs::path path = imported_document_path(chosen, open_document_test(documents));
  if (open_imported_project(documents, std::move(project), path) == nullptr) {
    throw std::runtime_error("Could not create project document");
  }
  TVX_LOG_INFO("Importing finished (success)");
  return true;
}

// What is left after the format's own handlers: the program would go on
// without a window if it reached the main loop with no project open.
void report_unexpected_import_failure(const ImportQuestions& questions, wxWindow* parent, const char* caption,
                                      const std::string& what) {
  TVX_LOG_ERROR("Could not import. {}", what);
  questions.showError(wxString::FromUTF8("Could not import. " + what), caption, import_box_parent(parent));
  TVX_LOG_INFO("Importing finished (failure)");
}

// The outer guard of the four import commands. It turns an exception that the format's code let
// through into an error box and false. The body also returns false when the user cancels, so a
// false result does not tell the caller which of the two happened.
template <typename Body>
bool run_guarded_import(const ImportQuestions& questions, wxWindow* parent, const char* caption, Body body) {
  try {
    return body();
  } catch (const std::exception& error) {
    report_unexpected_import_failure(questions, parent, caption, error.what());
  } catch (...) {
    report_unexpected_import_failure(questions, parent, caption, "Unknown error");
  }
  return false;
}

bool import_mpxml_file(wxWindow* parent, wxDocManager* documents, MpxmlFormat format, const fs::path& path,
                       const ImportQuestions& questions) {
  const FileImporters importers = active_file_importers();
  std::ifstream stream;
  try {
    stream = open_import_stream(path, std::ios_base::openmode{});
    std::unique_ptr<Project> project;
    {
      // The inner block ends the progress dialog's life before the document opens. If the importer
      // throws, unwinding destroys the dialog before a handler below shows its box, so the box
      // does not compete with an application-modal window.
      TarvenaApp* app = tarvena_app();
      wxProgressDialog progress("Import", wxEmptyString, 100, app != nullptr ? app->mainFrame() : nullptr,
                                wxPD_APP_MODAL | wxPD_AUTO_HIDE);
      const FileProgress report = [&progress](double fraction, std::string_view message) {
        // The dialog counts in whole percent up to the 100 given above: 0.426 becomes 43. The
        // clamp keeps a fraction slightly out of range, such as 1.02, from passing 102 to a dialog
        // whose maximum is 100.
        progress.Update(std::clamp(static_cast<int>(std::lround(fraction * 100)), 0, 100),
                        wxString::FromUTF8(message.data(), message.size()));
      };
      const std::string stem = path.stem().string();
      // The importers get the file name without its folder and last extension: "plan.v2.xml"
      // arrives as "plan.v2".
      project = format == MpxmlFormat::MsXml ? importers.msxml(stream, stem, report)
                                             : importers.mpx(stream, stem, report);
    }
    if (!project) {
      TVX_LOG_ERROR("Empty project after importing MPX/MSXML");
      return false;
    }
    return open_imported(documents, std::move(project), path);
  } catch (const std::bad_alloc& error) {
    TVX_LOG_ERROR("std::bad_alloc thrown while importing mpxml file ({})", error.what());
    questions.showError("Not enough system memory to import schedule", "Import error", parent);
  } catch (const std::ios_base::failure& error) {
    // This handler must come before the one for std::runtime_error, from which
    // std::ios_base::failure derives through std::system_error. In the other order a read failure
    // would be reported as a format error.
    TVX_LOG_ERROR("std::ios_base::failure thrown while importing mpxml file ({})", error.what());
    questions.showError("File read error while importing schedule", "Import error", parent);
  } catch (const file_user_error& error) {
    TVX_LOG_ERROR("file_user_error thrown while importing mpxml file: {}", error.what());
    questions.showError(wxString::FromUTF8(error.what()), "Import error", parent);
  } catch (const std::runtime_error& error) {
    TVX_LOG_ERROR("std::runtime_error thrown while importing mpxml file: {}", error.what());
    questions.showError(wxString::FromUTF8(std::string("Could not import. File format error: ") + error.what()),
                        "Import error", parent);
  }
  // Reached only from the handlers above, since the try block returns on its own paths. Exceptions
  // of other kinds, such as std::logic_error, pass on to run_guarded_import.
  TVX_LOG_INFO("Importing finished (failure)");
  return false;
}

bool import_excel_file(wxWindow* parent, wxDocManager* documents, const fs::path& path,
                       const ImportQuestions& questions) {
  const FileImporters importers = active_file_importers();
  // Declared outside the block so that the result outlives the progress window, which is gone
  // before an error box or the new document appears.
  ImportResult result;
  {
    ui::wx::ProgressDialog progress(wxEmptyString, parent);
    progress.Show();
    const FileProgress report = [&progress](double fraction, std::string_view message) {
      // The fraction goes through unscaled, unlike in the MPX and XML import, where the toolkit's
      // dialog wants whole percent.
      progress.update(fraction, message);
    };
    result = importers.excel(path, report);
    progress.Hide();
  }
  if (!result.project) {
    TVX_LOG_ERROR("Failed to import project");
    questions.showError("Could not import project.", "Excel import error", import_box_parent(parent));
    TVX_LOG_INFO("Importing finished (failure)");
    return false;
  }
  return open_imported(documents, std::move(result.project), path);
}

// The mapping dialog comes before the file is opened for the import, and cancelling it ends the
// command quietly. There are no handlers here, so a file that cannot be opened is reported by
// run_guarded_import.
bool import_csv_file(wxWindow* parent, wxDocManager* documents, const fs::path& path,
                     const ImportQuestions& questions) {
  TarvenaApp* app = tarvena_app();
  const std::optional<CsvImportOptions> options =
      questions.csvOptions(path, app != nullptr && app->mainFrame() != nullptr ? app->mainFrame() : parent);
  if (!options) {
    return false;
  }
  std::ifstream stream = open_import_stream(path, std::ios_base::openmode{});
  std::unique_ptr<Project> project = active_file_importers().csv(stream, path.stem().string(), *options);
  if (!project) {
    TVX_LOG_ERROR("Failed to import project");
    return false;
  }
  return open_imported(documents, std::move(project), path);
}

// The result checks of the XER command, in order; the first that fails
// names the failure.
const char* xer_import_check_failure(const Project* project) {
  // The null test has to come first, because the later checks look into the project. A null result
  // means that all checks passed; otherwise the text goes to the log, while the user sees one
  // general message.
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

bool import_xer_file(wxWindow* parent, wxDocManager* documents, const fs::path& path,
                     const ImportQuestions& questions) {
  std::unique_ptr<Project> project;
  try {
    // The dialog serves both as the project chooser and as the progress display. Both callbacks
    // below hold a reference to it, so it must live until the importer returns. It is destroyed at
    // the end of the try block, before the result is checked or a document opened.
    ui::wx::ImportXerDlg dialog({}, parent, ui::wx::ImportXerDlg::dialogId, "Import XER", wxDefaultPosition,
                                wxSize(267, 185));
    dialog.showProgressWindow();
    // This is the record that choose_import_file leaves out for XER.
    TVX_LOG_INFO("Importing '{}'", import_path_text(path));
    std::ifstream stream = open_import_stream(path, std::ios_base::binary);
    const bool developer_tools = get_config_or(config_keys::ui_developer_tools_enable);
    project = active_file_importers().xer(
        stream,
        [&dialog, developer_tools](const XerProjectList& projects) {
          return dialog.chooseProjects(projects, ui::wx::XerImportFlow::MainFrame, developer_tools);
        },
        [&dialog](double fraction, std::string_view text) { dialog.reportProgress(fraction, text); });
  } catch (const xer_user_error& error) {
    // Only errors meant for the user are handled here; others, including a file that could not be
    // opened, go on to run_guarded_import.
    TVX_LOG_ERROR("xer_user_error thrown while importing xer file ({})", error.what());
    questions.showError(wxString::FromUTF8(error.what()), "XER import error", import_box_parent(parent));
    TVX_LOG_INFO("Importing finished (failure)");
    return false;
  }
  if (const char* failure = xer_import_check_failure(project.get())) {
    TVX_LOG_ERROR("{}", failure);
    questions.showError("Could not import project.", "XER import error", import_box_parent(parent));
    TVX_LOG_INFO("Importing finished (failure)");
    return false;
  }
  return open_imported(documents, std::move(project), path);
}

// The file dialog and the record of the chosen file, common to all formats
// (the XER command writes the record once its dialog is up).
std::optional<fs::path> choose_import_file(const ImportQuestions& questions, wxWindow* parent, const char* title,
                                           const char* wildcard, bool log_choice) {
  std::optional<fs::path> path = questions.chooseFile(parent, title, wildcard);
  if (path && log_choice) {
    TVX_LOG_INFO("Importing '{}'", import_path_text(*path));
  }
  return path;
}

} // namespace

// Replaces the whole set, not single members. An empty member stands for the built-in importer, so
// passing a default FileImporters with empty members restores the built-in behaviour. Imports
// already running keep the copy they took.
void set_file_importers(FileImporters importers) {
  const std::lock_guard lock(import_seams_mutex);
  import_seam_importers = std::move(importers);
}

void set_import_questions(ImportQuestions questions) {
  const std::lock_guard lock(import_seams_mutex);
  import_seam_questions = std::move(questions);
}

// The part before the bar is the label shown in the dialog, and the part after it lists the
// patterns, separated by semicolons.
const char* mpxml_import_wildcard(MpxmlFormat format) {
  return format == MpxmlFormat::MsXml ? "Microsoft Project XML|*.xml" : "MPX files|*.mpx;*.txt";
}

bool import_mpxml(wxWindow* parent, wxDocManager* documents, MpxmlFormat format) {
  // Taken once for the whole command, so the file dialog and any error box come from the same set,
  // even if set_import_questions is called in between.
  const ImportQuestions questions = active_import_questions();
  return run_guarded_import(questions, parent, "Import error", [&] {
    const std::optional<fs::path> path =
        choose_import_file(questions, parent, "Import project...", mpxml_import_wildcard(format), true);
    // With no path chosen the && stops here and gives false, so the import function is never
    // called with an empty optional.
    return path && import_mpxml_file(parent, documents, format, *path, questions);
  });
}

bool import_excel(wxWindow* parent, wxDocManager* documents) {
  const ImportQuestions questions = active_import_questions();
  return run_guarded_import(questions, parent, "Excel import error", [&] {
    const std::optional<fs::path> path =
        choose_import_file(questions, parent, "Import Excel file...", "Excel Files|*.xlsx;*.xls", true);
    return path && import_excel_file(parent, documents, *path, questions);
  });
}

bool import_csv(wxWindow* parent, wxDocManager* documents) {
  const ImportQuestions questions = active_import_questions();
  return run_guarded_import(questions, parent, "CSV import error", [&] {
    const std::optional<fs::path> path =
        choose_import_file(questions, parent, "Import CSV file...", "CSV Files|*.csv;*.txt", true);
    return path && import_csv_file(parent, documents, *path, questions);
  });
}

bool import_xer(wxWindow* parent, wxDocManager* documents) {
  const ImportQuestions questions = active_import_questions();
  return run_guarded_import(questions, parent, "XER import error", [&] {
    // False leaves the log entry to import_xer_file, which writes it after its progress window is
    // up.
    const std::optional<fs::path> path =
        choose_import_file(questions, parent, "Import XER file...", "XER Files|*.xer;*.txt", false);
    return path && import_xer_file(parent, documents, *path, questions);
  });
}

// Hides the main frame during the import. It comes back only if the command returned false and no
// document is open; after a success, or with another project still open, it stays hidden. An
// exception from the command would skip the Show, which is why the import commands turn failures
// into false.
void MainTarvenaFrame::runFileImport(const std::function<bool(wxWindow*, wxDocManager*)>& command) {
  Hide();
  wxDocManager* manager = GetDocumentManager();
  if (!command(this, manager) && manager->GetDocumentsVector().empty()) {
    Show();
  }
}

void MainTarvenaFrame::onImportMpx(wxCommandEvent&) {
  // The lambda supplies the format, since runFileImport passes only the parent and the manager.
  // The Excel, CSV and XER functions already have that signature and are passed directly.
  runFileImport([](wxWindow* parent, wxDocManager* manager) { return import_mpxml(parent, manager, MpxmlFormat::Mpx); });
}
void MainTarvenaFrame::onImportMsProjectXml(wxCommandEvent&) {
  runFileImport(
      [](wxWindow* parent, wxDocManager* manager) { return import_mpxml(parent, manager, MpxmlFormat::MsXml); });
}
void MainTarvenaFrame::onImportExcel(wxCommandEvent&) { runFileImport(import_excel); }
void MainTarvenaFrame::onImportCsv(wxCommandEvent&) { runFileImport(import_csv); }
void MainTarvenaFrame::onImportXer(wxCommandEvent&) { runFileImport(import_xer); }

} // namespace tvx::app

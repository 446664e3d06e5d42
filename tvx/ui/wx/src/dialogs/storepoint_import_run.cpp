/*
 * Runs the import of storepoints from files into the project of the manager dialog. A click asks
 * for the files and takes them one after the other through loading, choosing and adding, with a
 * progress window for each file. Loading reports its result in two ways, the project and a flag
 * that says whether the user already knows the outcome, so that a cancelled or already explained
 * load brings no second message. A reported failure ends its own file and the loop goes on with
 * the next.
 */
#include "tvx/ui/wx/dialogs/storepoint_import_run.hpp"

#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/convert/import/import_formats.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/csv_import_dlg.hpp"
#include "tvx/ui/wx/dialogs/import_storepoints_dlg.hpp"
#include "tvx/ui/wx/dialogs/import_xer_dlg.hpp"
#include "tvx/ui/wx/dialogs/manage_storepoints_dlg.hpp"
#include "tvx/ui/wx/dialogs/storepoint_import_plan.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace tvx::ui::wx {
namespace {

// Loaders may report a total of zero, or fractions past the ends.
double storepoint_import_fraction(double fraction) {
  // A fraction of 0/0 is not a number and fails the comparison, so it becomes 0 as well; 1.2
  // becomes 1.
  return fraction > 0.0 ? std::min(fraction, 1.0) : 0.0;
}

std::filesystem::path storepoint_import_path(const wxString& path) {
  return std::filesystem::path(std::string(path.fn_str()));
}

// Clears a flag however the scope ends.
class StorepointImportRunning {
public:
  explicit StorepointImportRunning(bool& flag) : flag_(flag) { flag_ = true; }
  ~StorepointImportRunning() { flag_ = false; }
  // A copy would clear the flag when it is destroyed, while the run is still going on.
  StorepointImportRunning(const StorepointImportRunning&) = delete;
  StorepointImportRunning& operator=(const StorepointImportRunning&) = delete;

private:
  bool& flag_;
};

} // namespace

std::vector<wxString> choose_storepoint_import_files(wxWindow& parent) {
  wxFileDialog chooser(&parent, "Select project files", wxEmptyString, wxEmptyString, storepoint_import_wildcard,
                       wxFD_OPEN | wxFD_MULTIPLE, wxDefaultPosition, wxDefaultSize, "filedlg");
  // Cancelling gives an empty list, which onImportClick takes as nothing to do.
  if (chooser.ShowModal() != wxID_OK) {
    return {};
  }
  wxArrayString paths;
  chooser.GetPaths(paths);
  return std::vector<wxString>(paths.begin(), paths.end());
}

void ManageStorepointsDlg::showImportBox(const wxString& text, const wxString& caption, long icon) {
  wxMessageBox(text, caption, wxOK | icon, this);
}

void ManageStorepointsDlg::onImportClick(wxCommandEvent&) {
  // A load lets events run: a second click must not start another run.
  if (importing_ || !chooseImportFiles) {
    return;
  }
  // Set before the file dialog opens and cleared on each way out, including the early return and
  // an exception.
  const StorepointImportRunning running(importing_);
  const std::vector<wxString> paths = chooseImportFiles(*this);
  if (paths.empty()) {
    return;
  }
  for (const wxString& path : paths) {
    importStorepointsFrom(path);
  }
  // Once for the whole run, also when some of the files failed or were cancelled.
  refreshList();
}

// A null result has two meanings, told apart by ended: true if the user cancelled or has seen the
// error, false if the caller still has to report it. The caller must pass ended as false, since
// the project file and unknown format paths never write it. Exceptions other than file_user_error
// go through to the caller.
std::unique_ptr<Project> ManageStorepointsDlg::loadForImport(const wxString& path, ProgressDialog& progress,
                                                             bool& ended) {
  const std::filesystem::path file = storepoint_import_path(path);
  const StorepointImportLoader loader = storepoint_import_loader(file);
  if (loader.projectFile) {
    return load_tarvena_project_from_path(file, [&progress](double fraction, std::string_view text) {
      progress.update(storepoint_import_fraction(fraction), text);
    });
  }
  if (loader.format == nullptr) {
    return nullptr;
  }
  ImportRequest request;
  request.path = file;
  request.progress = [&progress](double fraction, std::string_view text) {
    progress.update(storepoint_import_fraction(fraction), text);
  };
  // The captured references stay valid because the request is used only within this call. An empty
  // result stands for a cancelled dialog.
  request.csvOptions = [this, &path](const std::filesystem::path&) -> std::optional<CsvImportOptions> {
    CsvImportDlg dialog(path, this, "Import CSV", wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return dialog.getOptions();
  };
  // XER reports to its own dialog, which also asks about the file's projects.
  std::unique_ptr<ImportXerDlg> xer;
  // The pointer stays null for other kinds. It is declared outside this block so that the dialog
  // lives through the read below.
  if (loader.format->kind == ImportKind::Xer) {
    xer = std::make_unique<ImportXerDlg>(std::vector<wxString>{}, this, ImportXerDlg::dialogId, "Import XER",
                                         wxDefaultPosition, wxSize(267, 185));
    xer->showProgressWindow();
    ask_in_xer_dialog(request, *xer, XerImportFlow::Storepoint);
  }
  try {
    ImportResult result = read_import_file(*loader.format, request);
    // No project: the user cancelled a question.
    ended = result.project == nullptr;
    // The project is a member of a local object, which a return does not move by itself, and a
    // unique_ptr cannot be copied.
    return std::move(result.project);
  } catch (const file_user_error& error) {
    // The XER dialog and the progress window go away before the message appears. For other formats
    // xer is null and the reset does nothing.
    xer.reset();
    progress.Hide();
    showImportBox(wxString::FromUTF8(import_failure_text(file, error.userMessage())),
                  wxString::FromUTF8(std::string(loader.format->errorCaption)), wxICON_ERROR);
    TVX_LOG_INFO("Importing finished (failure)");
    ended = true;
    return nullptr;
  }
}

// Loading can fail in three ways: a deserialization_user_error, whose text is shown as it stands,
// another std::exception, shown with a general introduction, and a null project, which gets a
// message only when ended is false.
void ManageStorepointsDlg::importStorepointsFrom(const wxString& path) {
  // Declared before the disabler, so it is destroyed after it: the other windows are enabled again
  // before the progress window goes.
  ProgressDialog progress(wxEmptyString, this);
  progress.Show();
  // Nothing of the manager (nor the rest of the program) may run inside a
  // loader's callbacks; dialogs opened during the load stay usable.
  const wxWindowDisabler disabler(&progress);
  TVX_LOG_INFO("Importing '{}'", path.utf8_string());
  // Shared by the two try blocks below, one around the load and one around choosing and adding.
  const auto unknown = [this](const std::exception& error) {
    TVX_LOG_ERROR("Unknown error deserializing project: {}", error.what());
    showImportBox(wxString::FromUTF8(
                      fmt::format("Encountered an error trying to load project.\n\nError Details: {}", error.what())),
                  "Could not open project", wxICON_WARNING);
  };
  std::unique_ptr<Project> loaded;
  try {
    bool ended = false;
    loaded = loadForImport(path, progress, ended);
    if (ended) {
      return;
    }
  } catch (const deserialization_user_error& error) {
    TVX_LOG_ERROR("User visible error deserializing project: {}", error.what());
    showImportBox(wxString::FromUTF8(error.what()), "Could not open project", wxICON_WARNING);
    return;
  } catch (const std::exception& error) {
    unknown(error);
    return;
  }
  progress.update(1.0, "");
  if (loaded == nullptr) {
    TVX_LOG_ERROR("Could not load project for import storepoints.");
    showImportBox("The file could not be opened for importing", "Import Error", wxICON_ERROR);
    return;
  }
  // Out of the way before the selection dialog may open.
  progress.Hide();
  // Whatever fails from here ends this file only.
  try {
    std::vector<const Storepoint*> chosen;
    // A single storepoint is taken without a question. With none, chosen stays empty and nothing
    // is added.
    if (loaded->storepoints().size() == 1) {
      chosen.push_back(loaded->storepoints().front().get());
    } else if (loaded->storepoints().size() > 1) {
      ImportStorepointsDlg dialog(loaded.get(), layout_, path, this, "Import Storepoints", wxSize(267, 185));
      if (dialog.ShowModal() != wxID_OK) {
        return;
      }
      // These pointers lead into the loaded project, which therefore has to live until the
      // storepoints are moved out of it. The dialog, which was given the same project, is gone by
      // then.
      chosen = dialog.selectedStorepoints();
    }
    add_imported_storepoints(*project_, *loaded, chosen);
  } catch (const std::exception& error) {
    unknown(error);
  }
}

} // namespace tvx::ui::wx

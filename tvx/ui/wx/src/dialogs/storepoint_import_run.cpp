#include "tvx/ui/wx/dialogs/storepoint_import_run.hpp"

#include "tvx/convert/csv/csv_import.hpp"
#include "tvx/convert/excel/excel_import.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/convert/xer/xer_user_error.hpp"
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
#include <fstream>

namespace tvx::ui::wx {
namespace {

// Loaders may report a total of zero, or fractions past the ends.
double storepoint_import_fraction(double fraction) {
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
  StorepointImportRunning(const StorepointImportRunning&) = delete;
  StorepointImportRunning& operator=(const StorepointImportRunning&) = delete;

private:
  bool& flag_;
};

} // namespace

std::vector<wxString> choose_storepoint_import_files(wxWindow& parent) {
  wxFileDialog chooser(&parent, "Select project files", wxEmptyString, wxEmptyString, storepoint_import_wildcard,
                       wxFD_OPEN | wxFD_MULTIPLE, wxDefaultPosition, wxDefaultSize, "filedlg");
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
  const StorepointImportRunning running(importing_);
  const std::vector<wxString> paths = chooseImportFiles(*this);
  if (paths.empty()) {
    return;
  }
  for (const wxString& path : paths) {
    importStorepointsFrom(path);
  }
  refreshList();
}

std::unique_ptr<Project> ManageStorepointsDlg::loadForImport(const wxString& path, ProgressDialog& progress,
                                                             bool& ended) {
  const std::filesystem::path file = storepoint_import_path(path);
  const std::string stem = file.stem().string();
  const std::string shownPath = path.utf8_string();
  const auto failed = [this, &ended, &shownPath](const char* logged, const char* caption) {
    TVX_LOG_ERROR("{}", logged);
    showImportBox(wxString::FromUTF8(fmt::format("Could not import project {}", shownPath)), caption, wxICON_ERROR);
    TVX_LOG_INFO("Importing finished (failure)");
    ended = true;
    return std::unique_ptr<Project>();
  };
  const FileProgress mpxmlProgress = [&progress](double fraction, std::string_view text) {
    progress.update(storepoint_import_fraction(fraction), text);
  };
  switch (storepoint_import_format(file)) {
  case StorepointImportFormat::Tarvena:
    return load_tarvena_project_from_path(file, [&progress](double fraction, std::string_view text) {
      progress.update(storepoint_import_fraction(fraction), text);
    });
  case StorepointImportFormat::Mpx: {
    std::ifstream stream(file);
    return import_mpx(stream, stem, mpxmlProgress);
  }
  case StorepointImportFormat::MsXml: {
    std::ifstream stream(file);
    return import_msxml(stream, stem, mpxmlProgress);
  }
  case StorepointImportFormat::Excel: {
    ImportResult result = import_excel(file, mpxmlProgress);
    if (result.project == nullptr) {
      progress.Hide();
      return failed("Failed to import project", "Excel import error");
    }
    return std::move(result.project);
  }
  case StorepointImportFormat::Csv: {
    CsvImportDlg dialog(path, this, "Import CSV", wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      ended = true;
      return nullptr;
    }
    std::ifstream stream(file);
    return import_csv(stream, stem, dialog.getOptions());
  }
  case StorepointImportFormat::Xer: {
    std::ifstream stream(file, std::ios::binary);
    std::unique_ptr<Project> project = import_xer_through_dialog(stream, this, XerImportFlow::Storepoint);
    if (project == nullptr) {
      return failed("Failed to import project", "XER import error");
    }
    if (project->layouts().empty()) {
      return failed("Failed to import project because no layouts were created", "XER import error");
    }
    if (project->storepoints().empty()) {
      return failed("Failed to import project because no storepoint were imported", "XER import error");
    }
    return project;
  }
  case StorepointImportFormat::None:
    break;
  }
  return nullptr;
}

void ManageStorepointsDlg::importStorepointsFrom(const wxString& path) {
  ProgressDialog progress(wxEmptyString, this);
  progress.Show();
  // Nothing of the manager (nor the rest of the program) may run inside a
  // loader's callbacks; dialogs opened during the load stay usable.
  const wxWindowDisabler disabler(&progress);
  TVX_LOG_INFO("Importing '{}'", path.utf8_string());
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
  } catch (const xer_user_error& error) {
    TVX_LOG_ERROR("xer_user_error thrown while importing xer file ({})", error.what());
    showImportBox(wxString::FromUTF8(error.what()), "XER import error", wxICON_ERROR);
    TVX_LOG_INFO("Importing finished (failure)");
    return;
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
  progress.Hide();
  // Whatever fails from here ends this file only.
  try {
    std::vector<const Storepoint*> chosen;
    if (loaded->storepoints().size() == 1) {
      chosen.push_back(loaded->storepoints().front().get());
    } else if (loaded->storepoints().size() > 1) {
      ImportStorepointsDlg dialog(loaded.get(), layout_, path, this, "Import Storepoints", wxSize(267, 185));
      if (dialog.ShowModal() != wxID_OK) {
        return;
      }
      chosen = dialog.selectedStorepoints();
    }
    add_imported_storepoints(*project_, *loaded, chosen);
  } catch (const std::exception& error) {
    unknown(error);
  }
}

} // namespace tvx::ui::wx

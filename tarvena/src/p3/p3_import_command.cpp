#include "tvx/app/p3/p3_import_command.hpp"

#include "tvx/app/imported_document.hpp"
#include "tvx/app/p3/p3_import_progress_dialog.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/p3_import_dialog.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <wx/docview.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <future>
#include <mutex>

namespace tvx::app {
namespace {

std::mutex p3_command_mutex;
P3OptionsSource p3_options_source;
P3Importers p3_importers;

// The import dialog: which projects of which folder, and how.
std::optional<P3ImportChoices> p3_choices_from_dialog(wxWindow* parent, P3FormatBranding branding, bool available) {
  ui::wx::p3ImportDialog dialog(parent, branding, available, "Primavera 3 Import", wxSize(267, 185));
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  P3ImportChoices choices;
  choices.options = dialog.getOptions();
  choices.projects = dialog.getSelectedProjects();
  choices.projectFolder = std::filesystem::path(dialog.getProjectsPath().utf8_string());
  choices.useLocalEngine = dialog.useLocalBtrieve();
  choices.bulk = dialog.isBulkImport();
  choices.outputFolder = std::filesystem::path(dialog.getSavePath().utf8_string());
  return choices;
}

P3OptionsSource p3_current_options_source() {
  const std::lock_guard lock(p3_command_mutex);
  return p3_options_source ? p3_options_source : P3OptionsSource(p3_choices_from_dialog);
}

P3Importers p3_current_importers() {
  const std::lock_guard lock(p3_command_mutex);
  P3Importers importers = default_p3_importers();
  if (p3_importers.local) {
    importers.local = p3_importers.local;
  }
  if (p3_importers.server) {
    importers.server = p3_importers.server;
  }
  return importers;
}

void p3_open_outcome(wxWindow* parent, wxDocManager* manager, P3ImportOutcome& outcome) {
  const std::filesystem::path path = free_document_path(std::get<1>(outcome), open_document_test(manager));
  if (open_imported_project(manager, std::move(std::get<0>(outcome)), path) == nullptr) {
    TVX_LOG_ERROR("Could not create document while importing P3 format.");
    wxMessageBox("Could not create project document", "Import error", wxOK | wxICON_ERROR, parent);
  }
}

} // namespace

void set_p3_options_source(P3OptionsSource source) {
  const std::lock_guard lock(p3_command_mutex);
  p3_options_source = std::move(source);
}

void set_p3_importers(P3Importers importers) {
  const std::lock_guard lock(p3_command_mutex);
  p3_importers = std::move(importers);
}

std::vector<std::string> p3_projects_in_folder(const std::filesystem::path& folder) {
  std::vector<std::string> projects;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() > 6 && boost::algorithm::iends_with(name, "DIR.P3")) {
      projects.push_back(name.substr(0, name.size() - 6));
    }
  }
  std::sort(projects.begin(), projects.end());
  return projects;
}

bool import_p3_format(wxWindow* parent, wxDocManager* manager, P3FormatBranding branding) {
  const bool available = get_config_or(config_keys::btrieve_available);
  std::optional<P3ImportChoices> choices = p3_current_options_source()(parent, branding, available);
  if (!choices) {
    return false;
  }
  choices->useLocalEngine = choices->useLocalEngine && available;

  P3ImportProgressDialog dialog(parent, choices->projects);
  P3ImportProgressDialog* const target = &dialog;
  P3ImportReporter reporter;
  reporter.progress = [target](const std::string& project, double percent, const std::string& text) {
    P3ImportProgressDialog::post(target, [project, percent, text](P3ImportProgressDialog* shown) {
      shown->setProgress(project, percent, text);
    });
  };
  reporter.succeeded = [target](const std::string& project) {
    P3ImportProgressDialog::post(target, [project](P3ImportProgressDialog* shown) { shown->setSucceeded(project); });
  };
  reporter.failed = [target](const std::string& project, const std::string& message) {
    P3ImportProgressDialog::post(
        target, [project, message](P3ImportProgressDialog* shown) { shown->setFailed(project, message); });
  };
  reporter.finished = [target] {
    P3ImportProgressDialog::post(target, [](P3ImportProgressDialog* shown) { shown->setFinished(); });
  };
  auto task = std::async(std::launch::async, [choices = *choices, reporter, importers = p3_current_importers()] {
    return run_p3_import_task(choices, reporter, importers);
  });
  dialog.CentreOnParent();
  dialog.ShowModal();
  std::vector<P3ImportOutcome> outcomes = task.get();
  if (!choices->bulk) {
    for (P3ImportOutcome& outcome : outcomes) {
      p3_open_outcome(parent, manager, outcome);
    }
  }
  return manager->GetDocumentsVector().size() > 0;
}

} // namespace tvx::app

// The import commands of the main frame: the toolkit's dialogs and progress
// displays behind the road of the import table, and the frame's handlers.

#include "tvx/app/main_import_commands.hpp"

#include "tvx/app/imported_document.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/csv_import_dlg.hpp"
#include "tvx/ui/wx/dialogs/import_xer_dlg.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"

#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <array>
#include <utility>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

// The program's main frame when there is one, else the command's parent:
// the parent of the boxes and of the CSV dialog.
wxWindow* import_box_parent(wxWindow* parent) {
  if (TarvenaApp* app = tarvena_app(); app != nullptr && app->mainFrame() != nullptr) {
    return app->mainFrame();
  }
  return parent;
}

// The XER import dialog: the gauge and status line while the file is read,
// and the question about the file's projects.
class XerImportDisplay final : public ImportProgressDisplay {
public:
  // The dialog is put on screen at once, so progress can be reported as soon as the display
  // exists.
  explicit XerImportDisplay(wxWindow* parent)
      : dialog_({}, parent, ui::wx::ImportXerDlg::dialogId, "Import XER", wxDefaultPosition, wxSize(267, 185)),
        developer_tools_(get_config_or(config_keys::ui_developer_tools_enable)) {
    dialog_.showProgressWindow();
  }
  void report(double fraction, std::string_view text) override { dialog_.reportProgress(fraction, text); }
  // Asks in the same dialog that showed the progress, so the question follows the reading without
  // a second window.
  XerImportChoice chooseProjects(const XerProjectList& projects) override {
    return dialog_.chooseProjects(projects, ui::wx::XerImportFlow::MainFrame, developer_tools_);
  }

private:
  ui::wx::ImportXerDlg dialog_;
  // Read once when the display is made; a change of the setting during an import has no effect on
  // it.
  bool developer_tools_;
};

// The program's progress window, for the formats that ask nothing while
// they read.
class ProgressWindowDisplay final : public ImportProgressDisplay {
public:
  // Shown for the lifetime of the display: the constructor opens the window and the destructor
  // hides it, so whoever holds the display decides when it goes.
  explicit ProgressWindowDisplay(wxWindow* parent) : dialog_(wxEmptyString, parent) { dialog_.Show(); }
  ~ProgressWindowDisplay() override { dialog_.Hide(); }
  void report(double fraction, std::string_view text) override { dialog_.update(fraction, text); }
  // Answers with default options at once and never blocks, since this window has no way to ask.
  XerImportChoice chooseProjects(const XerProjectList&) override { return XerImportOptions{}; }

private:
  ui::wx::ProgressDialog dialog_;
};

// Turns the chosen source file into a document path, testing candidates against the documents
// already open, and then hands the project over. False means that no document came of it; the
// project has been given away in either case.
bool open_imported(wxDocManager* documents, std::unique_ptr<Project> project, const fs::path& chosen) {
  const fs::path path = imported_document_path(chosen, open_document_test(documents));
  return open_imported_project(documents, std::move(project), path) != nullptr;
}

// The menu ids of the main frame's file imports.
struct MainFrameImport {
  int id;
  ImportKind kind;
};
// onImportFile searches this table by menu id. A new file import needs a row here as well as an
// entry in the frame's event table, or its command does nothing.
constexpr std::array<MainFrameImport, 5> main_frame_imports{{
    {cmd::MainImportMpx, ImportKind::Mpx},
    {cmd::MainImportMsProjectXml, ImportKind::MicrosoftProjectXml},
    {cmd::MainImportExcel, ImportKind::Excel},
    {cmd::MainImportCsv, ImportKind::Csv},
    {cmd::MainImportXer, ImportKind::Xer},
}};

} // namespace

// Builds the set of callbacks through which run_import talks to the user. The lambdas keep plain
// pointers to the window and the document manager, so the prompts must not be used after either is
// gone.
ImportPrompts toolkit_import_prompts(wxWindow& parent, wxDocManager* documents) {
  wxWindow* const window = &parent;
  ImportPrompts prompts;
  prompts.chooseFile = [window](const ImportFileRequest& request) -> std::optional<fs::path> {
    wxFileDialog dialog(window, wxString::FromUTF8(request.title), wxEmptyString, wxEmptyString,
                        wxString::FromUTF8(request.wildcard), wxFD_OPEN);
    // Cancelling gives an empty optional, which is distinct from a chosen path.
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return fs::path(dialog.GetPath().fn_str().data());
  };
  prompts.csvOptions = [window](const fs::path& path) -> std::optional<CsvImportOptions> {
    // The box parent is looked up when the dialog opens, not when the prompts are built, because
    // the prompts are made inside the main frame's own constructor.
    ui::wx::CsvImportDlg dialog(wxString(path.native()), import_box_parent(window), "Import CSV", wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return dialog.getOptions();
  };
  prompts.progressDisplay = [window](const ImportFormat& format) -> std::unique_ptr<ImportProgressDisplay> {
    // XER is the one format here whose display must be able to ask about projects; the others
    // share the plain progress window.
    if (format.kind == ImportKind::Xer) {
      return std::make_unique<XerImportDisplay>(window);
    }
    return std::make_unique<ProgressWindowDisplay>(window);
  };
  prompts.error = [window](std::string_view caption, std::string_view text) {
    // The lengths are passed along because a string_view need not end in a null character.
    wxMessageBox(wxString::FromUTF8(text.data(), text.size()), wxString::FromUTF8(caption.data(), caption.size()),
                 wxOK | wxICON_ERROR, import_box_parent(window));
  };
  prompts.open = [documents](std::unique_ptr<Project> project, const fs::path& chosen) {
    return open_imported(documents, std::move(project), chosen);
  };
  return prompts;
}

// Hides the start page while the import runs and reports whether a document was opened. On success
// the frame stays hidden behind the new project.
bool MainTarvenaFrame::importFile(ImportKind kind, const std::optional<fs::path>& chosen) {
  Hide();
  const bool opened = run_import(import_format(kind), import_prompts_, chosen);
  wxDocManager* manager = GetDocumentManager();
  // After a failed or cancelled import the page returns only if no document is open, since
  // otherwise the user still has a project window. A missing manager counts as no documents.
  if (!opened && (manager == nullptr || manager->GetDocumentsVector().empty())) {
    Show();
  }
  return opened;
}

// One handler serves the whole table: the event's id selects the format. An id without a row falls
// through the loop and nothing happens.
void MainTarvenaFrame::onImportFile(wxCommandEvent& event) {
  for (const MainFrameImport& import : main_frame_imports) {
    if (import.id == event.GetId()) {
      importFile(import.kind);
      return;
    }
  }
}

} // namespace tvx::app

// File > Project Info, Page Setup and Page Layout of a project frame.

#include "tvx/app/project_view.hpp"

#include "tvx/app/project_frame.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/cmndata.h>
#include <wx/printdlg.h>

namespace tvx::app {

// Needs an active layout with a storepoint, a project and a dialog. The accepted values are
// written straight into the project and storepoint rather than through a submitted command, so the
// change is reported with changedWithoutUndo. An empty answer from the dialog leaves everything as
// it was.
void ProjectView::onFileProjectInfo(wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Project Info");
  Layout* layout = activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  Project* shown = project();
  if (storepoint != nullptr && shown != nullptr && dialogs_.projectInfo) {
    if (std::optional<ProjectInfoValues> values = dialogs_.projectInfo(frame_, *shown, *layout)) {
      // An untouched start picker keeps the start's time of day.
      ui::wx::apply_project_info(*shown, *storepoint, *values);
      changedWithoutUndo(view_update::refresh, "changing project info");
      OnChangeFilename();
    }
  }
  TVX_LOG_INFO("Leaving File > Project Info");
}

// Works on the print and page setup data held by the application object, not on the project or its
// layout, so no project change is reported.
void ProjectView::onFilePageSetup(wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Page Setup");
  TarvenaApp* app = tarvena_app();
  if (app != nullptr && app->printData() != nullptr && app->pageSetupData() != nullptr) {
    // Copies the current print settings into the setup data first, so that the dialog opens with
    // them instead of whatever the setup data last held.
    app->pageSetupData()->SetPrintData(*app->printData());
    wxPageSetupDialog dialog(frame_, app->pageSetupData());
    dialog.ShowModal();
    *app->printData() = dialog.GetPageSetupDialogData().GetPrintData();
    *app->pageSetupData() = dialog.GetPageSetupDialogData();
  }
  TVX_LOG_INFO("Leaving File > Page Setup");
}

void ProjectView::onFilePageLayout(wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Page Layout");
  if (Layout* layout = activeLayout(); layout != nullptr && dialogs_.pageLayout) {
    // The dialog edits a copy, so cancelling leaves the layout untouched. On acceptance the copy
    // is moved into the layout and, as no command is submitted, reported as a change without undo.
    PageSettings edited = layout->pageSettings();
    if (dialogs_.pageLayout(frame_, *layout, edited)) {
      layout->setPageSettings(std::move(edited));
      changedWithoutUndo({}, "page layout");
    } else {
      TVX_LOG_INFO("User cancelled page layout changes");
    }
  }
  TVX_LOG_INFO("Leaving File > Page Layout");
}

} // namespace tvx::app

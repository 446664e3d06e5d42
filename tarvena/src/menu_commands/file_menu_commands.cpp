// The File menu's commands: Close, Project Info, Page Setup and Page Layout.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/cmndata.h>
#include <wx/printdlg.h>

namespace tvx::app {

void file_close(CommandContext& context, wxCommandEvent&) { context.closeFromFileMenu(); }

void file_project_info(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Project Info");
  Layout* layout = context.activeLayout();
  // A missing layout gives a null storepoint, so the test below covers both.
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  Project* shown = context.project();
  // The dialog is a hook of the context and is tested before it is called. With no hook the
  // command only writes its log lines.
  if (storepoint != nullptr && shown != nullptr && context.dialogs().projectInfo) {
    if (std::optional<ProjectInfoValues> values =
            context.dialogs().projectInfo(context.dialogParent(), *shown, *layout)) {
      // An untouched start picker keeps the start's time of day.
      ui::wx::apply_project_info(*shown, *storepoint, *values);
      // The values go straight into the project and storepoint rather than through a command, so
      // the views and the title have to be told of the change here.
      context.changedWithoutUndo(view_update::refresh, "changing project info");
      context.refreshTitle();
    }
  }
  TVX_LOG_INFO("Leaving File > Project Info");
}

void file_page_setup(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Page Setup");
  TarvenaApp* app = tarvena_app();
  if (app != nullptr && app->printData() != nullptr && app->pageSetupData() != nullptr) {
    // The application's print data goes into the setup data first, so the dialog opens with the
    // same settings that File > Print starts from. The dialog works on its own data, so both
    // objects are copied back from it afterwards.
    app->pageSetupData()->SetPrintData(*app->printData());
    wxPageSetupDialog dialog(context.dialogParent(), app->pageSetupData());
    dialog.ShowModal();
    *app->printData() = dialog.GetPageSetupDialogData().GetPrintData();
    *app->pageSetupData() = dialog.GetPageSetupDialogData();
  }
  TVX_LOG_INFO("Leaving File > Page Setup");
}

void file_page_layout(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering File > Page Layout");
  if (Layout* layout = context.activeLayout(); layout != nullptr && context.dialogs().pageLayout) {
    // The dialog edits a copy. The layout is written only when the dialog returns true, so a
    // cancel has nothing to roll back.
    PageSettings edited = layout->pageSettings();
    if (context.dialogs().pageLayout(context.dialogParent(), *layout, edited)) {
      layout->setPageSettings(std::move(edited));
      context.changedWithoutUndo({}, "page layout");
    } else {
      TVX_LOG_INFO("User cancelled page layout changes");
    }
  }
  TVX_LOG_INFO("Leaving File > Page Layout");
}

} // namespace tvx::app

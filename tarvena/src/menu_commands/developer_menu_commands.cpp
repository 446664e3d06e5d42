// The developer menu's project commands.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/main_frame_of.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/chart/activity_graph_dot.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/file_extension.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/expression_tool.hpp"

#include <wx/filehistory.h>

#include <filesystem>

namespace tvx::app {
namespace {

// Set while a command goes on to the main frame, which offers its commands
// to the current view first: the forwarded one passes the view by.
bool forwarding_to_main_frame = false;

} // namespace

// The developer commands the main frame serves, whichever frame they come
// from.
void dev_forward_to_main_frame(CommandContext& context, wxCommandEvent& event) {
  // This handler can be entered twice for one command. The first pass finds the flag false and
  // sends a copy to the main frame; if that frame offers the copy to the view, the second pass
  // finds the flag true and skips, which lets the search go on to the main frame's own handler.
  // Without the flag the two would call each other endlessly.
  if (forwarding_to_main_frame) {
    event.Skip();
    return;
  }
  if (MainTarvenaFrame* main = main_frame_of(context)) {
    forwarding_to_main_frame = true;
    wxCommandEvent forwarded(event);
    forwarded.SetEventObject(main);
    // ProcessEvent returns only after the event has been handled, so the flag covers the whole of
    // the forwarded call and no later command.
    main->GetEventHandler()->ProcessEvent(forwarded);
    forwarding_to_main_frame = false;
  }
}

void dev_auto_save(CommandContext&, wxCommandEvent&) {
  if (TarvenaApp* app = tarvena_app()) {
    app->autoSaveEnabled = !app->autoSaveEnabled;
    TVX_LOG_INFO("Auto-save {}", app->autoSaveEnabled ? "enabled" : "disabled");
  }
}

void dev_clear_file_history(CommandContext& context, wxCommandEvent&) {
  ProjectDocument* document = context.document();
  wxDocManager* manager = document != nullptr ? document->GetDocumentManager() : nullptr;
  wxFileHistory* history = manager != nullptr ? manager->GetFileHistory() : nullptr;
  if (history == nullptr) {
    return;
  }
  // Taking the last entry each time means no other entry changes its index: three files go as 2,
  // 1, 0. The loop test also keeps the unsigned count from wrapping below zero.
  while (history->GetCount() > 0) {
    history->RemoveFileFromHistory(history->GetCount() - 1);
  }
  TVX_LOG_INFO("File history cleared");
}

// Its check state is what other code reads.
void dev_highlight_imported_differences(CommandContext&, wxCommandEvent&) {}

void dev_toggle_fps_display(CommandContext& context, wxCommandEvent&) {
  context.state().frame_statistics_shown = !context.state().frame_statistics_shown;
  // Without an active chart the flag still changes; there is just nothing to repaint. The false
  // argument repaints without erasing the background first.
  if (LayoutViewWindow* window = context.activeChart()) {
    window->Refresh(false);
  }
}

void dev_expression_tool(CommandContext& context, wxCommandEvent&) {
  LayoutViewWindow* window = context.activeChart();
  // The tool opens even without a chart, then with a null layout. It lives on the stack, and
  // ShowModal holds this function until the dialog is closed.
  ui::wx::ExpressionTool tool(context.project(), window != nullptr ? window->layout() : nullptr, context.dialogParent(),
                              ui::wx::ExpressionTool::dialogId, wxGetTranslation("Expression Tool"), wxDefaultPosition,
                              wxSize(267, 185), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  tool.Fit();
  // Centring comes after Fit because Fit may change the size that the centre is worked out from.
  tool.Centre(wxBOTH);
  tool.ShowModal();
}

void dev_export_dot(CommandContext& context, wxCommandEvent&) {
  LayoutViewWindow* window = context.activeChart();
  // The graph is written from the active chart's storepoint, so without a chart or layout no
  // dialog is shown.
  const Storepoint* storepoint = window != nullptr && window->layout() != nullptr ? window->layout()->getStorepoint()
                                                                                  : nullptr;
  if (storepoint == nullptr) {
    return;
  }
  std::filesystem::path proposed(context.document() != nullptr ? context.document()->GetFilename().utf8_string() : "");
  // A document at plans/site.abc proposes the folder plans and the name site.gv. With no document
  // the path is empty and the proposed name is just .gv.
  proposed.replace_extension(".gv");
  ExportFileRequest request;
  request.title = "Export DOT File...";
  request.folder = proposed.parent_path();
  request.fileName = proposed.filename().string();
  request.wildcard = "DOT files (*.gv;*.dot)|*.gv;*.dot";
  // When no file chooser is installed the result is the same as a cancelled dialog: nothing is
  // written.
  const std::optional<std::filesystem::path> answer =
      document_dialogs().exports.chooseFile ? document_dialogs().exports.chooseFile(request) : std::nullopt;
  if (!answer) {
    return;
  }
  const std::filesystem::path chosen = ensure_file_extension(*answer, ".gv");
  write_activity_graph_dot(*storepoint, chosen);
}

} // namespace tvx::app

#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/menu/command_table.hpp"
#include "tvx/app/view/edit_text_entry.hpp"

#include <wx/cmdproc.h>

namespace tvx::app {

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectView, wxView)
  // Every command whose row names a handler; the rest go on to the frame.
  EVT_MENU_RANGE(1, 5999, ProjectView::onCommand)
wxEND_EVENT_TABLE()
// clang-format on

void ProjectView::onCommand(wxCommandEvent& event) {
  // Every key and menu of the frame passes here: a focused text field of a
  // pane or dialog keeps its own editing keys.
  if (edit_in_focused_text_entry(event.GetId())) {
    return;
  }
  const Command* command = find_command(event.GetId());
  if (command == nullptr || command->handler == nullptr) {
    event.Skip();
    return;
  }
  command->handler(*context_, event);
}

// The document manager closes the document; a refusal (the save question
// cancelled) may come before the view is asked, so both flags go back here.
void ProjectView::closeFromFileMenu() {
  wxDocManager* manager = GetDocumentManager();
  wxDocument* document = GetDocument();
  if (manager == nullptr || document == nullptr) {
    return;
  }
  closed_by_file_close_ = true;
  if (!manager->CloseDocument(document, false)) {
    closed_by_file_close_ = false;
    closing_ = false;
  }
}

} // namespace tvx::app

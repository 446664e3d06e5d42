#include "tvx/app/chart/chart_command_submission.hpp"

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/cmdproc.h>

namespace tvx::app {

CommandHost* chart_command_host(ProjectView* view) { return dynamic_cast<CommandHost*>(view); }

bool submit_chart_command(ProjectView* view, std::unique_ptr<wxCommand> command) {
  wxDocument* document = view != nullptr ? view->GetDocument() : nullptr;
  wxCommandProcessor* processor = document != nullptr ? document->GetCommandProcessor() : nullptr;
  if (processor == nullptr || command == nullptr) {
    TVX_LOG_WARN("Dropped a chart command: the view has no command processor");
    return false;
  }
  return processor->Submit(command.release());
}

} // namespace tvx::app

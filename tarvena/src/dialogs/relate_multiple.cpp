#include "tvx/app/dialogs/relate_multiple.hpp"

#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/multi_relate_candidates.hpp"

#include <wx/cmdproc.h>

namespace tvx::app {

bool relate_multiple(CommandContext& view, wxWindow* parent, const Activity& activity, bool addSuccessors,
                     RelationshipType wanted) {
  Project* project = view.project();
  LayoutViewWindow* window = view.activeChart();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (project == nullptr || storepoint == nullptr || view.document() == nullptr || !view.dialogs().multiRelate) {
    TVX_LOG_WARN("Relate multiple is not available");
    return false;
  }
  const std::optional<ui::wx::MultiRelateChoice> choice =
      view.dialogs().multiRelate(parent != nullptr ? parent : view.dialogParent(), *project, *layout, activity,
                                 addSuccessors, wanted);
  if (!choice) {
    return false;
  }
  // The activity may have gone while the dialog was open.
  const Activity* held = storepoint->findActivity(activity.getUuid());
  if (held == nullptr) {
    TVX_LOG_WARN("Relate multiple: the activity is gone");
    return false;
  }
  const std::vector<Relationship> relationships =
      ui::wx::multi_relate_relationships(*choice, *storepoint, *held, addSuccessors);
  if (relationships.empty()) {
    TVX_LOG_INFO("Relate multiple: no relationship to create");
    return false;
  }
  return view.submit(std::make_unique<RelationshipCreateCommand>(relationships, &view, true));
}

} // namespace tvx::app

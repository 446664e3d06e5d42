// The commands of the charts' relationship menu: Edit Relationships,
// Delete Relationship and Lag To.

#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/chart/layout_view_window.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/create_related_activity_command.hpp"
#include "tvx/app/commands/relationship_delete_command.hpp"
#include "tvx/app/commands/relationship_manip_command.hpp"
#include "tvx/app/view/edit_relationships_source.hpp"
#include "tvx/app/view/relationship_lag_to.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/activity_id_generation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/ui/wx/dialogs/find_calendar.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace tvx::app {
namespace {

// Edits, deletes and re-lags the relationships selected in a chart. The handlers read the
// selection from the context's state and send their changes out as commands through
// context.submit. The edit dialog is reached through a callable kept in a function-local static,
// so set_edit_relationships_source has to run before edit_relationships can do more than log a
// warning. Lag To turns a picked date into a lag, then puts the relationship as stored back into
// the selection.
EditRelationshipsSource& edit_relationships_source() {
  static EditRelationshipsSource source;
  return source;
}

} // namespace

void delete_relationship(CommandContext& context, wxCommandEvent&) {
  if (context.state().selected_relationships.empty()) {
    return;
  }
  context.submit(std::make_unique<RelationshipDeleteCommand>(context.state().selected_relationships, &context));
  // Emptied after the command has been given the list, so that a later menu command does not act
  // on relationships this one was told to delete.
  context.state().selected_relationships.clear();
}

void set_edit_relationships_source(EditRelationshipsSource source) {
  edit_relationships_source() = std::move(source);
}

void edit_relationships(CommandContext& context, wxCommandEvent&) {
  // Works on a copy, so replacing the source while the dialog is open does not disturb this call.
  const EditRelationshipsSource source = edit_relationships_source();
  LayoutViewWindow* window = context.activeChart();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  if (!source || layout == nullptr || context.project() == nullptr) {
    TVX_LOG_WARN("Edit Relationships is not available ({} selected)", context.state().selected_relationships.size());
    return;
  }
  const std::optional<EditRelationshipsAnswer> answer = source(context.dialogParent(), *context.project(), *layout, context.state().selected_relationships);
  // Nothing edited gives no command: no undo entry and no reschedule.
  if (!answer || (answer->replacements.empty() && answer->deletions.empty())) {
    return;
  }
  context.submit(std::make_unique<BulkRelationshipManipCommand>(&context, layout->getStorepoint(),
                                                                           answer->replacements, answer->deletions));
}

void lag_to(CommandContext& context, wxCommandEvent&) {
  if (context.state().selected_relationships.empty()) {
    return;
  }
  // The first selected relationship is the one changed. It is copied because its old values are
  // still needed after the selection and the lag have changed.
  const Relationship selected = context.state().selected_relationships.front();
  LayoutViewWindow* window = context.activeChart();
  const Storepoint* storepoint = window != nullptr && window->layout() != nullptr ? window->layout()->getStorepoint()
                                                                                  : nullptr;
  if (storepoint == nullptr || selected.predecessor() == nullptr || selected.successor() == nullptr) {
    return;
  }
  // The dialog gets the address of this variable: it carries the starting date in and the picked
  // date out.
  DateTime picked = lag_to_initial_date(selected);
  {
    ui::wx::FindCalendar dialog(&picked, "Lag successor until", context.dialogParent(), wxID_ANY, "Lag To...", wxDefaultPosition,
                                wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return;
    }
  }
  Relationship changed = selected;
  changed.setLag(lag_to_lag(selected, picked, *storepoint));
  // A picked date that gives the lag already held ends here, without a command and so without an
  // undo step.
  if (changed.successor() == selected.successor() && changed.type() == selected.type() &&
      changed.lag() == selected.lag()) {
    return;
  }
  context.submit(std::make_unique<RelationshipManipCommand>(selected, changed, &context));
  // The relationship as the storepoint now holds it.
  Relationship held = changed;
  // Matched by successor and type, since the stored lag and driving flag may differ from those in
  // changed once the command has run. Without a match, held keeps the values of changed.
  for (const Relationship& link : selected.predecessor()->getSuccessors()) {
    if (link.successor() == changed.successor() && link.type() == changed.type()) {
      held.setLag(link.lag());
      held.setDriving(link.drivingFlag());
      break;
    }
  }
  context.state().selected_relationships = {held};
}

} // namespace tvx::app

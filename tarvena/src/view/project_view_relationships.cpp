// The project view's relationship commands (the charts' relationship menu)
// and the insertion of a related activity.

#include "tvx/app/project_view.hpp"

#include "tvx/app/chart/chart_command_submission.hpp"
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

#include <boost/date_time/gregorian/gregorian.hpp>

namespace tvx::app {
namespace {

// One source serves every project view in the process. It starts out empty, and
// onEditRelationships() tests for that before calling it.
EditRelationshipsSource& edit_relationships_source() {
  static EditRelationshipsSource source;
  return source;
}

} // namespace

void ProjectView::onDeleteRelationship(wxCommandEvent&) {
  if (selected_relationships_.empty()) {
    return;
  }
  // The command is built from the list before the list is cleared; reversing the two lines would
  // submit a deletion of nothing.
  submit(std::make_unique<RelationshipDeleteCommand>(selected_relationships_, this));
  selected_relationships_.clear();
}

void set_edit_relationships_source(EditRelationshipsSource source) {
  edit_relationships_source() = std::move(source);
}

void ProjectView::onEditRelationships(wxCommandEvent&) {
  // A copy is taken, so replacing the source while its dialog is open does not disturb the call in
  // progress.
  const EditRelationshipsSource source = edit_relationships_source();
  LayoutViewWindow* window = activeLayoutViewWindow();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  if (!source || layout == nullptr || project() == nullptr) {
    TVX_LOG_WARN("Edit Relationships is not available ({} selected)", selected_relationships_.size());
    return;
  }
  // The selected relationships may be empty here: only a source, a layout and a project are
  // required.
  const std::optional<EditRelationshipsAnswer> answer = source(frame_, *project(), *layout, selected_relationships_);
  // Nothing edited gives no command: no undo entry and no reschedule.
  if (!answer || (answer->replacements.empty() && answer->deletions.empty())) {
    return;
  }
  submit(std::make_unique<BulkRelationshipManipCommand>(this, layout->getStorepoint(),
                                                                           answer->replacements, answer->deletions));
}

// Sets the lag of the first selected relationship so that its successor waits until a picked date.
// The lag is worked out from that date by lag_to_lag(), and the others in the selection are not
// changed.
void ProjectView::onLagTo(wxCommandEvent&) {
  if (selected_relationships_.empty()) {
    return;
  }
  // Copied, because the modal dialog runs an event loop and the list is replaced at the end.
  const Relationship selected = selected_relationships_.front();
  LayoutViewWindow* window = activeLayoutViewWindow();
  const Storepoint* storepoint = window != nullptr && window->layout() != nullptr ? window->layout()->getStorepoint()
                                                                                  : nullptr;
  if (storepoint == nullptr || selected.predecessor() == nullptr || selected.successor() == nullptr) {
    return;
  }
  DateTime picked = lag_to_initial_date(selected);
  {
    // The dialog gets the address of the date and writes the choice there, so the variable is
    // declared outside the dialog's scope.
    ui::wx::FindCalendar dialog(&picked, "Lag successor until", frame_, wxID_ANY, "Lag To...", wxDefaultPosition,
                                wxSize(267, 185));
    if (dialog.ShowModal() != wxID_OK) {
      return;
    }
  }
  Relationship changed = selected;
  changed.setLag(lag_to_lag(selected, picked, *storepoint));
  // Picking a date that gives the same lag submits nothing, so no undo entry is made.
  if (changed.successor() == selected.successor() && changed.type() == selected.type() &&
      changed.lag() == selected.lag()) {
    return;
  }
  submit(std::make_unique<RelationshipManipCommand>(selected, changed, this));
  // The relationship as the storepoint now holds it.
  Relationship held = changed;
  // A link is matched by successor and type together, since two activities may be joined by links
  // of different types. If no link matches, the values that were asked for are kept.
  for (const Relationship& link : selected.predecessor()->getSuccessors()) {
    if (link.successor() == changed.successor() && link.type() == changed.type()) {
      held.setLag(link.lag());
      held.setDriving(link.drivingFlag());
      break;
    }
  }
  selected_relationships_ = {held};
}

// Builds a new activity, submits it as one command with its link, codes and network line, and
// selects it. The focused activity, if there is one, supplies the number to continue from, the
// codes and the line; the link and the default start from it are used only when related is true.
void ProjectView::createRelatedActivity(bool related, DateTime start, BaseSpan duration) {
  LayoutViewWindow* window = activeLayoutViewWindow();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  Project* shown = project();
  ActivitySelection* selection = activeSelection();
  if (storepoint == nullptr || shown == nullptr || selection == nullptr) {
    return;
  }
  const Calendar* calendar = storepoint->getDefaultCalendar();
  // Held until the function returns, so it spans both the command and the selection changes after
  // it.
  const DeferredUpdates deferred = deferredUpdates();
  Activity* focused = selection->focused();
  const auto step = static_cast<std::uint32_t>(storepoint->getIdIncrement());

  std::string id;
  const Activity* last_row = nullptr;
  if (focused == nullptr) {
    if (auto* gantt = dynamic_cast<GanttWindow*>(window)) {
      for (const render::GanttRow& row : gantt->currentModel().rows) {
        if (const auto* activity_row = std::get_if<render::GanttActivityRow>(&row);
            activity_row != nullptr && activity_row->activity != nullptr) {
          // Each activity row overwrites the one before, which leaves the lowest activity in the
          // chart. Other kinds of row are passed over.
          last_row = activity_row->activity;
        }
      }
    }
  }
  if (focused != nullptr) {
    id = generate_activity_id(focused->getId(), *storepoint, step);
  } else if (last_row != nullptr) {
    try {
      // An id that cannot be split or advanced throws; numbering then falls back to the
      // storepoint's own, as when there is no row at all.
      id = next_id_fragments(IdFragments::split(last_row->getId()), step).join();
    } catch (const std::runtime_error& error) {
      TVX_LOG_WARN("Could not number after '{}': {}", last_row->getId(), error.what());
      id = generate_activity_id("", *storepoint, step);
    }
  } else {
    id = generate_activity_id("", *storepoint, step);
  }

  // A special value means the caller gave no date. A real date is kept, whether or not the
  // activity is related.
  if (start.is_special()) {
    start = related && focused != nullptr ? focused->currentNext() : DateTime(storepoint->getDataDate());
  }
  if (!start.is_special() && calendar != nullptr) {
    // The span added is zero, so this is only the calendar's treatment of the start itself, not a
    // delay.
    start = calendar->addWorkingTime(start, BaseSpan{0, shown->baseUnit()});
  }

  Activity activity(id, storepoint);
  if (!start.is_special()) {
    // A provisional period of one day: a start on 3 June gives an end on 4 June.
    activity.setCurrentDates(make_date_period(start, start + boost::gregorian::days(1)));
    activity.setCurrentStartDate(start);
  }
  // Exactly one day stands for the default and becomes one of the project's base units, whatever
  // that is; two days stay two days.
  if (duration == BaseSpan{1, BaseUnit::Days}) {
    duration = BaseSpan{1, shown->baseUnit()};
  }
  if (duration.count == 0) {
    // Set before the link is made, because the permitted link type depends on both activities'
    // types.
    activity.setType(ActivityType::StartMilestone);
  }
  activity.setOriginalDurationValue(duration);
  activity.setRemainingDuration(duration);

  std::vector<RelationshipRef> relationships;
  if (related && focused != nullptr) {
    // If the rules give no type for this pair, the activity is still created, without a link.
    if (const std::optional<RelationshipType> type =
            coerce_relationship_type(focused->getType(), activity.getType(), RelationshipType::FinishToStart)) {
      RelationshipRef link;
      link.predecessorUuid = focused->getUuid();
      link.predecessorId = focused->getId();
      link.successorUuid = activity.getUuid();
      link.successorId = activity.getId();
      link.type = *type;
      link.lag = BaseSpan{0, BaseUnit::Days};
      relationships.push_back(link);
    }
  }
  CodeAssignmentMap codes = focused != nullptr ? storepoint->getAssignedCodes(focused->getUuid()) : CodeAssignmentMap{};

  // The network line travels with the command, so Undo and Redo keep it.
  std::optional<NetworkLinePlacement> line;
  if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
    // Beside a focused activity the new one shares its line; otherwise it gets a new one, so a
    // highest line of 4 gives 5.
    line = NetworkLinePlacement{network->getUuid(), focused != nullptr ? network->activityLine(focused->getUuid())
                                                                       : network->getHighestLine() + 1};
  }
  submit(std::make_unique<CreateRelatedActivityCommand>(activity, std::move(relationships),
                                                                            std::move(codes), this, line));
  // The local object was only the pattern for the command, so the stored activity is looked up by
  // its id. If it is not found, the selection stays as it was.
  if (Activity* created = storepoint->findActivityById(id)) {
    selection->clear();
    selection->add(created);
    selection->setFocused(created);
  }
}

} // namespace tvx::app

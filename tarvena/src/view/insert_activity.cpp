// Insert > Insert Activity, Related Activity and Unrelated Activity, and
// the Text and Image tools: new activities numbered after the focused one.

#include "tvx/app/project_view.hpp"
#include "tvx/app/menu/command_id.hpp"

#include "tvx/app/chart/gantt_selectable_rows.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/activity_create_command.hpp"
#include "tvx/app/commands/create_related_activity_command.hpp"
#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_ref.hpp"
#include "tvx/core/storepoint/activity_id_generation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <wx/toolbar.h>

namespace tvx::app {
namespace {

// A new activity of one span from the start, not yet in the storepoint.
Activity new_activity_at(std::string id, Storepoint& storepoint, DateTime start, BaseSpan span) {
  Activity activity(std::move(id), &storepoint);
  activity.setCurrentDates(DatePeriod(start, add_span(start, span)));
  // The span that set the dates also sets both durations, so the three agree.
  activity.setOriginalDurationValue(span);
  activity.setRemainingDuration(span, 1);
  return activity;
}

std::uint32_t id_step_of(const Storepoint& storepoint) {
  // A zero or negative increment counts as 1. Cast directly, -5 would become a step of 4294967291.
  return static_cast<std::uint32_t>(std::max<std::int32_t>(storepoint.getIdIncrement(), 1));
}

} // namespace

// Works in stages: pick an ID and a start, submit the create command, look the activity up in the
// storepoint, then give it codes, a network line and a relationship, and select it.
void ProjectView::insertActivity() {
  const DeferredUpdates deferred = deferredUpdates();
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  // Each pointer above is null when the one before it is, so this test also proves the window and
  // layout usable below.
  if (storepoint == nullptr || project() == nullptr) {
    return;
  }
  ActivitySelection& selection = window->selection();
  Activity* focused = selection.focused();
  const std::uint32_t step = id_step_of(*storepoint);
  std::string id;
  DateTime start = storepoint->getStartDate();
  // A focused activity supplies both the ID to number from and the start. Without one the
  // storepoint's start is used, and the ID follows the last drawn row of a Gantt chart or an empty
  // ID.
  if (focused != nullptr) {
    id = generate_activity_id(focused->getId(), *storepoint, step);
    start = focused->currentStart();
  } else if (auto* gantt = dynamic_cast<GanttWindow*>(window)) {
    const Activity* last = last_drawn_row_activity(gantt->currentModel());
    id = generate_activity_id(last != nullptr ? std::string_view(last->getId()) : std::string_view(), *storepoint, step);
  } else {
    id = generate_activity_id({}, *storepoint, step);
  }
  // This local only describes the activity. After the submit the stored one is found by its UUID,
  // and everything that follows uses `created`.
  const Activity activity = new_activity_at(id, *storepoint, start, BaseSpan{1, project()->baseUnit()});
  requestActivityEditorCommit(false);
  submit(std::make_unique<ActivityCreateCommand>(activity, this));
  // The create command may have been refused, or another storepoint may
  // hold the activity now: only a stored activity is placed and selected.
  if (Activity* created = storepoint->findActivity(activity.getUuid())) {
    if (focused != nullptr) {
      // The new activity takes over the focused one's codes. They are assigned on the storepoint
      // itself, not through a submitted command.
      for (const auto& [code, value] : storepoint->getAssignedCodes(focused->getUuid())) {
        storepoint->assignCode(created->getUuid(), code, value);
      }
    }
    std::vector<Relationship> relationships;
    // Only a network layout places the activity on a line or links it. In any other layout the
    // list stays empty and no relationship command is submitted.
    if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
      if (focused != nullptr) {
        relationships.emplace_back(focused, created, RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days},
                                   false);
        const auto line = network->activityLines().find(focused->getUuid());
        network->setActivityLine(created->getUuid(), line != network->activityLines().end() ? line->second : 1);
      } else {
        network->setActivityLine(created->getUuid(), network->getHighestLine() + 1);
      }
    }
    if (!relationships.empty()) {
      // Submitted after the activity is stored, because the relationship refers to `created`.
      submit(std::make_unique<RelationshipCreateCommand>(relationships, this, true));
    }
    // Cleared first, so that the new activity ends up as the sole selection.
    selection.clear();
    selection.add(created);
  } else {
    TVX_LOG_WARN("Invalid Activity requested \"{}\"", boost::uuids::to_string(activity.getUuid()));
  }
  // Reached whether or not the activity was stored; only the early return at the top skips it.
  changedWithoutUndo({}, "insert activity");
  flushPendingUpdate();
}






} // namespace tvx::app

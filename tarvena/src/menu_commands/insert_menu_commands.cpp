// The Insert menu's commands: Related and Unrelated Activity, the Insert
// key's new activity, and the Text, Image, numbering and net tools.

#include "tvx/app/chart/gantt_selectable_rows.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/create_related_activity_command.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/insert_commands.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_ref.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/activity_id_generation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <wx/frame.h>
#include <wx/toolbar.h>

namespace tvx::app {
namespace {

// Sets the frame's tool to its toggled state; nothing without the tool.
void toggle_tool(CommandContext& context, int id) {
  // The toolbar is reached through the dialog parent, so a parent that is not a wxFrame counts as
  // having no toolbar.
  auto* frame = dynamic_cast<wxFrame*>(context.dialogParent());
  wxToolBar* tools = frame != nullptr ? frame->GetToolBar() : nullptr;
  if (tools != nullptr && tools->FindById(id) != nullptr) {
    // Passing true presses the tool instead of flipping it, so choosing the command twice leaves
    // it pressed.
    tools->ToggleTool(id, true);
  }
}

} // namespace

// Works out the id, start, duration, type, link and codes of a new activity, submits them as one
// command, then selects the result. A special start, such as a default DateTime, means the start
// is to be worked out here, and a duration count of zero makes a milestone. Without a storepoint,
// project or selection it does nothing.
void create_related_activity(CommandContext& context, bool related, DateTime start, BaseSpan duration) {
  LayoutViewWindow* window = context.activeChart();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  Project* shown = context.project();
  ActivitySelection* selection = context.activeSelection();
  if (storepoint == nullptr || shown == nullptr || selection == nullptr) {
    return;
  }
  const Calendar* calendar = storepoint->getDefaultCalendar();
  // Lives until the function returns, so it covers the submit and the selection changes that
  // follow it.
  const ui::wx::DeferredProjectUpdates deferred(context);
  Activity* focused = selection->focused();
  const auto step = static_cast<std::uint32_t>(storepoint->getIdIncrement());

  std::string id;
  const Activity* last_row = nullptr;
  // The last row matters only when nothing has the focus and the chart is a Gantt chart. A network
  // chart without a focus goes on to the numbering from an empty id.
  if (auto* gantt = dynamic_cast<GanttWindow*>(window); focused == nullptr && gantt != nullptr) {
    last_row = last_drawn_row_activity(gantt->currentModel());
  }
  // The id comes from the first source at hand: the focused activity, then the last drawn row,
  // then an empty id.
  if (focused != nullptr) {
    id = generate_activity_id(focused->getId(), *storepoint, step);
  } else if (last_row != nullptr) {
    try {
      // An id that cannot be split or counted on throws a runtime_error. The insert then goes on
      // with the id it would get with neither a focus nor a last row.
      id = next_id_fragments(IdFragments::split(last_row->getId()), step).join();
    } catch (const std::runtime_error& error) {
      TVX_LOG_WARN("Could not number after '{}': {}", last_row->getId(), error.what());
      id = generate_activity_id("", *storepoint, step);
    }
  } else {
    id = generate_activity_id("", *storepoint, step);
  }

  // Both menu commands pass a default DateTime and so arrive here. A related activity starts from
  // the focused activity's currentNext; an unrelated one, or one without a focus, starts from the
  // data date.
  if (start.is_special()) {
    start = related && focused != nullptr ? focused->currentNext() : DateTime(storepoint->getDataDate());
  }
  // The start can still be special if its source had no date, so it is tested again. Without a
  // default calendar it is used as it stands.
  if (!start.is_special() && calendar != nullptr) {
    start = calendar->addWorkingTime(start, BaseSpan{0, shown->baseUnit()});
  }

  Activity activity(id, storepoint);
  if (!start.is_special()) {
    // The period spans one calendar day whatever the duration: a start on 3 March at 08:00 gives
    // an end on 4 March at 08:00.
    activity.setCurrentDates(make_date_period(start, start + boost::gregorian::days(1)));
    activity.setCurrentStartDate(start);
  }
  // One day stands for one unit of the project's own base unit. If that unit is not days, one day
  // becomes one of that unit, while two days pass through unchanged.
  if (duration == BaseSpan{1, BaseUnit::Days}) {
    duration = BaseSpan{1, shown->baseUnit()};
  }
  // The type must be settled before the relationship is built, because the link type below is
  // chosen from the types of both activities.
  if (duration.count == 0) {
    activity.setType(ActivityType::StartMilestone);
  }
  activity.setOriginalDurationValue(duration);
  activity.setRemainingDuration(duration);

  std::vector<RelationshipRef> relationships;
  // The focused activity becomes the predecessor and the new one the successor. Finish-to-start is
  // the type asked for, and the rules may give another; if they give none, the activity is still
  // created, just without a link.
  if (related && focused != nullptr) {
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
  // The codes come from the focused activity for an unrelated insert too; only the link depends on
  // related.
  CodeAssignmentMap codes = focused != nullptr ? storepoint->getAssignedCodes(focused->getUuid()) : CodeAssignmentMap{};

  // The network line travels with the command, so Undo and Redo keep it.
  std::optional<NetworkLinePlacement> line;
  if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
    // With a focus the new activity goes on the same line. Without one it gets a line of its own:
    // if the highest line is 4, it goes on 5.
    line = NetworkLinePlacement{network->getUuid(), focused != nullptr ? network->activityLine(focused->getUuid())
                                                                       : network->getHighestLine() + 1};
  }
  context.submit(std::make_unique<CreateRelatedActivityCommand>(activity, std::move(relationships), std::move(codes),
                                                                &context, line));
  // The selection needs the storepoint's own activity and not the local one built above, so it is
  // looked up by id after the submit. If it is not found, the old selection stays.
  if (Activity* created = storepoint->findActivityById(id)) {
    selection->clear();
    selection->add(created);
    selection->setFocused(created);
  }
}

void insert_related_activity(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Insert > Insert Activity Related");
  // The commit is requested first, because the insert reads the focused activity's id, dates and
  // codes.
  context.requestActivityEditorCommit(false);
  create_related_activity(context, true, DateTime(), BaseSpan{1, BaseUnit::Days});
  TVX_LOG_INFO("Leaving Insert > Insert Activity Related");
}

void insert_unrelated_activity(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Insert > Insert Activity Unrelated");
  context.requestActivityEditorCommit(false);
  create_related_activity(context, false, DateTime(), BaseSpan{1, BaseUnit::Days});
  TVX_LOG_INFO("Leaving Insert > Insert Activity Unrelated");
}

void insert_new_activity(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Insert > Insert Activity");
  context.insertActivity();
  TVX_LOG_INFO("Leaving Insert > Insert Activity");
}

void insert_text(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Insert > Text");
  // This only presses the toolbar tool; nothing is added to the layout here.
  toggle_tool(context, cmd::ToolInsertText);
  TVX_LOG_INFO("Leaving Insert > Text");
}

void insert_image(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Insert > Image");
  toggle_tool(context, cmd::ToolInsertImage);
  TVX_LOG_INFO("Leaving Insert > Image");
}

void insert_activity_numbering(CommandContext& context, wxCommandEvent&) {
  pending_command(context, "Insert > Activity Numbering");
}

void insert_net(CommandContext& context, wxCommandEvent&) { pending_command(context, "Insert > Net"); }

} // namespace tvx::app

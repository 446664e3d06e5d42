// The Schedule menu's commands: sorting, the calculation and scheduling
// options, scheduling now and automatically, the update workflow and the
// storepoints.

#include "tvx/app/project_view.hpp"
#include "tvx/app/menu/command_id.hpp"

#include "tvx/app/project_frame.hpp"

#include "tvx/app/commands/update_commands.hpp"
#include "tvx/app/view/cancel_update_steps.hpp"
#include "tvx/app/view/comparison_name_follow.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

// Shared hints for commands that change settings or data of the schedule. The set holds no
// reschedule flag, so a command that wants a scheduling run adds Reschedule or ForceReschedule
// itself, as Auto Scheduling, Schedule Now and Cancel Update do.
constexpr ViewUpdateFlags schedule_settings_hints = ProjectViewUpdateHints::Reorganize | ProjectViewUpdateHints::SyncUI |
                                                 ProjectViewUpdateHints::RefreshAllWindows;

// Turns a dialog's choice number into an enumerator by way of the integer type Index. The casts
// check nothing, so the range test is what keeps an unknown number out of the project.
template <typename Index, typename Value>
std::optional<Value> schedule_choice(int index) {
  // Choices 0, 1 and 2 pass: 2 becomes the enumerator with value 2, while -1 and 3 give an empty
  // result. An enumeration with a fourth choice needs a higher bound here.
  if (index < 0 || index > 2) {
    return std::nullopt;
  }
  return static_cast<Value>(static_cast<Index>(index));
}

} // namespace

// Edits the options of the active layout's storepoint, not of the project as a whole. The dialog
// gets the present options and returns a full new set or nothing.
void ProjectView::onScheduleSchedulingOptions(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Scheduling Options");
  Layout* layout = activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    TVX_LOG_ERROR("Scheduling options need a storepoint in the active layout");
    TVX_LOG_INFO("Leaving Schedule > Scheduling Options");
    return;
  }
  const std::optional<SchedulingOptions> chosen =
      dialogs_.schedulingOptions(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, storepoint->getOptions());
  // The dialog may have switched pages: the storepoint is looked up again.
  layout = activeLayout();
  storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  // If no layout or storepoint is active any more, the chosen options are dropped and the command
  // ends as if the user had cancelled.
  if (chosen && storepoint != nullptr) {
    storepoint->setOptions(*chosen);
    changedWithoutUndo(schedule_settings_hints, "schedule > scheduling options");
  } else {
    TVX_LOG_INFO("User cancelled scheduling options changes");
  }
  TVX_LOG_INFO("Leaving Schedule > Scheduling Options");
}

// Sort keys belong to a Gantt layout, so any other layout, or a view without a project, ends the
// command before a dialog opens.
void ProjectView::onScheduleSort(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Sort");
  auto* gantt = dynamic_cast<GanttLayout*>(activeLayout());
  Project* shown = project();
  if (gantt == nullptr || shown == nullptr) {
    return;
  }
  if (std::optional<std::vector<SortColumn>> keys = dialogs_.sort(frame_, *shown, *gantt)) {
    // The dialog's list replaces the layout's keys as a whole; nothing is merged with the earlier
    // ones.
    gantt->setSortColumns(std::move(*keys));
    // The active layout is asked for again after the dialog. When it is not a Gantt layout, the
    // flags are empty: the document still counts as changed, but no view is asked to reorganize.
    changedWithoutUndo(dynamic_cast<GanttLayout*>(activeLayout()) != nullptr ? schedule_settings_hints
                                                                             : ViewUpdateFlags(),
                       "schedule > sort");
  }
  TVX_LOG_INFO("Leaving Schedule > Sort");
}

// Takes three project settings from one dialog. Nothing is written until both numbered choices
// have been translated.
void ProjectView::onScheduleCalculations(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Calculations");
  Project* shown = project();
  // Without a project the result stays empty, so a chosen value also proves that shown is not null
  // in the block below.
  const std::optional<CalculationsChoice> chosen =
      shown != nullptr ? dialogs_.calculations(frame_, *shown) : std::nullopt;
  if (chosen) {
    const auto cost = schedule_choice<std::int32_t, CostToDateCalculation>(chosen->costToDate);
    const auto statusing = schedule_choice<std::int32_t, ResourceStatusing>(chosen->resourceStatusing);
    // Both choices must be valid before the first setter runs. With costToDate 1 and
    // resourceStatusing 3, for example, the project keeps all its old settings and the error names
    // both numbers.
    if (!cost || !statusing) {
      TVX_LOG_ERROR("Calculations: unknown choice {} or {}", chosen->costToDate, chosen->resourceStatusing);
    } else {
      shown->setCostToDateCalculation(*cost);
      shown->setResourceStatusing(*statusing);
      shown->setRemainingDurationLink(chosen->linkRemainingDuration
                                          ? RemainingDurationLink::UnstartedOriginalDurationLinked
                                          : RemainingDurationLink::Unlinked);
      changedWithoutUndo(schedule_settings_hints, "schedule > calculations");
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Calculations");
}

// Flips the project's switch. Turning it on sends Reschedule, so that the views bring the schedule
// up to date at once; turning it off sends no hints.
void ProjectView::onScheduleAutoScheduling(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Auto Scheduling");
  if (Project* shown = project()) {
    const bool on = !shown->autoScheduling();
    shown->setAutoScheduling(on);
    // The check mark is set from the project's new state, so menu and project agree. Check()
    // raises no menu event and therefore does not lead back into this handler.
    if (schedule_menu_ != nullptr) {
      schedule_menu_->Check(cmd::ScheduleAutoScheduling, on);
    }
    if (on) {
      updateViews(schedule_settings_hints | ProjectViewUpdateHints::Reschedule,
                      "schedule > toggle auto scheduling");
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Auto Scheduling");
}

// Runs the scheduling whether or not it is automatic; the mode only decides which reschedule flag
// goes out with the shared hints.
void ProjectView::onScheduleScheduleNow(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Schedule Now");
  // Without automatic scheduling the force flag makes the views schedule.
  const ViewUpdateFlags reschedule =
      autoScheduling() ? ProjectViewUpdateHints::Reschedule : ProjectViewUpdateHints::ForceReschedule;
  // The views schedule before the document is marked: a scheduling run is
  // no edit of its own.
  updateViews(schedule_settings_hints | reschedule, "schedule > schedule now");
  // The flags are empty because the views have just had their hints; passing them again would ask
  // for the same work twice.
  changedWithoutUndo({}, "schedule > schedule now");
  TVX_LOG_INFO("Leaving Schedule > Schedule Now");
}

// ---- The update workflow ----

void ProjectView::onScheduleBeginUpdate(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Begin Update");
  Project* shown = project();
  Layout* layout = activeLayout();
  wxDocument* document = GetDocument();
  // The document is needed for its command processor, which the command gets besides the layout
  // and the view.
  if (shown != nullptr && layout != nullptr && document != nullptr) {
    if (std::optional<BeginUpdateChoice> chosen = dialogs_.beginUpdate(frame_, *shown, layout)) {
      // Beginning an update goes through submit() as a command, so that it enters the history that
      // Cancel Update reads. The dialog's name is UTF-8 and must be converted as such, or letters
      // outside ASCII would be damaged.
      submit(std::make_unique<BeginUpdateCommand>(*layout, this, document->GetCommandProcessor(), chosen->dataDate,
                                                  wxString::FromUTF8(chosen->storepointName)));
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Begin Update");
}

void ProjectView::onScheduleEndUpdate(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > End Update");
  // Asks nothing and tests nothing about the project here; the command is built from the view
  // alone.
  submit(std::make_unique<EndUpdateCommand>(this));
  TVX_LOG_INFO("Leaving Schedule > End Update");
}

void ProjectView::onScheduleCancelUpdate(wxCommandEvent&) {
  // Cancelling has two ways. If the command history tells how many steps to take back, they are
  // undone one by one; otherwise, or when an undo fails during the update, the project cancels the
  // update itself and the view is adjusted by hand.
  TVX_LOG_INFO("Entering Schedule > Cancel Update");
  wxDocument* document = GetDocument();
  wxCommandProcessor* processor = document != nullptr ? document->GetCommandProcessor() : nullptr;
  Project* shown = project();
  if (processor == nullptr || shown == nullptr) {
    TVX_LOG_INFO("Leaving Schedule > Cancel Update");
    return;
  }
  // The done commands, oldest first: up to the current one.
  std::vector<std::string> done;
  // There is no current command when nothing was done or everything has been undone; the list then
  // stays empty. The processor also keeps undone commands behind the current one, so the walk
  // stops there: with A, B, C stored and C undone, done holds A and B.
  if (wxCommand* current = processor->GetCurrentCommand()) {
    for (wxList::compatibility_iterator node = processor->GetCommands().GetFirst(); node; node = node->GetNext()) {
      auto* command = static_cast<wxCommand*>(node->GetData());
      // The names are all that cancel_update_undo_count() gets, so renaming a command can change
      // how many steps it finds.
      done.push_back(command->GetName().utf8_string());
      if (command == current) {
        break;
      }
    }
  }
  // Stays true when the history gives no count. A count of zero is still a count: nothing is
  // undone and the direct cancel is skipped too.
  bool fallback = true;
  if (const std::optional<std::size_t> undos = cancel_update_undo_count(done)) {
    fallback = false;
    for (std::size_t step = 0; step < *undos; ++step) {
      // A failed undo leaves the processor where it was: trying again would
      // undo the same command for ever.
      if (!processor->Undo()) {
        TVX_LOG_ERROR("Cancel Update: undo {} of {} failed", step + 1, *undos);
        // After a failure part of the way, the direct cancel is needed only if the project is
        // still updating; the undos that worked may already have ended the update.
        fallback = shown->isUpdating();
        break;
      }
    }
  }
  if (fallback) {
    // The project cancels first, because the next step asks it for the storepoint that is current
    // after the cancel.
    shown->cancelUpdate();
    if (Layout* layout = activeLayout()) {
      layout->trackNewestStorepoint(shown->currentStorepoint());
    }
    // No undo runs on this path, so the menus and the selection have to be put right here.
    leaveUpdateModeMenus();
    if (ActivitySelection* selection = activeSelection()) {
      selection->clear();
    }
    // The force flag makes the views schedule even when automatic scheduling is off. The direct
    // cancel is no command and leaves nothing to undo.
    changedWithoutUndo(ProjectViewUpdateHints::ForceReschedule | schedule_settings_hints, "schedule > cancel update");
  }
  TVX_LOG_INFO("Leaving Schedule > Cancel Update");
}

void ProjectView::onScheduleUpdateOnSchedule(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Update On Schedule");
  Project* shown = project();
  Layout* layout = activeLayout();
  // The command takes the storepoint by reference, so a layout without one ends here, before the
  // dialog opens.
  if (shown != nullptr && layout != nullptr && layout->getStorepoint() != nullptr) {
    // An empty date means that the dialog was left without a choice, and nothing is submitted.
    if (std::optional<DateTime> date = dialogs_.updateOnSchedule(frame_, *shown, layout)) {
      submit(std::make_unique<UpdateOnScheduleCommand>(this, *layout->getStorepoint(), *date));
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Update On Schedule");
}

// ---- Storepoints ----

void ProjectView::onScheduleCreateStorepoint(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Create Storepoint");
  if (Project* shown = project()) {
    Layout* layout = activeLayout();
    // The dialog works on the project itself; its answer only tells whether to mark the document
    // and refresh the views. Without an active layout it gets null for both the layout and the
    // storepoint.
    if (dialogs_.createStorepoint(frame_, *shown, layout, layout != nullptr ? layout->getStorepoint() : nullptr)) {
      changedWithoutUndo(schedule_settings_hints, "create storepoint");
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Create Storepoint");
}

void ProjectView::onScheduleManageStorepoints(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Manage Storepoints");
  if (Project* shown = project()) {
    // Taken before the dialog opens, while the old storepoint names still stand. After a rename it
    // could no longer be told which comparison was named after its storepoint.
    const ComparisonNameFollow follow = comparisons_following_names(*shown);
    // The callback lets the dialog refresh the views while it is still open, so that a switch of
    // the active storepoint shows behind it at once.
    dialogs_.manageStorepoints(frame_, *shown, activeLayout(), [this] {
      changedWithoutUndo(schedule_settings_hints, "switching active storepoint");
    });
    follow_storepoint_names(*shown, follow);
    // The dialog returns no result that is read here, so the document is marked after each visit
    // to it.
    changedWithoutUndo(schedule_settings_hints, "manage storepoint");
  }
  TVX_LOG_INFO("Leaving Schedule > Manage Storepoints");
}

void ProjectView::onScheduleCompareStorepoints(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Compare Storepoints");
  // Comparisons are kept by Gantt layouts; for other layouts there is nothing to choose.
  auto* gantt = dynamic_cast<GanttLayout*>(activeLayout());
  Project* shown = project();
  if (gantt == nullptr || shown == nullptr) {
    return;
  }
  if (std::optional<ComparisonsChoice> chosen = dialogs_.compareStorepoints(frame_, *shown, *gantt)) {
    ui::wx::apply_comparison_edits(*gantt, *chosen);
    // Also when nothing was changed.
    changedWithoutUndo(schedule_settings_hints, "changing comparisons");
  }
  TVX_LOG_INFO("Leaving Schedule > Compare Storepoints");
}

} // namespace tvx::app

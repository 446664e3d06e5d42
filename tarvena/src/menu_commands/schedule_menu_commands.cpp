// The Schedule menu's commands: sorting, the calculation and scheduling
// options, scheduling now and automatically, the update workflow and the
// storepoints.

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/app/commands/update_commands.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/view/cancel_update_steps.hpp"
#include "tvx/app/view/comparison_name_follow.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

// Runs the Schedule menu by asking a dialog for a choice and applying it to the project, layout or
// storepoint. Settings are written directly and announced with changedWithoutUndo, while
// beginning, ending and progressing an update go through context.submit as commands. Cancel Update
// depends on that command history: it undoes steps where it can and otherwise resets the update
// state by hand. The handlers fetch the project and active layout from the context on each call
// and do nothing to them when what they need is null.
void check_menu_item(CommandContext& context, int id, bool checked) {
  // The dialog parent need not be a frame, and a frame need not have a menu bar; in both cases the
  // check mark is left alone.
  auto* frame = dynamic_cast<wxFrame*>(context.dialogParent());
  wxMenuBar* bar = frame != nullptr ? frame->GetMenuBar() : nullptr;
  // The item is looked up first because wxMenuBar::Check expects an id that exists in the bar.
  if (bar != nullptr && bar->FindItem(id) != nullptr) {
    bar->Check(id, checked);
  }
}

// The update sent after a settings change: regroup the rows, bring the controls into line and
// repaint. It does not ask for scheduling; handlers that need a run add Reschedule or
// ForceReschedule.
constexpr ViewUpdateFlags schedule_settings_hints =
    ProjectViewUpdateHints::Reorganize | ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows;

// Turns a dialog's choice index into an enum value by way of the integer type Index. Indexes 0 to
// 2 are converted, so 1 becomes the enumerator with value 1, while -1 or 3 gives nullopt instead
// of a value outside the enum.
template <typename Index, typename Value> std::optional<Value> schedule_choice(int index) {
  if (index < 0 || index > 2) {
    return std::nullopt;
  }
  return static_cast<Value>(static_cast<Index>(index));
}

} // namespace

void schedule_scheduling_options(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Scheduling Options");
  Layout* layout = context.activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    TVX_LOG_ERROR("Scheduling options need a storepoint in the active layout");
    TVX_LOG_INFO("Leaving Schedule > Scheduling Options");
    return;
  }
  const std::optional<SchedulingOptions> chosen = context.dialogs().schedulingOptions(
      wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, storepoint->getOptions());
  // The dialog may have switched pages: the storepoint is looked up again.
  layout = context.activeLayout();
  storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  // Both conditions matter: the user may have cancelled, or the page now active may have no
  // storepoint to receive the options.
  if (chosen && storepoint != nullptr) {
    storepoint->setOptions(*chosen);
    context.changedWithoutUndo(schedule_settings_hints, "schedule > scheduling options");
  } else {
    TVX_LOG_INFO("User cancelled scheduling options changes");
  }
  TVX_LOG_INFO("Leaving Schedule > Scheduling Options");
}

void schedule_sort(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Sort");
  // Sort columns belong to Gantt layouts, so the cast also filters out other layout types and a
  // missing layout.
  auto* gantt = dynamic_cast<GanttLayout*>(context.activeLayout());
  Project* shown = context.project();
  if (gantt == nullptr || shown == nullptr) {
    return;
  }
  if (std::optional<std::vector<SortColumn>> keys = context.dialogs().sort(context.dialogParent(), *shown, *gantt)) {
    gantt->setSortColumns(std::move(*keys));
    // The active layout is asked for again after the dialog. If it is no longer a Gantt layout the
    // change is still recorded, but with empty update flags.
    context.changedWithoutUndo(dynamic_cast<GanttLayout*>(context.activeLayout()) != nullptr ? schedule_settings_hints
                                                                                             : ViewUpdateFlags(),
                               "schedule > sort");
  }
  TVX_LOG_INFO("Leaving Schedule > Sort");
}

void schedule_calculations(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Calculations");
  Project* shown = context.project();
  const std::optional<CalculationsChoice> chosen =
      shown != nullptr ? context.dialogs().calculations(context.dialogParent(), *shown) : std::nullopt;
  if (chosen) {
    const auto cost = schedule_choice<std::int32_t, CostToDateCalculation>(chosen->costToDate);
    const auto statusing = schedule_choice<std::int32_t, ResourceStatusing>(chosen->resourceStatusing);
    // Both indexes are checked before the first setter runs, so an unknown choice leaves the
    // project's three calculation settings as they were.
    if (!cost || !statusing) {
      TVX_LOG_ERROR("Calculations: unknown choice {} or {}", chosen->costToDate, chosen->resourceStatusing);
    } else {
      shown->setCostToDateCalculation(*cost);
      shown->setResourceStatusing(*statusing);
      shown->setRemainingDurationLink(chosen->linkRemainingDuration
                                          ? RemainingDurationLink::UnstartedOriginalDurationLinked
                                          : RemainingDurationLink::Unlinked);
      context.changedWithoutUndo(schedule_settings_hints, "schedule > calculations");
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Calculations");
}

void schedule_auto_scheduling(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Auto Scheduling");
  if (Project* shown = context.project()) {
    // The new state is the opposite of the project's, not of the menu item's, and the item is then
    // set to match.
    const bool on = !shown->autoScheduling();
    shown->setAutoScheduling(on);
    check_menu_item(context, cmd::ScheduleAutoScheduling, on);
    // Switching on schedules at once, so that the dates catch up with edits made while it was off.
    // Switching off sends no update.
    if (on) {
      context.updateViews(schedule_settings_hints | ProjectViewUpdateHints::Reschedule,
                          "schedule > toggle auto scheduling");
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Auto Scheduling");
}

void schedule_schedule_now(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Schedule Now");
  // Without automatic scheduling the force flag makes the views schedule.
  const ViewUpdateFlags reschedule = (context.project() != nullptr && context.project()->autoScheduling())
                                         ? ProjectViewUpdateHints::Reschedule
                                         : ProjectViewUpdateHints::ForceReschedule;
  // The views schedule before the document is marked: a scheduling run is
  // no edit of its own.
  context.updateViews(schedule_settings_hints | reschedule, "schedule > schedule now");
  // Empty flags: the views were updated by the call above, and this one is left to mark the
  // document.
  context.changedWithoutUndo({}, "schedule > schedule now");
  TVX_LOG_INFO("Leaving Schedule > Schedule Now");
}

// ---- The update workflow ----

void schedule_begin_update(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Begin Update");
  Project* shown = context.project();
  Layout* layout = context.activeLayout();
  wxDocument* document = context.document();
  if (shown != nullptr && layout != nullptr && document != nullptr) {
    // A cancelled dialog returns no choice, and then no command is submitted and the project stays
    // out of update mode.
    if (std::optional<BeginUpdateChoice> chosen =
            context.dialogs().beginUpdate(context.dialogParent(), *shown, layout)) {
      // The command is also handed the document's command processor, the same one whose history
      // Cancel Update walks later. The storepoint name is UTF-8 and is converted for wxWidgets
      // here.
      context.submit(std::make_unique<BeginUpdateCommand>(*layout, &context, document->GetCommandProcessor(),
                                                          chosen->dataDate,
                                                          wxString::FromUTF8(chosen->storepointName)));
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Begin Update");
}

void schedule_end_update(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > End Update");
  // Ending is submitted as a command like beginning, without a dialog in between.
  context.submit(std::make_unique<EndUpdateCommand>(&context));
  TVX_LOG_INFO("Leaving Schedule > End Update");
}

void schedule_cancel_update(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Cancel Update");
  wxDocument* document = context.document();
  // The processor holds the undo history this handler depends on; without it or a project nothing
  // is cancelled.
  wxCommandProcessor* processor = document != nullptr ? document->GetCommandProcessor() : nullptr;
  Project* shown = context.project();
  if (processor == nullptr || shown == nullptr) {
    TVX_LOG_INFO("Leaving Schedule > Cancel Update");
    return;
  }
  // The done commands, oldest first: up to the current one.
  std::vector<std::string> done;
  // The list also holds commands that were undone and can be redone, so copying stops at the
  // current one. With A, B, C, D in the list and C current, done becomes A, B, C. With no current
  // command it stays empty.
  if (wxCommand* current = processor->GetCurrentCommand()) {
    for (wxList::compatibility_iterator node = processor->GetCommands().GetFirst(); node; node = node->GetNext()) {
      auto* command = static_cast<wxCommand*>(node->GetData());
      done.push_back(command->GetName().utf8_string());
      if (command == current) {
        break;
      }
    }
  }
  // Stays true when no undo count can be worked out from the command names; the update is then
  // cancelled directly on the project.
  bool fallback = true;
  if (const std::optional<std::size_t> undos = cancel_update_undo_count(done)) {
    fallback = false;
    for (std::size_t step = 0; step < *undos; ++step) {
      // A failed undo leaves the processor where it was: trying again would
      // undo the same command for ever.
      if (!processor->Undo()) {
        TVX_LOG_ERROR("Cancel Update: undo {} of {} failed", step + 1, *undos);
        // After a failed undo the direct way is taken only if the project is still updating. If
        // undo 2 of 3 fails but the update mode has already ended, the fallback is skipped.
        fallback = shown->isUpdating();
        break;
      }
    }
  }
  if (fallback) {
    // The project leaves the update first, because the next step reads its current storepoint to
    // point the layout at it.
    shown->cancelUpdate();
    if (Layout* layout = context.activeLayout()) {
      layout->trackNewestStorepoint(shown->currentStorepoint());
    }
    context.leaveUpdateModeMenus();
    if (ActivitySelection* selection = context.activeSelection()) {
      // Cleared because the layout has just been moved to another storepoint, and the selection
      // may still refer to activities of the cancelled one.
      selection->clear();
    }
    // Forced, so the views schedule even when automatic scheduling is off.
    context.changedWithoutUndo(ProjectViewUpdateHints::ForceReschedule | schedule_settings_hints,
                               "schedule > cancel update");
  }
  TVX_LOG_INFO("Leaving Schedule > Cancel Update");
}

void schedule_update_on_schedule(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Update On Schedule");
  Project* shown = context.project();
  Layout* layout = context.activeLayout();
  // The storepoint is tested before the dialog opens because the command below takes it by
  // reference.
  if (shown != nullptr && layout != nullptr && layout->getStorepoint() != nullptr) {
    if (std::optional<DateTime> date = context.dialogs().updateOnSchedule(context.dialogParent(), *shown, layout)) {
      context.submit(std::make_unique<UpdateOnScheduleCommand>(&context, *layout->getStorepoint(), *date));
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Update On Schedule");
}

// ---- Storepoints ----

void schedule_create_storepoint(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Create Storepoint");
  if (Project* shown = context.project()) {
    Layout* layout = context.activeLayout();
    // The dialog is given the project and reports by its result whether something was created;
    // this handler then just announces it. The layout and its storepoint may both be null here.
    if (context.dialogs().createStorepoint(context.dialogParent(), *shown, layout,
                                           layout != nullptr ? layout->getStorepoint() : nullptr)) {
      context.changedWithoutUndo(schedule_settings_hints, "create storepoint");
    }
  }
  TVX_LOG_INFO("Leaving Schedule > Create Storepoint");
}

void schedule_manage_storepoints(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Manage Storepoints");
  if (Project* shown = context.project()) {
    // Taken before the dialog opens: it records which comparisons follow a storepoint's name while
    // the old names are still there to compare with.
    const ComparisonNameFollow follow = comparisons_following_names(*shown);
    // The callback lets the views follow a switch of the active storepoint while the dialog is
    // still at work.
    context.dialogs().manageStorepoints(context.dialogParent(), *shown, context.activeLayout(), [&context] {
      context.changedWithoutUndo(schedule_settings_hints, "switching active storepoint");
    });
    // Applied once the dialog is done, with the record taken before it, so the comparisons pick up
    // the new names. The update after it then shows them.
    follow_storepoint_names(*shown, follow);
    context.changedWithoutUndo(schedule_settings_hints, "manage storepoint");
  }
  TVX_LOG_INFO("Leaving Schedule > Manage Storepoints");
}

void schedule_compare_storepoints(CommandContext& context, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Schedule > Compare Storepoints");
  auto* gantt = dynamic_cast<GanttLayout*>(context.activeLayout());
  Project* shown = context.project();
  if (gantt == nullptr || shown == nullptr) {
    return;
  }
  if (std::optional<ComparisonsChoice> chosen =
          context.dialogs().compareStorepoints(context.dialogParent(), *shown, *gantt)) {
    // The choice holds the edits rather than a finished layout, so they are applied to the layout
    // here, after the dialog was accepted.
    ui::wx::apply_comparison_edits(*gantt, *chosen);
    // Also when nothing was changed.
    context.changedWithoutUndo(schedule_settings_hints, "changing comparisons");
  }
  TVX_LOG_INFO("Leaving Schedule > Compare Storepoints");
}

// Does no scheduling itself; it passes the item's words on to pending_command.
void schedule_now_old(CommandContext& context, wxCommandEvent&) { pending_command(context, "Schedule > Schedule Now"); }

} // namespace tvx::app

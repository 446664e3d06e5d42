/*
 * Undoable commands that bring a storepoint up to a new data date, and that begin and end an
 * update carried out on a copy of a storepoint. The first restores activity copies taken when it
 * was constructed. Beginning an update moves the layout to the copy, and undoing that also
 * discards the later commands in the history. Ending an update first saves the update storepoint
 * by value, so that Undo can hand it back to the project. The begin and end commands switch the
 * host's menus along with the project's state.
 */
#include "tvx/app/commands/update_commands.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"
#include "tvx/app/static_names.hpp"

#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <wx/cmdproc.h>

#include <string>

namespace tvx::app {

namespace {

// Special values are not_a_date_time and the two infinities; none of them can serve as a data
// date.
bool update_date_valid(const boost::posix_time::ptime& date) { return !date.is_special(); }

// Only Gantt layouts are pruned here; for other kinds the cast gives null and nothing happens.
void prune_update_comparisons(Layout& layout) {
  if (auto* gantt = dynamic_cast<GanttLayout*>(&layout)) {
    gantt->pruneComparisons();
  }
}

} // namespace

// The copies and the old data date are taken here and not in Do, so Undo returns to the state at
// construction. Edits made between construction and Do would be overwritten by it.
UpdateOnScheduleCommand::UpdateOnScheduleCommand(CommandHost* host, const Storepoint& storepoint,
                                                 boost::posix_time::ptime newDataDate)
    : TarvenaCommand(host, &storepoint, nullptr, "Update on Schedule"), newDataDate_(newDataDate),
      previousDataDate_(storepoint.getDataDate()) {
  // The update leaves every activity that starts after the date alone.
  const std::int64_t limit = date_time_order_key(newDataDate);
  for (const auto& activity : storepoint.activities()) {
    // The comparison is inclusive: an activity that starts exactly on the new data date is copied
    // too.
    if (date_time_order_key(activity->currentStart()) <= limit) {
      activitiesBefore_.push_back(*activity);
    }
  }
}

bool UpdateOnScheduleCommand::Do() {
  const CommandBanner banner("Update On Schedule Command");
  TVX_LOG_INFO("- New Data Date: {}", cached_ptime_to_string(newDataDate_));
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in UpdateOnScheduleCommand do");
  if (!storepoint) {
    return false;
  }
  // Tested before the first change, so a refused command leaves the storepoint as it was.
  // Returning false also keeps the command out of the wxCommandProcessor history.
  if (!update_date_valid(newDataDate_)) {
    log_command_error("Invalid data date in UpdateOnScheduleCommand do");
    banner.dashes();
    return false;
  }
  // While this runs the storepoint still has its previous data date; the new one is set only
  // afterwards.
  storepoint->updateOnSchedule(newDataDate_);
  storepoint->setDataDate(newDataDate_);
  documentChanged(view_update::reschedule, "update on schedule command do");
  banner.dashes();
  return true;
}

bool UpdateOnScheduleCommand::Undo() {
  const CommandBanner banner("Update On Schedule Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in UpdateOnScheduleCommand undo");
  if (!storepoint) {
    return false;
  }
  // Into the existing objects, so that links to them stay valid.
  for (const Activity& activity : activitiesBefore_) {
    storepoint->setActivity(activity, Storepoint::ById);
  }
  storepoint->setDataDate(previousDataDate_);
  documentChanged(view_update::reschedule, "update on schedule command undo");
  banner.dashes();
  return true;
}

// The layout supplies the storepoint to copy. The processor may be null, in which case Undo leaves
// the command history alone.
BeginUpdateCommand::BeginUpdateCommand(const Layout& layout, CommandHost* host, wxCommandProcessor* processor,
                                       boost::posix_time::ptime newDataDate, wxString newStorepointName)
    : TarvenaCommand(host, layout.getStorepoint(), &layout,
                     wxString::FromUTF8(begin_update_command_name.data(), begin_update_command_name.size())),
      processor_(processor), newStorepointName_(std::move(newStorepointName)), newDataDate_(newDataDate) {}

bool BeginUpdateCommand::Do() {
  const CommandBanner banner("Begin Update Command");
  TVX_LOG_INFO("- New Data Date: {}", cached_ptime_to_string(newDataDate_));
  TVX_LOG_INFO("- New Storepoint: {}", newStorepointName_.utf8_string());
  banner.dots();
  Layout* layout = requireLayout("Could not thaw necessary layout in BeginUpdateCommand do");
  if (!layout) {
    return false;
  }
  Project* project = this->project();
  // The storepoint id is nil when the layout had no storepoint at construction.
  if (storepointId().is_nil() || !update_date_valid(newDataDate_) || !project) {
    log_command_error("Invalid data in BeginUpdateCommand do");
    banner.dashes();
    return false;
  }
  // One update at a time. Because false keeps this command out of the history, its Undo cannot
  // later cancel an update that another command began.
  if (project->isUpdating()) {
    TVX_LOG_INFO("An update is already in progress; {} changes nothing", nameText());
    banner.dashes();
    return false;
  }
  const boost::uuids::uuid copy = project->beginUpdate(newStorepointName_.utf8_string(), storepointId());
  // A nil uuid means that no copy was made. That case and a copy that cannot be found both end in
  // the error below, before the layout is touched.
  Storepoint* updated = copy.is_nil() ? nullptr : project->getStorepoint(copy);
  if (!updated) {
    log_command_error("Could not begin the update in BeginUpdateCommand do");
    banner.dashes();
    return false;
  }
  // The layout is switched before pruning, so that pruning works on a layout that already shows
  // the copy.
  layout->setStorepoint(updated);
  prune_update_comparisons(*layout);
  // Set on the copy only; the storepoint it was made from is not given the new date here.
  updated->setDataDate(newDataDate_);
  host()->enterUpdateModeMenus();
  documentChanged(view_update::reschedule_all, "begin update command do");
  banner.dashes();
  return true;
}

bool BeginUpdateCommand::Undo() {
  const CommandBanner banner("Begin Update Command undo");
  Layout* layout = requireLayout("Could not thaw necessary layout in BeginUpdateCommand undo");
  if (!layout) {
    return false;
  }
  // project() and host() need no null test here, since requireLayout could only find the layout
  // through both.
  project()->cancelUpdate();
  prune_update_comparisons(*layout);
  host()->leaveUpdateModeMenus();
  // The selection may still refer to activities of the copy that was just dropped.
  if (ActivitySelection* selection = host()->activeSelection()) {
    selection->clear();
  }
  // The commands after this one worked on the dropped copy.
  if (processor_) {
    wxList& commands = processor_->GetCommands();
    if (wxList::compatibility_iterator self = commands.Find(this)) {
      // Removes from the back until this command is last: with A, this, X, Y in the list, Y goes
      // first, then X. This command must stay, since its Undo is still running and it may be
      // redone. Erasing a node does not free the command it points to, so that is deleted first.
      // If this command is not in the list, nothing is removed.
      while (commands.GetLast() && commands.GetLast() != self) {
        wxList::compatibility_iterator last = commands.GetLast();
        delete static_cast<wxCommand*>(last->GetData());
        commands.Erase(last);
      }
    }
  }
  documentChanged(view_update::reschedule_all, "begin update command undo");
  banner.dashes();
  return true;
}

EndUpdateCommand::EndUpdateCommand(CommandHost* host) : TarvenaCommand(host, nullptr, nullptr, "End Update") {}

bool EndUpdateCommand::Do() {
  const CommandBanner banner("End Update Command");
  Project* project = this->project();
  // This command keeps no storepoint or layout id, so the project's own updating state is its only
  // precondition.
  if (!project || !project->isUpdating()) {
    log_command_error("No update in progress in EndUpdateCommand do");
    banner.dashes();
    return false;
  }
  // Copied by value before endUpdate, while the project still has an update storepoint to read. A
  // redo takes a new copy, so edits made after an Undo are included.
  updateStorepoint_ = *project->updateStorepoint();
  project->endUpdate();
  host()->leaveUpdateModeMenus();
  documentChanged(view_update::sync, "end update command do");
  banner.dashes();
  return true;
}

bool EndUpdateCommand::Undo() {
  const CommandBanner banner("End Update Command undo");
  Project* project = this->project();
  if (!project) {
    log_command_error("No project in EndUpdateCommand undo");
    banner.dashes();
    return false;
  }
  project->setUpdateStorepoint(updateStorepoint_);
  host()->enterUpdateModeMenus();
  documentChanged(view_update::sync, "end update command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app

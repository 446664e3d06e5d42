/*
 * Moves activities to other lines of a network layout, in one of three forms set by the
 * constructor: one activity to one line, several to the same line, or each to its own. The
 * constructors already read the layout and fill before_ with its highest line and the entry of
 * each activity. Do writes the new lines according to form_. Undo is the same for all forms,
 * because it puts the whole snapshot back instead of reversing single moves.
 */
#include "tvx/app/commands/change_network_line_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

namespace {

bool network_line_host_has_document(CommandHost* host) { return host && host->project(); }

} // namespace

// Stores the activity's entry as the layout has it now. It must run before handOutActivityLine for
// the same activity, or the snapshot would hold the line handed out and Undo could not remove it.
void ChangeNetworkLineCommand::snapshot(const NetworkLayout& layout, const boost::uuids::uuid& activity) {
  before_.entries.emplace_back(activity, layout.activityLine(activity));
}

ChangeNetworkLineCommand::ChangeNetworkLineCommand(const boost::uuids::uuid& activity, std::int32_t line,
                                                   NetworkLayout& layout, CommandHost* host)
    : TarvenaCommand(host, layout.getStorepoint(), &layout, "Change activity line number"), form_(1),
      activity_(activity), newLine_(line) {
  // The highest line is read first for the same reason: handing out a line may change the layout.
  before_.highestLine = layout.getHighestLine();
  snapshot(layout, activity);
  if (network_line_host_has_document(host)) {
    oldLine_ = layout.handOutActivityLine(activity);
  }
}

ChangeNetworkLineCommand::ChangeNetworkLineCommand(const std::vector<boost::uuids::uuid>& activities,
                                                   std::int32_t line, NetworkLayout& layout, CommandHost* host)
    : TarvenaCommand(host, layout.getStorepoint(), &layout, "Change multiple activity line numbers"), form_(2),
      newLine_(line) {
  before_.highestLine = layout.getHighestLine();
  // Without a host that has a project no line is handed out, the layout stays untouched and the
  // lists stay empty.
  if (!network_line_host_has_document(host)) {
    return;
  }
  for (const auto& activity : activities) {
    snapshot(layout, activity);
    activities_.push_back(activity);
    oldLines_.push_back(layout.handOutActivityLine(activity));
  }
}

ChangeNetworkLineCommand::ChangeNetworkLineCommand(const NetworkLayout::LineMap& lines, NetworkLayout& layout,
                                                   CommandHost* host)
    : TarvenaCommand(host, layout.getStorepoint(), &layout, "Change multiple activity line numbers"), form_(3) {
  before_.highestLine = layout.getHighestLine();
  if (!network_line_host_has_document(host)) {
    return;
  }
  // activities_ and newLines_ grow together, so that Do can pair them by index. A map of P to 2
  // and Q to 5 gives two entries in each, in the map's order.
  for (const auto& [activity, line] : lines) {
    snapshot(layout, activity);
    activities_.push_back(activity);
    oldLines_.push_back(layout.handOutActivityLine(activity));
    newLines_.push_back(line);
  }
}

bool ChangeNetworkLineCommand::Do() {
  const CommandBanner banner("Change Network Line Command");
  NetworkLayout* layout = requireLineLayout("Could not thaw necessary storepoint in ChangeNetworkLineCommand",
                                            "Could not thaw necessary layout in ChangeNetworkLineCommand",
                                            "Could not convert layout to network layout in ChangeNetworkLineCommand");
  if (!layout) {
    return false;
  }
  if (!host()) {
    log_command_error("Invalid data in change network line command do");
    banner.dashes();
    return false;
  }
  // The constructors set form_ to 1, 2 or 3 only, so the default branch is reached only by a form
  // added without its case here.
  switch (form_) {
  case 1:
    layout->setActivityLine(activity_, newLine_);
    break;
  case 2:
    for (const auto& activity : activities_) {
      layout->setActivityLine(activity, newLine_);
    }
    break;
  case 3:
    for (std::size_t i = 0; i < activities_.size(); ++i) {
      layout->setActivityLine(activities_[i], newLines_[i]);
    }
    break;
  default:
    log_command_error("Unknown type in change network line command do");
    banner.dashes();
    return false;
  }
  documentChanged(view_update::reorganize, "change network line command do");
  banner.dashes();
  return true;
}

bool ChangeNetworkLineCommand::Undo() {
  const CommandBanner banner("Change Network Line Command undo");
  NetworkLayout* layout = requireLineLayout("Could not thaw necessary storepoint in ChangeNetworkLineCommand undo",
                                            "Could not thaw necessary layout in ChangeNetworkLineCommand undo",
                                            "Could not convert layout to network layout in ChangeNetworkLineCommand");
  if (!layout) {
    return false;
  }
  if (!network_line_host_has_document(host())) {
    log_command_error("Invalid data in change network line command Undo");
    banner.dashes();
    return false;
  }
  // This is checked before the restore, so an unknown form leaves the layout as it is.
  if (form_ < 1 || form_ > 3) {
    log_command_error("Unknown type in change network line command Undo");
    banner.dashes();
    return false;
  }
  // The entries as the command found them, lines it handed out removed.
  before_.restore(*layout);
  // The snapshot covers the highest line too, so the views are told only once the layout is
  // complete again.
  documentChanged(view_update::reorganize, "change network line command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app

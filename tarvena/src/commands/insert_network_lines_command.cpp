/*
 * Inserts lines into a network layout and undoes this by restoring a snapshot of the line
 * assignments and the highest line. Do and Undo resolve the layout afresh on each call, and return
 * false with nothing changed when it cannot be had.
 */
#include "tvx/app/commands/insert_network_lines_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

InsertNetworkLinesCommand::InsertNetworkLinesCommand(std::int32_t line, std::int32_t count, bool after,
                                                     NetworkLayout& layout, CommandHost* host)
    : TarvenaCommand(host, layout.getStorepoint(), &layout, "Insert Lines"), line_(line), count_(count),
      after_(after) {}

bool InsertNetworkLinesCommand::Do() {
  const CommandBanner banner("Insert Network Lines Command");
  NetworkLayout* layout = requireLineLayout("Could not thaw necessary storepoint in InsertNetworkLinesCommand do",
                                            "Could not thaw necessary layout in InsertNetworkLinesCommnad",
                                            "Could not convert layout to network layout in InsertNetworkLinesCommand");
  if (!layout) {
    return false;
  }
  // Taken once, before insertLines, because the snapshot must show the layout as it was before the
  // change. A redo reuses it and so relies on Undo having brought the layout back to that state.
  if (!saved_) {
    savedLines_.highestLine = layout->getHighestLine();
    savedLines_.entries.assign(layout->activityLines().begin(), layout->activityLines().end());
    saved_ = true;
  }
  layout->insertLines(line_, count_, after_);
  documentChanged(view_update::reorganize_all, "insert network lines command do");
  banner.dashes();
  return true;
}

bool InsertNetworkLinesCommand::Undo() {
  const CommandBanner banner("Insert Network Lines Command undo");
  NetworkLayout* layout = requireLineLayout("Could not thaw necessary storepoint in InsertNetworkLinesCommand undo",
                                            "Could not thaw necessary layout in InsertNetworkLinesCommand",
                                            "Could not convert layout to network layout in InsertNetworkLinesCommand");
  if (!layout) {
    return false;
  }
  // The saved_ flag stays set, so a later redo does not take a second snapshot.
  savedLines_.restore(*layout);
  documentChanged(view_update::reorganize_all, "insert network lines command undo");
  banner.dashes();
  return true;
}

} // namespace tvx::app

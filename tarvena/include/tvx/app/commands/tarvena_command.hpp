#pragma once

// The base of every undoable edit: a wxCommand that can always be undone and
// that finds its storepoint and layout again by UUID on every Do and Undo
// (an undo of another command may have replaced them, so no pointer to them
// is kept), with the log banner and failure records every command writes.

#include "tvx/app/commands/project_view_update_hints.hpp"

#include <wx/cmdproc.h>

#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include "tvx/core/utilities/source_location.hpp"
#include <string>
#include <string_view>

namespace tvx {
class GanttLayout;
class Layout;
class NetworkLayout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::app {

class CommandHost;

// The banner of one Do or Undo, logged at information level when made: a
// dash line, the title, a dot line, both as long as the title. The later
// dash and dot lines of the same call have that length too.
class CommandBanner {
public:
  explicit CommandBanner(std::string_view title);
  void dots() const;
  void dashes() const;
  std::size_t length() const { return length_; }

private:
  std::size_t length_;
};

// An error record of a command with the caller's source location.
void log_command_error(std::string_view text, SourceLocation location = SourceLocation::current());

class TarvenaCommand : public wxCommand {
public:
  // The storepoint and layout may be null (a nil UUID is kept). The host is
  // not owned; a null host is a command without a view.
  TarvenaCommand(CommandHost* host, const Storepoint* storepoint, const Layout* layout, const wxString& name);

  bool CanUndo() const override { return true; }

  CommandHost* host() const { return host_; }
  // The open project of the host; null without a host or document.
  Project* project() const;
  // The project's first storepoint (layout) with the command's UUID; null
  // for a nil UUID or when none matches.
  Storepoint* findStorepoint() const;
  Layout* findLayout() const;
  const boost::uuids::uuid& storepointId() const { return storepointId_; }
  const boost::uuids::uuid& layoutId() const { return layoutId_; }

protected:
  // The command's name as UTF-8.
  std::string nameText() const;
  // The failure pair: `infoFormat` at information level with the command's
  // name in its placeholder, then `errorText` at error level from the
  // caller's location.
  void logFailure(std::string_view infoFormat, std::string_view errorText,
                  SourceLocation location = SourceLocation::current()) const;
  // findStorepoint, logging the pair "Could not thaw necessary storepoint in
  // {}" and `errorText` when it finds nothing.
  Storepoint* requireStorepoint(std::string_view errorText,
                                SourceLocation location = SourceLocation::current()) const;
  // findLayout, with the pair "Could not thaw necessary layout in {}".
  Layout* requireLayout(std::string_view errorText,
                        SourceLocation location = SourceLocation::current()) const;
  // The layout as a network layout, with the pair "Could not convert layout
  // to network layout in {}" when it is another kind.
  NetworkLayout* requireNetworkLayout(std::string_view layoutError, std::string_view kindError,
                                      SourceLocation location = SourceLocation::current()) const;
  // The layout as a Gantt layout, with the pair "Could not convert layout
  // to gantt layout in {}" when it is another kind.
  GanttLayout* requireGanttLayout(std::string_view layoutError, std::string_view kindError,
                                  SourceLocation location = SourceLocation::current()) const;
  // requireStorepoint, then requireNetworkLayout: what a network-line
  // command needs before it changes anything.
  NetworkLayout* requireLineLayout(std::string_view storepointError, std::string_view layoutError,
                                   std::string_view kindError,
                                   SourceLocation location = SourceLocation::current()) const;
  // Sets the document's modified flag and sends the hints (flags and
  // description) to all views; nothing without a host.
  void documentChanged(ui::wx::ViewUpdateFlags flags, std::string_view description) const;
  // Hands the host what the user is to be told; nothing without a host.
  void tell(std::string caption, std::string text, bool warning) const;

private:
  CommandHost* host_;
  boost::uuids::uuid storepointId_{};
  boost::uuids::uuid layoutId_{};
};

} // namespace tvx::app

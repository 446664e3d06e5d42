/*
 * Base for undoable commands that remember a storepoint and a layout by uuid instead of by
 * pointer, and look them up again in the host's open project whenever a derived command runs. The
 * require functions build on the find functions: a failed lookup is logged and comes back as null,
 * so a derived command has to test the result before it changes anything. After a change the
 * command reports through documentChanged or tell, which do nothing when there is no host.
 */
#include "tvx/app/commands/tarvena_command.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

// The title's length becomes the width of the rules, so a title of 18 characters is framed by 18
// dashes and 18 dots.
CommandBanner::CommandBanner(std::string_view title) : length_(title.size()) {
  dashes();
  TVX_LOG_INFO("{}", title);
  dots();
}

void CommandBanner::dots() const { TVX_LOG_INFO("{}", std::string(length_, '.')); }

void CommandBanner::dashes() const { TVX_LOG_INFO("{}", std::string(length_, '-')); }

// The entry carries the caller's file, line and function, not those of this helper. The local
// string must live until the log call returns, because origin is built from its c_str pointer.
void log_command_error(std::string_view text, SourceLocation location) {
  const std::string function = qualified_function_name(location.function_name());
  const log_detail::Origin origin{location.file_name(), static_cast<int>(location.line()), function.c_str()};
  log_detail::log(LogLevel::error, &origin, "{}", text);
}

// Passing true to wxCommand marks the command as undoable. A null storepoint or layout sets no id,
// and the find functions treat a nil id as nothing to look for.
TarvenaCommand::TarvenaCommand(CommandHost* host, const Storepoint* storepoint, const Layout* layout,
                               const wxString& name)
    : wxCommand(true, name), host_(host) {
  if (storepoint) {
    storepointId_ = storepoint->getUuid();
  }
  if (layout) {
    layoutId_ = layout->getUuid();
  }
}

Project* TarvenaCommand::project() const { return host_ ? host_->project() : nullptr; }

// Null covers four cases: no host, no open project, a nil id, or a storepoint that is no longer in
// the project.
Storepoint* TarvenaCommand::findStorepoint() const {
  Project* open = project();
  if (!open || storepointId_.is_nil()) {
    return nullptr;
  }
  for (const auto& storepoint : open->storepoints()) {
    if (storepoint->getUuid() == storepointId_) {
      return storepoint.get();
    }
  }
  return nullptr;
}

Layout* TarvenaCommand::findLayout() const {
  Project* open = project();
  if (!open || layoutId_.is_nil()) {
    return nullptr;
  }
  for (const auto& layout : open->layouts()) {
    if (layout->getUuid() == layoutId_) {
      return layout.get();
    }
  }
  return nullptr;
}

std::string TarvenaCommand::nameText() const { return GetName().utf8_string(); }

// The format is only known at run time, hence fmt::runtime. It may use one placeholder, filled
// with the command's name; a second would make fmt throw.
void TarvenaCommand::logFailure(std::string_view infoFormat, std::string_view errorText,
                                SourceLocation location) const {
  TVX_LOG_INFO("{}", fmt::format(fmt::runtime(infoFormat), nameText()));
  log_command_error(errorText, location);
}

Storepoint* TarvenaCommand::requireStorepoint(std::string_view errorText, SourceLocation location) const {
  Storepoint* storepoint = findStorepoint();
  if (!storepoint) {
    logFailure("Could not thaw necessary storepoint in {}", errorText, location);
  }
  return storepoint;
}

Layout* TarvenaCommand::requireLayout(std::string_view errorText, SourceLocation location) const {
  Layout* layout = findLayout();
  if (!layout) {
    logFailure("Could not thaw necessary layout in {}", errorText, location);
  }
  return layout;
}

// A missing layout is logged by requireLayout with layoutError, a layout of another kind here with
// kindError, so one failure gives one error entry.
NetworkLayout* TarvenaCommand::requireNetworkLayout(std::string_view layoutError, std::string_view kindError,
                                                    SourceLocation location) const {
  Layout* layout = requireLayout(layoutError, location);
  if (!layout) {
    return nullptr;
  }
  auto* network = dynamic_cast<NetworkLayout*>(layout);
  if (!network) {
    logFailure("Could not convert layout to network layout in {}", kindError, location);
  }
  return network;
}

GanttLayout* TarvenaCommand::requireGanttLayout(std::string_view layoutError, std::string_view kindError,
                                                SourceLocation location) const {
  Layout* layout = requireLayout(layoutError, location);
  if (!layout) {
    return nullptr;
  }
  auto* gantt = dynamic_cast<GanttLayout*>(layout);
  if (!gantt) {
    logFailure("Could not convert layout to gantt layout in {}", kindError, location);
  }
  return gantt;
}

// The storepoint is only checked for existence and not handed back. It comes first, so when it is
// missing the layout is not looked up and no second error is logged.
NetworkLayout* TarvenaCommand::requireLineLayout(std::string_view storepointError, std::string_view layoutError,
                                                 std::string_view kindError, SourceLocation location) const {
  if (!requireStorepoint(storepointError, location)) {
    return nullptr;
  }
  return requireNetworkLayout(layoutError, kindError, location);
}

void TarvenaCommand::documentChanged(ui::wx::ViewUpdateFlags flags, std::string_view description) const {
  if (host_) {
    host_->documentChanged(flags, description);
  }
}

void TarvenaCommand::tell(std::string caption, std::string text, bool warning) const {
  if (host_) {
    host_->tell(CommandNotice{std::move(caption), std::move(text), warning});
  }
}

} // namespace tvx::app

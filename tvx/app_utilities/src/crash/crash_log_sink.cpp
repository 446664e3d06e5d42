/*
 * Feeds spdlog records into the crash reporter. sink_it_ turns a record into a breadcrumb, and
 * event_level decides whether it also becomes an event for capture_event. The level functions are
 * plain lookups and the sink adds no state of its own.
 */
#include "tvx/app_utilities/crash/crash_log_sink.hpp"

#include "tvx/app_utilities/crash/crash_reporter.hpp"

#include <spdlog/sinks/base_sink.h>

#include <mutex>

namespace tvx::crash {
namespace {

// The cast relies on LogLevel using the same numbers as spdlog's enum; reordering either would
// mislabel records without a compile error.
LogLevel log_level_of(spdlog::level::level_enum level) { return static_cast<LogLevel>(static_cast<int>(level)); }

// Turns each record into a breadcrumb, and errors into events.
template <typename Mutex>
class sentry_sink final : public spdlog::sinks::base_sink<Mutex> {
protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    const LogLevel level = log_level_of(message.level);
    Breadcrumb crumb;
    // The payload and logger name are views that need not end in NUL, so they are copied by
    // length.
    crumb.message.assign(message.payload.data(), message.payload.size());
    crumb.category.assign(message.logger_name.data(), message.logger_name.size());
    crumb.level = std::string(breadcrumb_level(level));
    // spdlog leaves the line at 0 when the call site was not recorded.
    if (message.source.line != 0) {
      crumb.data = SourceData{message.source.filename ? message.source.filename : "", message.source.line,
                              message.source.funcname ? message.source.funcname : "", std::nullopt};
    }
    const std::optional<EventLevel> sent = event_level(level);
    std::string text = sent ? crumb.message : std::string{};
    std::string logger = sent ? crumb.category : std::string{};
    // Added before the event, so the report's breadcrumbs include the failing record itself. The
    // texts were copied above because the crumb is moved from here.
    add_breadcrumb(std::move(crumb));
    if (sent) {
      capture_event(Event{*sent, std::move(logger), std::move(text), std::nullopt});
    }
  }
  void flush_() override {}
};

} // namespace

std::string_view breadcrumb_level(LogLevel level) {
  switch (level) {
  case LogLevel::trace:
  case LogLevel::debug: return "debug";
  case LogLevel::info: return "info";
  case LogLevel::warning: return "warning";
  case LogLevel::error: return "error";
  case LogLevel::critical: return "fatal";
  case LogLevel::off: break;
  }
  return "info";
}

std::optional<EventLevel> event_level(LogLevel level) {
  switch (level) {
  case LogLevel::error: return EventLevel::error;
  case LogLevel::critical: return EventLevel::fatal;
  default: return std::nullopt;
  }
}

std::shared_ptr<spdlog::sinks::sink> make_crash_report_sink() { return std::make_shared<sentry_sink<std::mutex>>(); }

} // namespace tvx::crash

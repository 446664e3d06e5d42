#pragma once

// The log sink that feeds the crash-report client: every record becomes a
// breadcrumb, and errors and critical records also become events.

#include "tvx/core/utilities/log.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace spdlog::sinks {
class sink;
}

namespace tvx::crash {

enum class EventLevel;

// The breadcrumb level of a log level: "debug", "info", "warning", "error"
// or "fatal".
std::string_view breadcrumb_level(LogLevel level);
// The level of the event a record makes; empty when it makes none.
std::optional<EventLevel> event_level(LogLevel level);

// A new sink (std::mutex guarded) forwarding to the crash-report client.
std::shared_ptr<spdlog::sinks::sink> make_crash_report_sink();

} // namespace tvx::crash

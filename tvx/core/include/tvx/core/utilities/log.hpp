#pragma once

// Logging of the model. Errors carry their source location (the file relative
// to the project root, the line and the qualified function name); warnings and
// information carry none. Include this from source files only.
//
// The format string is checked when the call compiles; the record is
// formatted, out of line, only when the default logger lets its level
// through, so a file that logs compiles no formatting engine.

#include "tvx/core/utilities/log_text_head.hpp"
#include "tvx/core/utilities/source_location.hpp"

#include <fmt/core.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// The levels of the default logger, in its order.
enum class LogLevel { trace, debug, info, warning, error, critical, off };

// While one lives on a thread (a file load or an import, say), each kind of
// record (one call site's format at one level) is written the first
// `written` times; later ones are only counted and told in one line per kind
// when the limit goes, so that a damaged file of many like faults cannot
// flood the log, however its faults alternate. Limits nest: the innermost
// one counts. Every import opens one for its whole run; an import that also
// keeps messages for the user bounds them through keep() and adds
// notKept()'s lines to them.
class LogRepeatLimit {
public:
  static constexpr std::size_t written = 100;
  LogRepeatLimit();
  ~LogRepeatLimit();
  LogRepeatLimit(const LogRepeatLimit&) = delete;
  LogRepeatLimit& operator=(const LogRepeatLimit&) = delete;

  // The innermost limit of this thread, or null.
  static LogRepeatLimit* active();

  // Whether a record of this format and level is written; counts it.
  bool admit(LogLevel level, fmt::string_view format);
  // The same for a record a helper writes for its caller: its kind is the
  // caller's place in the source.
  bool admit(LogLevel level, const SourceLocation& site, std::string_view text);

  // For a list of messages an import keeps for the user: whether the message
  // made at `site` is kept (the first `written` of each place are); counts it.
  bool keep(const SourceLocation& site, std::string_view text);
  // Whether one more record of this level made at `site` (for
  // `keepsOnlyCount`, one more message kept from `site`) would only be
  // counted, its place past the limit: its text need not be made then, and
  // an empty one counts the same.
  bool logsOnlyCount(LogLevel level, const SourceLocation& site) const;
  bool keepsOnlyCount(const SourceLocation& site) const;
  // For each place of more messages than were kept, in the order the places
  // were first met: "{count} more messages like this were not kept: {first
  // message}".
  std::vector<std::string> notKept() const;

  struct Kinds; // the source's own

private:
  std::unique_ptr<Kinds> kinds_;
  LogRepeatLimit* outer_;
};

// Writes a record a helper makes for its caller (a warning that also goes
// into an import's messages): limited as a record of the caller's place.
void log_for_caller(LogLevel level, const SourceLocation& site, std::string_view text);
// Whether log_for_caller needs the text of such a record: not when its level
// is not written, nor when its place is past the thread's repeat limit (an
// empty text then counts the same).
bool log_for_caller_needs_text(LogLevel level, const SourceLocation& site);

// "bool tvx::Storepoint::deleteActivity(const uuid&)" -> "tvx::Storepoint::deleteActivity".
// Anonymous namespaces read "{anonymous}" whichever compiler named them.
std::string qualified_function_name(std::string_view pretty_function);

namespace log_detail {

// Where a record was written; only errors carry one.
struct Origin {
  const char* file;
  int line;
  const char* function;
};

bool lets_through(LogLevel level);
// `unformatted` bytes of the arguments' texts are left out of the
// formatted record (the rest of each LogTextHead); the record is cut as
// if they were in it.
void write(LogLevel level, const Origin* origin, fmt::string_view format, fmt::format_args args,
           std::size_t unformatted);

template <typename Arg>
constexpr std::size_t unformatted_bytes(const Arg&) {
  return 0;
}
inline std::size_t unformatted_bytes(const LogTextHead& text) { return text.size - text.head.size(); }

template <typename... Args>
void log(LogLevel level, const Origin* origin, fmt::format_string<Args...> format, Args&&... args) {
  if (lets_through(level)) {
    write(level, origin, fmt::string_view(format), fmt::make_format_args(args...),
          (std::size_t{0} + ... + unformatted_bytes(args)));
  }
}

} // namespace log_detail
} // namespace tvx

// A LogTextHead writes its head; log_detail::log counts the rest.
template <>
struct fmt::formatter<tvx::LogTextHead> : fmt::formatter<fmt::string_view> {
  template <typename FormatContext>
  auto format(const tvx::LogTextHead& text, FormatContext& context) const {
    return fmt::formatter<fmt::string_view>::format(fmt::string_view(text.head), context);
  }
};

#define TVX_LOG_AT_(level_, ...)                                                                  \
  do {                                                                                            \
    static const std::string tvx_log_function_ = ::tvx::qualified_function_name(__PRETTY_FUNCTION__); \
    const ::tvx::log_detail::Origin tvx_log_origin_{__FILE__, __LINE__, tvx_log_function_.c_str()}; \
    ::tvx::log_detail::log(level_, &tvx_log_origin_, __VA_ARGS__);                                \
  } while (false)

// An error with its source location.
#define TVX_LOG_ERROR(...) TVX_LOG_AT_(::tvx::LogLevel::error, __VA_ARGS__)
// A critical error with its source location.
#define TVX_LOG_CRITICAL(...) TVX_LOG_AT_(::tvx::LogLevel::critical, __VA_ARGS__)
// Records without a location.
#define TVX_LOG_WARN(...) ::tvx::log_detail::log(::tvx::LogLevel::warning, nullptr, __VA_ARGS__)
#define TVX_LOG_INFO(...) ::tvx::log_detail::log(::tvx::LogLevel::info, nullptr, __VA_ARGS__)
#define TVX_LOG_DEBUG(...) ::tvx::log_detail::log(::tvx::LogLevel::debug, nullptr, __VA_ARGS__)

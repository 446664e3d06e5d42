#pragma once

// Logging of the model. Errors carry their source location (the file relative
// to the project root, the line and the qualified function name); warnings and
// information carry none. Include this from source files only.
//
// The format string is checked when the call compiles; the record is
// formatted, out of line, only when the default logger lets its level
// through, so a file that logs compiles no formatting engine.

#include <fmt/core.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tvx {

// The levels of the default logger, in its order.
enum class LogLevel { trace, debug, info, warning, error, critical, off };

// The most bytes of a record's text that are written: a longer record (one
// quoting a whole stored text of a file) is cut there, with a note of how
// many bytes were left out.
inline constexpr std::size_t max_log_record_bytes = 1024;

// While one lives on a thread (a file load, say), each kind of record (one
// call site's format at one level) is written the first `written` times;
// later ones are only counted and told in one line per kind when the limit
// goes, so that a damaged file of many like faults cannot flood the log.
// Limits nest: the innermost one counts.
class LogRepeatLimit {
public:
  static constexpr std::size_t written = 100;
  LogRepeatLimit();
  ~LogRepeatLimit();
  LogRepeatLimit(const LogRepeatLimit&) = delete;
  LogRepeatLimit& operator=(const LogRepeatLimit&) = delete;

  // Whether a record of this format and level is written; counts it.
  bool admit(LogLevel level, fmt::string_view format);

  struct Kinds; // the source's own

private:
  std::unique_ptr<Kinds> kinds_;
  LogRepeatLimit* outer_;
};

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
void write(LogLevel level, const Origin* origin, fmt::string_view format, fmt::format_args args);

template <typename... Args>
void log(LogLevel level, const Origin* origin, fmt::format_string<Args...> format, Args&&... args) {
  if (lets_through(level)) {
    write(level, origin, fmt::string_view(format), fmt::make_format_args(args...));
  }
}

} // namespace log_detail
} // namespace tvx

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

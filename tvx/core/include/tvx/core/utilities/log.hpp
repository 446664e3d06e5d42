#pragma once

// Logging of the model. Errors carry their source location (the file relative
// to the project root, the line and the qualified function name); warnings and
// information carry none. Include this from source files only.

#include <spdlog/spdlog.h>

#include <string>
#include <string_view>

namespace tvx {

// "bool tvx::Storepoint::deleteActivity(const uuid&)" -> "tvx::Storepoint::deleteActivity".
std::string qualified_function_name(std::string_view pretty_function);

} // namespace tvx

#define TVX_LOG_AT_(level_, ...)                                                                  \
  do {                                                                                            \
    static const std::string tvx_log_function_ = ::tvx::qualified_function_name(__PRETTY_FUNCTION__); \
    ::spdlog::default_logger_raw()->log(                                                          \
        ::spdlog::source_loc{__FILE__, __LINE__, tvx_log_function_.c_str()}, level_, __VA_ARGS__); \
  } while (false)

// An error with its source location.
#define TVX_LOG_ERROR(...) TVX_LOG_AT_(::spdlog::level::err, __VA_ARGS__)
// A critical error with its source location.
#define TVX_LOG_CRITICAL(...) TVX_LOG_AT_(::spdlog::level::critical, __VA_ARGS__)
// Records without a location.
#define TVX_LOG_WARN(...) ::spdlog::warn(__VA_ARGS__)
#define TVX_LOG_INFO(...) ::spdlog::info(__VA_ARGS__)
#define TVX_LOG_DEBUG(...) ::spdlog::debug(__VA_ARGS__)

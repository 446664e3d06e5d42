#pragma once

// Where a call was made, taken at the call site: file, function, line and
// column. The same shape as std::source_location, which clang 14 (the
// sanitizer and fuzz builds' compiler) cannot provide with GCC 12's standard
// library: clang takes the call site from its builtins, GCC from
// std::source_location.

#include <cstdint>
#if !defined(__clang__)
#include <source_location>
#endif

namespace tvx {

class SourceLocation {
public:
  constexpr SourceLocation() noexcept = default;

#if defined(__clang__)
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          const char* function = __builtin_FUNCTION(),
                                          std::uint_least32_t line = __builtin_LINE(),
                                          std::uint_least32_t column = __builtin_COLUMN()) noexcept {
    return SourceLocation(file, function, line, column);
  }
#else
  static constexpr SourceLocation current(std::source_location where = std::source_location::current()) noexcept {
    return SourceLocation(where.file_name(), where.function_name(), where.line(), where.column());
  }
#endif

  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }
  constexpr std::uint_least32_t column() const noexcept { return column_; }

private:
  constexpr SourceLocation(const char* file, const char* function, std::uint_least32_t line,
                           std::uint_least32_t column) noexcept
      : file_(file), function_(function), line_(line), column_(column) {}

  const char* file_ = "";
  const char* function_ = "";
  std::uint_least32_t line_ = 0;
  std::uint_least32_t column_ = 0;
};

} // namespace tvx

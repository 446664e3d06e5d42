#pragma once

// Markup every report table shares.

#include <optional>
#include <string_view>

namespace tvx {

inline constexpr std::string_view report_table_open =
    "<table width=\"100%\" border=\"0\" cellspacing=\"2\" cellpadding=\"1\">\n";
inline constexpr std::string_view report_indent = "&nbsp;&nbsp;&nbsp;&nbsp;";

// The text before the first "=" and after it, each trimmed of white space;
// no heading when there is no "=".
struct ReportColumnSpec {
  std::string_view key;
  std::optional<std::string_view> heading;
};

inline std::string_view trim_report_text(std::string_view text) {
  constexpr std::string_view space = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

inline ReportColumnSpec split_report_column(std::string_view value) {
  const std::size_t equals = value.find('=');
  if (equals == std::string_view::npos) {
    return {trim_report_text(value), std::nullopt};
  }
  return {trim_report_text(value.substr(0, equals)), trim_report_text(value.substr(equals + 1))};
}

} // namespace tvx

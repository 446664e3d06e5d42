/*
 * Scans a report template once from front to back and returns the first fault in its double-brace
 * markers, worded without a closing full stop, or nothing when the markers pass. A stack of open
 * sections pairs each closing marker with the section opened last, and a running line count gives
 * the messages their lines. Markers of other kinds pass without a look at their content.
 */
#include "tvx/core/report/report_markup_check.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace tvx {
namespace {

constexpr std::string_view marker_open = "{{";
constexpr std::string_view marker_close = "}}";

// A section's name as the marker gives it, without surrounding blanks.
std::string_view section_name(std::string_view marker) {
  constexpr std::string_view blanks = " \t\r\n";
  const std::size_t first = marker.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return marker.substr(first, marker.find_last_not_of(blanks) - first + 1);
}

// The name is a view into the checked text, so an entry is good only while that text lives.
struct OpenSection {
  std::string_view name;
  std::size_t line;
};

} // namespace

std::optional<std::string> report_markup_fault(std::string_view text) {
  std::vector<OpenSection> open;
  std::optional<std::size_t> pragma_line;
  // Lines are counted as the scan moves on, never again from the start.
  std::size_t line = 1;
  std::size_t counted = 0;
  const auto line_at = [&](std::size_t at) {
    // Counts only the line feeds since the last call, so the positions asked for must never go
    // down.
    line += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                                text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    counted = at;
    return line;
  };
  for (std::size_t at = text.find(marker_open); at != std::string_view::npos; at = text.find(marker_open, at)) {
    const std::size_t begin = at + marker_open.size();
    const std::size_t end = text.find(marker_close, begin);
    const std::size_t here = line_at(at);
    if (end == std::string_view::npos) {
      return fmt::format("the marker opened in line {} is never closed", here);
    }
    const std::string_view marker = text.substr(begin, end - begin);
    // "{{}}" has no first character, and front() on an empty view is undefined.
    const char kind = marker.empty() ? '\0' : marker.front();
    if (kind == '=') {
      return fmt::format("the marker in line {} changes the delimiters, which reports do not allow", here);
    }
    if (kind == '%') {
      if (pragma_line) {
        return fmt::format("the marker in line {} is a second pragma after the one of line {}, and a template "
                           "takes one at most",
                           here, *pragma_line);
      }
      pragma_line = here;
    } else if (kind == '#') {
      // Tested before the push, so a nesting of exactly the limit passes and one level more is
      // refused.
      if (open.size() == max_report_section_depth) {
        return fmt::format("its sections nest deeper than {} levels (line {})", max_report_section_depth, here);
      }
      open.push_back(OpenSection{section_name(marker.substr(1)), here});
    } else if (kind == '/') {
      const std::string_view name = section_name(marker.substr(1));
      if (open.empty()) {
        return fmt::format("the section \"{}\" closed in line {} was never opened", name, here);
      }
      if (open.back().name != name) {
        return fmt::format("the section \"{}\" closed in line {} is not the one open, \"{}\" of line {}", name, here,
                           open.back().name, open.back().line);
      }
      open.pop_back();
    }
    // The search resumes after the closing braces, so "{{a{{b}}" is one marker with the content
    // "a{{b".
    at = end + marker_close.size();
  }
  // Of several sections left open, the innermost is the one reported.
  if (!open.empty()) {
    return fmt::format("the section \"{}\" opened in line {} is never closed", open.back().name, open.back().line);
  }
  return std::nullopt;
}

} // namespace tvx

/*
 * Derives a short name from a project name by trying four patterns from the most to the least
 * specific and returning the first result. "Plant XYZ200" gives "XYZ200", "New Harbour Bridge"
 * gives "NHB", "New harbour bridge" gives "Nhb" and "Harbour bridge" gives "Harbour".
 */
#include "tvx/ui/wx/dialogs/project_short_name.hpp"

#include <boost/regex.hpp>

#include <locale>

namespace tvx::ui::wx {
namespace {

// Compiled once, in the classic locale, so "\b" and "\w" stay ASCII.
boost::regex short_name_regex(const char* pattern) {
  boost::regex regex;
  // The locale has to be set before the pattern, because imbue discards any expression the regex
  // already holds.
  regex.imbue(std::locale::classic());
  regex.assign(pattern, boost::regex::perl);
  return regex;
}

// The first captures of every match, concatenated; empty below three.
std::string short_name_initials(std::string_view name, const boost::regex& regex) {
  std::string initials;
  std::size_t count = 0;
  for (boost::cregex_iterator it(name.data(), name.data() + name.size(), regex), end; it != end; ++it) {
    initials += (*it)[1].str();
    ++count;
  }
  // Each match adds one letter, so names with one or two initials give an empty string, which
  // tells the caller to try its next pattern.
  return count >= 3 ? initials : std::string();
}

} // namespace

std::string make_project_short_name(std::string_view project_name) {
  static const boost::regex capitals_run = short_name_regex("([A-Z0-9]{3,})");
  static const boost::regex word_capitals = short_name_regex("\\b([A-Z])");
  static const boost::regex word_letters = short_name_regex("\\b([a-zA-Z])");
  static const boost::regex first_word = short_name_regex("\\b(\\w+)\\b");

  const char* begin = project_name.data();
  const char* end = begin + project_name.size();
  boost::cmatch match;
  if (boost::regex_search(begin, end, match, capitals_run)) {
    return match[1].str();
  }
  if (std::string initials = short_name_initials(project_name, word_capitals); !initials.empty()) {
    return initials;
  }
  if (std::string initials = short_name_initials(project_name, word_letters); !initials.empty()) {
    return initials;
  }
  if (boost::regex_search(begin, end, match, first_word)) {
    return match[1].str();
  }
  // Reached when the name has no word character at all, such as "---" or an empty name.
  return {};
}

} // namespace tvx::ui::wx

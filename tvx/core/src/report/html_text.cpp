/*
 * Converts between plain text and HTML text for the report tables. Text bound for a cell goes
 * through escape_html first and, if it may hold several lines, through newlines_to_br afterwards.
 */
#include "tvx/core/report/html_text.hpp"

#include <array>
#include <utility>

namespace tvx {

std::string escape_html(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Each input character is looked at once, so the ampersands of entities already written are not
  // escaped again: "<&" becomes "&lt;&amp;".
  for (const char character : text) {
    switch (character) {
    case '&': escaped += "&amp;"; break;
    case '"': escaped += "&quot;"; break;
    case '\'': escaped += "&#39;"; break;
    case '<': escaped += "&lt;"; break;
    case '>': escaped += "&gt;"; break;
    default: escaped += character;
    }
  }
  return escaped;
}

namespace {

// Builds a new string instead of editing in place, and resumes the search after each match, so
// inserted text is never searched again. The text to find must not be empty, or the position would
// not advance.
void replace_every(std::string& text, std::string_view from, std::string_view to) {
  std::string replaced;
  replaced.reserve(text.size());
  std::size_t position = 0;
  for (std::size_t found; (found = text.find(from, position)) != std::string::npos; position = found + from.size()) {
    replaced.append(text, position, found - position);
    replaced += to;
  }
  replaced.append(text, position, std::string::npos);
  text = std::move(replaced);
}

} // namespace

std::string unescape_html(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> entities{{
      {"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}}};
  std::string result(text);
  for (const auto& [entity, character] : entities) {
    replace_every(result, entity, character);
  }
  return result;
}

std::string newlines_to_br(std::string_view text) {
  std::string result(text);
  replace_every(result, "\n", "<br>");
  return result;
}

} // namespace tvx

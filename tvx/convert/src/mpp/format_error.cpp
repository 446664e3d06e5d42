/*
 * Builds the messages for a place in a file that cannot be parsed. An error carries either an
 * expected and a found text or a free reason, and a non-empty reason decides the form of the
 * message. The constructors hand the message to std::runtime_error, while in_file composes it
 * again from the kept members with the file's name in front.
 */
#include "tvx/convert/mpp/format_error.hpp"

#include "tvx/core/utilities/string_conversion.hpp"

#include <utility>

namespace mpp {
namespace {

constexpr std::size_t quoted_characters = 80;

// The text as a message may quote it: escaped, and cut after a number of
// characters (never inside an escape or a UTF-8 sequence).
std::string quoted_text(std::string_view text) {
  const std::string escaped = tvx::escape_cntrl(text);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < escaped.size(); ++characters) {
    // Tested only while text remains, so exactly 80 characters are kept whole and 81 are cut to 80
    // and the dots.
    if (characters == quoted_characters) {
      return escaped.substr(0, i) + "...";
    }
    const auto byte = static_cast<unsigned char>(escaped[i]);
    // Steps over one shown character: four bytes for an escape that begins with a backslash and x,
    // otherwise the length told by the UTF-8 lead byte, so 0xC3 steps two.
    i += byte == '\\' && i + 1 < escaped.size() && escaped[i + 1] == 'x' ? 4
         : byte < 0x80                                                   ? 1
         : byte >= 0xF0                                                  ? 4
         : byte >= 0xE0                                                  ? 3
                                                                         : 2;
  }
  return escaped;
}

std::string position(std::uint32_t line, std::uint32_t column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string what_went_wrong(const std::string& expected, const std::string& found, const std::string& reason) {
  if (!reason.empty()) {
    return ": " + tvx::escape_cntrl(reason);
  }
  return ". Expected '" + quoted_text(expected) + "', found '" + quoted_text(found) + "'";
}

} // namespace

// The base is initialised before the members, so the message is built from the strings before they
// are moved away.
format_error::format_error(std::uint32_t line_, std::uint32_t column_, std::string expected_, std::string found_)
    : std::runtime_error("Format error in " + position(line_, column_) + what_went_wrong(expected_, found_, {})),
      line(line_), column(column_), expected(std::move(expected_)), found(std::move(found_)) {}

// The unnamed int only tells this constructor from the one with an expected and a found text.
format_error::format_error(std::uint32_t line_, std::uint32_t column_, std::string reason_, int)
    : std::runtime_error("Format error in " + position(line_, column_) + what_went_wrong({}, {}, reason_)), line(line_),
      column(column_), reason(std::move(reason_)) {}

format_error format_error::because(std::uint32_t line, std::uint32_t column, std::string reason) {
  return format_error(line, column, std::move(reason), 0);
}

std::string format_error::in_file(std::string_view file) const {
  return tvx::escape_cntrl(file) + (line == 0 ? std::string() : ", " + position(line, column)) +
         what_went_wrong(expected, found, reason);
}

} // namespace mpp

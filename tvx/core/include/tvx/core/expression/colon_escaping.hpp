#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace tvx {

// Stored keys and typed-value texts are a kind word, a colon and fields
// separated by further colons ("Time Period:{}/{}", "ActivityExpression:{}").
// A free-text field (an expression's source, a string value, a name) is
// written through escape_colons so that the colons left in the key are
// separators only: every ":" of the field is written as the four characters
// "\x3A", and an extra backslash goes before any "\x3A" the field already
// held. Only the text given to the placeholder is escaped, never the literal
// parts of the format text. unescape_colons reads one such field back.
//
// The form has no spelling of its own for a backslash directly before a
// colon: "\:" is written "\\x3A", like the four characters "\x3A", and so
// reads back as "\x3A". Stored files depend on the form, so it stays; every
// text without a backslash before a colon reads back byte for byte.

// The four characters that stand for a colon in a stored field.
inline constexpr std::string_view escaped_colon = "\\x3A";

// A view of a field to be written through a "{}" placeholder with its colons
// escaped. It holds no copy: the text must outlive the format call. It takes
// no format options.
struct escape_colons {
  explicit escape_colons(std::string_view field) : text(field) {}
  std::string_view text;
};

// Writes the field, escaped byte by byte, straight to the output.
template <class Output>
Output write_escaped_colons(std::string_view field, Output out) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ':') {
      for (const char e : escaped_colon) {
        *out++ = e;
      }
      continue;
    }
    if (field.substr(i).starts_with(escaped_colon)) {
      *out++ = '\\';
    }
    *out++ = c;
  }
  return out;
}

// The format text with its one placeholder filled by the escaped field:
// format_escaped("Calendar Ref:{}", name).
std::string format_escaped(fmt::format_string<escape_colons> format, std::string_view field);

// Reads back one stored field as the key's reader cut it out: "\x3A" not
// preceded by a backslash (in the stored text) becomes ":", then "\\x3A"
// becomes "\x3A".
std::string unescape_colons(std::string_view stored);

} // namespace tvx

template <>
struct fmt::formatter<tvx::escape_colons> {
  constexpr auto parse(format_parse_context& context) -> decltype(context.begin()) {
    const auto it = context.begin();
    if (it != context.end() && *it != '}') {
      context.on_error("escape_colons takes no format options");
    }
    return it;
  }

  template <class FormatContext>
  auto format(const tvx::escape_colons& field, FormatContext& context) const -> decltype(context.out()) {
    return tvx::write_escaped_colons(field.text, context.out());
  }
};

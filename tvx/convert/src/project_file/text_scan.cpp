/*
 * Reads numbers out of text by walking a format string beside it, with "{}" marking each number
 * and other characters matched literally. The two public overloads share one template for integers
 * and doubles. A mismatch returns false with a message in error.
 */
#include "tvx/convert/project_file/text_scan.hpp"

#include "tvx/core/utilities/ascii_chars.hpp"

#include <charconv>
#include <system_error>

namespace tvx {
namespace {

// The number of placeholders must equal the size of values. Numbers stored before a failure stay
// in values, so callers should use them only after true.
template <class Number>
bool scan(std::string_view text, std::string_view format, std::span<Number> values, std::string& error) {
  std::size_t at = 0;
  std::size_t next_value = 0;
  for (std::size_t f = 0; f < format.size();) {
    if (format.compare(f, 2, "{}") == 0) {
      if (next_value == values.size()) {
        error = "More placeholders than values";
        return false;
      }
      while (at < text.size() && is_ascii_space(text[at])) {
        ++at;
      }
      // from_chars takes "-" but not "+".
      if (at < text.size() && text[at] == '+' && at + 1 < text.size() && text[at + 1] != '-') {
        // For "+5" the sign is skipped and 5 is read; for "+-5" it stays, and from_chars rejects
        // the text.
        ++at;
      }
      Number value{};
      const char* first = text.data() + at;
      const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
      if (ec == std::errc::result_out_of_range) {
        error = "Value out of range";
        return false;
      }
      if (ec != std::errc{}) {
        error = "Invalid number at offset " + std::to_string(at);
        return false;
      }
      values[next_value++] = value;
      at += static_cast<std::size_t>(end - first);
      f += 2;
      continue;
    }
    // "{{" and "}}" stand for one brace of the text.
    const bool doubled_brace = (format[f] == '{' || format[f] == '}') && f + 1 < format.size() &&
                               format[f + 1] == format[f];
    if (at >= text.size() || text[at] != format[f]) {
      error = "Text does not match the format at offset " + std::to_string(at);
      return false;
    }
    ++at;
    // The format moves by two for a doubled brace while the text moves by one, so "{{" matches a
    // single "{".
    f += doubled_brace ? 2 : 1;
  }
  if (next_value != values.size()) {
    error = "Fewer placeholders than values";
    return false;
  }
  return true;
}

} // namespace

bool scan_numbers(std::string_view text, std::string_view format, std::span<std::int32_t> values,
                  std::string& error) {
  return scan(text, format, values, error);
}

bool scan_numbers(std::string_view text, std::string_view format, std::span<double> values, std::string& error) {
  return scan(text, format, values, error);
}

} // namespace tvx

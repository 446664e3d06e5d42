/*
 * Recognises the header line of a file and takes the format version and the compression flag from
 * it. Both fields are found by searching for their key, so their order and any other fields do not
 * matter. A field that cannot be found is logged and gets a default, while a version number too
 * large for 32 bits throws.
 */
#include "tvx/convert/project_file/tqd_header.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/utilities/log.hpp"

#include <cctype>

namespace tvx {
namespace {

constexpr std::string_view header_opening = "TQD!!!!";
constexpr std::string_view header_closing = "!!!!DQT";

// Returns 0 when the position is at the end of the text, so callers may pass the place just after
// the last character.
std::size_t digits_at(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
    ++end;
  }
  return end - at;
}

// Callers pass nothing but digits, so a failed conversion means overflow: 2147483648 is one too
// many.
std::int32_t header_number(std::string_view digits) {
  if (auto value = int32_from_text(digits)) {
    return *value;
  }
  TVX_LOG_ERROR("Version number in header too large: {}", digits);
  throw deserialization_user_error(file_corrupt_message);
}

} // namespace

bool is_tqd_header(std::string_view line) {
  return line.starts_with(header_opening) && line.ends_with(header_closing);
}

FileFormatVersion tqd_header_version(std::string_view line) {
  constexpr std::string_view key = "VERSION=";
  for (std::size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
    const std::size_t major_at = at + key.size();
    const std::size_t major_digits = digits_at(line, major_at);
    const std::size_t dot = major_at + major_digits;
    // A key without a well-formed number is passed over and the search goes on behind it.
    // "VERSION=5.1|" gives 5 and 1; without the closing bar the same text is no match.
    if (major_digits == 0 || dot >= line.size() || line[dot] != '.') {
      continue;
    }
    const std::size_t minor_digits = digits_at(line, dot + 1);
    const std::size_t bar = dot + 1 + minor_digits;
    if (minor_digits == 0 || bar >= line.size() || line[bar] != '|') {
      continue;
    }
    return FileFormatVersion{header_number(line.substr(major_at, major_digits)),
                          header_number(line.substr(dot + 1, minor_digits))};
  }
  TVX_LOG_ERROR("Couldn't extract version from header string");
  return FileFormatVersion{0, 0};
}

bool tqd_header_is_compressed(std::string_view line) {
  constexpr std::string_view key = "COMPRESSION=";
  for (std::size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
    const std::string_view value = line.substr(at + key.size());
    // The bar is part of the comparison, so a longer word that merely begins with yes or no is not
    // accepted.
    if (value.starts_with("yes|")) {
      return true;
    }
    if (value.starts_with("no|")) {
      return false;
    }
  }
  TVX_LOG_ERROR("Couldn't extract compression from header string");
  // A header without a readable flag is taken to be compressed.
  return true;
}

} // namespace tvx

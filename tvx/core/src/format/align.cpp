#include "tvx/core/format/align.hpp"

#include "tvx/core/utilities/log.hpp"

#include <array>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

namespace tvx {

namespace {

constexpr std::array<std::string_view, 3> valign_names{"top", "center", "bottom"};
constexpr std::array<std::string_view, 3> halign_names{"left", "center", "right"};

template <class Align>
std::string_view name_of(Align align, const std::array<std::string_view, 3>& names) {
  const auto index = static_cast<std::size_t>(align);
  return index < names.size() ? names[index] : std::string_view();
}

// Reads one word and lower-cases it byte by byte; empty when nothing was read
// (the stream then has its fail state).
std::optional<std::string> read_lower_word(std::istream& stream) {
  std::string word;
  if (!(stream >> word)) {
    return std::nullopt;
  }
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return word;
}

template <class Align>
std::optional<Align> find_name(std::string_view word, const std::array<std::string_view, 3>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (word == names[i]) {
      return static_cast<Align>(i);
    }
  }
  return std::nullopt;
}

// The text as one alignment read from a stream that does not skip leading
// white space, and nothing after it.
template <class Align>
std::optional<Align> whole_text_as(std::string_view text) {
  std::istringstream stream{std::string(text)};
  stream >> std::noskipws;
  Align align{};
  if (!(stream >> align) || stream.peek() != std::istringstream::traits_type::eof()) {
    return std::nullopt;
  }
  return align;
}

} // namespace

std::string_view valign_name(VAlign align) { return name_of(align, valign_names); }

std::string_view halign_name(HAlign align) { return name_of(align, halign_names); }

std::ostream& operator<<(std::ostream& stream, VAlign align) { return stream << valign_name(align); }

std::ostream& operator<<(std::ostream& stream, HAlign align) { return stream << halign_name(align); }

std::istream& operator>>(std::istream& stream, VAlign& align) {
  const std::optional<std::string> word = read_lower_word(stream);
  if (!word) {
    return stream;
  }
  if (const auto found = find_name<VAlign>(*word, valign_names)) {
    align = *found;
    return stream;
  }
  // Logged before the fail state is set, since a stream may throw there.
  TVX_LOG_ERROR("cannot convert '{}' to VAlign type", *word);
  stream.setstate(std::ios_base::failbit);
  return stream;
}

std::istream& operator>>(std::istream& stream, HAlign& align) {
  const std::optional<std::string> word = read_lower_word(stream);
  if (!word) {
    return stream;
  }
  if (const auto found = find_name<HAlign>(*word, halign_names)) {
    align = *found;
    return stream;
  }
  TVX_LOG_ERROR("cannot convert '{}' to HAlign type", *word);
  stream.setstate(std::ios_base::failbit);
  return stream;
}

std::optional<VAlign> valign_from_string(std::string_view text) { return whole_text_as<VAlign>(text); }

std::optional<HAlign> halign_from_string(std::string_view text) { return whole_text_as<HAlign>(text); }

} // namespace tvx

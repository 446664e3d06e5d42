#pragma once

#include <cstddef>
#include <string_view>

namespace tvx::xl {

// The most characters a cell's text holds.
inline constexpr std::size_t max_cell_characters = 32'767;

// The UTF-8 text's characters.
std::size_t text_characters(std::string_view text);

// cut_to_cell_limit of a text longer than max_cell_characters bytes, its
// characters counted.
std::string_view cut_counted_to_cell_limit(std::string_view text);

// The longest start of the UTF-8 text that a cell holds: at most
// max_cell_characters characters, never ending inside a character. Inlined:
// every text cell asks, and nearly every text is shorter in bytes alone.
inline std::string_view cut_to_cell_limit(std::string_view text) {
  return text.size() <= max_cell_characters ? text : cut_counted_to_cell_limit(text);
}

} // namespace tvx::xl

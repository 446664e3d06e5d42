#pragma once

#include <cstddef>
#include <string_view>

namespace tvx::xl {

// The most characters a cell's text holds.
inline constexpr std::size_t max_cell_characters = 32'767;

// The longest start of the UTF-8 text that a cell holds: at most
// max_cell_characters characters, never ending inside a character.
std::string_view cut_to_cell_limit(std::string_view text);

} // namespace tvx::xl

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// Bounds a settings file keeps before it is given to the TOML parser. The
// parser descends once for each segment of a dotted key or table header and
// for each nested value, so a hostile file of deep keys would overflow the
// stack on every start; files outside these bounds are set aside unparsed.
// Settings files the program writes stay far inside them.

// The largest settings file that is read (the real ones are a few KB).
inline constexpr std::size_t max_settings_file_bytes = std::size_t{4} << 20;
// The longest line; a saved window layout is a few KB on one line.
inline constexpr std::size_t max_settings_line_bytes = std::size_t{64} << 10;
// The most segments of one dotted key or table header ("a.b.c" has three).
inline constexpr int max_settings_key_segments = 32;
// The deepest nesting of a value: the segments of its table header and of
// its keys, plus the arrays and inline tables around it.
inline constexpr int max_settings_nesting = 64;

// What makes the text break a bound other than the file size, with its line
// number; empty when it keeps them all. One linear pass; it does not judge
// whether the text is valid TOML.
std::optional<std::string> settings_text_out_of_bounds(std::string_view text);

} // namespace tvx

#pragma once

// Character classes as the classic locale defines them, without a locale
// look-up: for parsing texts whose syntax is fixed ASCII.

namespace tvx {

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An ASCII capital as its small letter; every other byte as itself.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace tvx

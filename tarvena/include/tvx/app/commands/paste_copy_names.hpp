#pragma once

// The names under which a paste adds a clipboard calendar or resource that
// meets a different one of the same name: the name's trailing number moved
// on until the name is free. Clipboard names may come from another
// program, so they are split by hand, capped in length and counted only up
// to the largest 32-bit number.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::app {

// The longest name a copy gets, in bytes.
inline constexpr std::size_t paste_copy_name_max_bytes = 255;

// A name split before its trailing decimal digits.
struct TrailingNumberSplit {
  std::string_view base;
  // The digits' value, up to UINT32_MAX; empty without trailing digits.
  std::optional<std::uint32_t> number;
};

TrailingNumberSplit split_trailing_number(std::string_view name);

using PasteNameTaken = std::function<bool(const std::string&)>;

// "Standard" gives "Standard 1", "Night5" "Night 6": the base trimmed, a
// blank, the number plus one (1 without one), moved on while taken. Empty
// when every number up to UINT32_MAX is taken.
std::optional<std::string> calendar_copy_name(std::string_view name, const PasteNameTaken& taken);

// "Crane" gives "Crane 1", "Crane 5" "Crane 6", "Crane7" "Crane8": the
// base as it is (a blank added after a name without digits unless it ends
// with one), from the name's own number (1 without one), moved on while
// taken. Empty when every number up to UINT32_MAX is taken.
std::optional<std::string> resource_copy_name(std::string_view name, const PasteNameTaken& taken);

} // namespace tvx::app

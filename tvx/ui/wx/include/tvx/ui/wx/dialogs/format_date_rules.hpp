#pragma once

// The date format page's separator choice: "<None>" for no separator,
// "<Space>" for one blank, any other item its own text.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tvx::ui::wx {

std::span<const char* const> format_date_separator_items();

// The item that shows the separator; empty for a text no item names.
std::optional<int> format_date_separator_index(std::string_view separator);

// The separator an item stands for; empty for an index outside the items.
std::optional<std::string> format_date_separator_of(int index);

} // namespace tvx::ui::wx

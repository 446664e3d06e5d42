#pragma once

// The window-free rules of the "Column Settings" dialog: the column's data
// source in words, the variance-from texts and the width limits.

#include "tvx/core/column/column_data_tag.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {
class Layout;
}

namespace tvx::ui::wx {

// The width field's range; a column opens limited to it, so confirming the
// dialog never changes a width it did not edit.
inline constexpr int column_settings_min_width = 2;
inline constexpr int column_settings_max_width = 2500;

int column_settings_width(std::uint16_t width);

// "Above Comparison" ... "Baseline Storepoint", in value order.
const std::array<std::string_view, 5>& variance_from_texts();
// The text of a value; an unknown value reads "Baseline Storepoint".
std::string_view variance_from_to_string(VarianceStorepoint from);
// The value a text names, compared exactly; nothing for any other text.
std::optional<VarianceStorepoint> variance_from_from_string(std::string_view text);

// Where the column's data comes from, in words: "Early Start", "Early
// Start Variance", "Activity Code: Phase", "Baseline Activity Code:
// Phase", "Update 3 Activity Code: Phase". Names of resources, codes and
// fields are looked up in the layout's storepoint, or in the storepoint an
// alternative-storepoint column reads.
std::string column_to_description_string(const ColumnDataTag& tag, const Layout& layout);

} // namespace tvx::ui::wx

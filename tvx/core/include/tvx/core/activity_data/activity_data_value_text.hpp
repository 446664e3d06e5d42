#pragma once

#include "tvx/core/activity_data/activity_data.hpp"

#include <optional>
#include <string>

namespace tvx {

class DateFormat;

// The text of a bare value, by the kind it holds and without knowing its
// field (the labels of timescaled graphs): "Yes"/"No"; integers and
// doubles (truncated toward zero) grouped by threes with commas, a leading
// "-" when negative; dates and periods by the given formats (the ISO basic
// form without one; a special date gives an empty text, a period shows
// "{begin} -> {end}"); a span's count alone; ordinals' counts; percent and
// money texts ("$1,234.50"); enumeration texts; referenced objects by name
// or ID (a null reference gives the empty text); lists joined by ", ".
std::string activity_data_value_text(const ActivityData& value, const DateFormat* dateFormat,
                                     const DateFormat* periodFormat);

// The empty text for an empty value, else the text above without formats.
std::string activity_data_value_text(const std::optional<ActivityData>& value);

} // namespace tvx

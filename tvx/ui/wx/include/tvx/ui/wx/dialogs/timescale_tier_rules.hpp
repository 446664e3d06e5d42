#pragma once

// The window-free rules of a timescale tier row: the label of each unit a
// tier can be divided in, and the unit a label names.

#include "tvx/core/layout/timescaling.hpp"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tvx::ui::wx {

using TierScale = std::variant<GregorianScale, OrdinalScale>;

// The twelve scales the tier rows offer, in the order of their labels.
std::span<const TierScale> offered_tier_scales();

// "Years", "Ordinal Months from Project Start", "Ordinal Days until Project
// Finish", ...; a scale that is none of the offered ones reads as its
// nearest offered form (units below days as "Days").
std::string tier_scale_label(const TierScale& scale);

// The scale a label names, compared exactly; any other text gives days.
TierScale parse_tier_scale(std::string_view text);

} // namespace tvx::ui::wx

#pragma once

// The units the timescale page offers: the four plain units, and the eight
// ordinal ones as well when the renderer (setting "renderer.type") is the
// immediate one.

#include "tvx/ui/wx/dialogs/timescale_tier_rules.hpp"

#include <span>
#include <string_view>

namespace tvx::ui::wx {

std::span<const TierScale> format_timescale_unit_choices(std::string_view rendererType);

} // namespace tvx::ui::wx

#include "tvx/ui/wx/dialogs/format_timescales_rules.hpp"

namespace tvx::ui::wx {

std::span<const TierScale> format_timescale_unit_choices(std::string_view rendererType) {
  // The offered list starts with the plain units.
  constexpr std::size_t plainUnits = 4;
  const std::span<const TierScale> all = offered_tier_scales();
  return rendererType == "immediate" ? all : all.first(plainUnits);
}

} // namespace tvx::ui::wx

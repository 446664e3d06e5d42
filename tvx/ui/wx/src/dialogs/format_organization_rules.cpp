/*
 * Maps the stored group summary number to a radio button position and the three button states back
 * to a number, 0 to 2 in both directions, with nullopt when nothing fits.
 */
#include "tvx/ui/wx/dialogs/format_organization_rules.hpp"

namespace tvx::ui::wx {

std::optional<int> format_organization_summary_button(std::int32_t stored) {
  if (stored >= 0 && stored <= 2) {
    return static_cast<int>(stored);
  }
  return std::nullopt;
}

std::optional<std::int32_t> format_organization_summary_cells(bool always, bool rolledUp, bool never) {
  if (always) {
    return 0;
  }
  if (rolledUp) {
    return 1;
  }
  if (never) {
    return 2;
  }
  return std::nullopt;
}

} // namespace tvx::ui::wx

/*
 * Holds the rules by which resources are ordered for picking and how their maximum and a typed
 * allocation are turned into text or a number. Nothing here touches a window or keeps state.
 */
#include "tvx/ui/wx/dialogs/resource_assignment_pick_rules.hpp"

#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/resource/resource.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace tvx::ui::wx {

// Sorts by name first; the stable sort by type or maximum then keeps name order among equals.
// Other column values leave the list in name order.
std::vector<std::shared_ptr<Resource>> resource_pick_order(std::vector<std::shared_ptr<Resource>> resources,
                                                           int column) {
  std::stable_sort(resources.begin(), resources.end(), [](const auto& a, const auto& b) {
    const std::string& x = a->name();
    const std::string& y = b->name();
    // Comparing as unsigned bytes puts "Z" before "a" and non-ASCII letters after all ASCII ones,
    // whether or not char is signed.
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
      return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
    });
  });
  if (column == 1) {
    std::stable_sort(resources.begin(), resources.end(), [](const auto& a, const auto& b) { return a->type() < b->type(); });
  } else if (column == 2) {
    std::stable_sort(resources.begin(), resources.end(),
                     [](const auto& a, const auto& b) { return a->maximum() < b->maximum(); });
  }
  return resources;
}

std::string resource_pick_maximum_text(const Resource& resource) {
  // Halves round away from zero: a maximum of 2.5 shows as 3 before the units label.
  const double rounded = std::round(resource.maximum());
  // Beyond the 64-bit range (or not a number) there is no whole number to write.
  const bool writable = std::isfinite(rounded) && std::fabs(rounded) < 9.2e18;
  return fmt::format("{} {}", writable ? std::to_string(static_cast<long long>(rounded)) : std::string("0"),
                     resource.unitsLabel());
}

std::optional<double> resource_pick_allocation(std::string_view text) { return parse_double(text); }

} // namespace tvx::ui::wx

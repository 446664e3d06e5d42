#pragma once

// The window-free rules of the resource assignment picker: the order of its
// rows, the maximum column and the allocation text.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Resource;
}

namespace tvx::ui::wx {

// By name in byte order, then stably by type (column 1) or maximum
// (column 2); any other column keeps the name order.
std::vector<std::shared_ptr<Resource>> resource_pick_order(std::vector<std::shared_ptr<Resource>> resources,
                                                           int column);

// The maximum as a whole number (halves away from zero), a blank and the
// units label: "3 units" for 2.5.
std::string resource_pick_maximum_text(const Resource& resource);

// The whole allocation text as a C-locale number; none otherwise.
std::optional<double> resource_pick_allocation(std::string_view text);

} // namespace tvx::ui::wx

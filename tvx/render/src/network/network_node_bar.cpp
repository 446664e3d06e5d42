#include "tvx/render/network/network_node_bar.hpp"

namespace tvx::render {

std::optional<rect_di> draw_network_bar(const NetworkBarContext& /*context*/) { return std::nullopt; }

NetworkBarDrawnSpan network_bar_handle(const NetworkBarHandleContext& /*context*/) { return {}; }

} // namespace tvx::render

#include "tvx/render/diagram/bar_end_handle.hpp"

namespace tvx::render {

// Bars have no end handles yet.
BarEndHandleResult bar_end_handle(const Bar&, const BarPoint*, std::optional<DateTime>, std::optional<DateTime>,
                                  const BarEndGeometry&, const Activity&, const TimeScale&, const Pane&,
                                  std::vector<UIAction>&, const Storepoint&, const Layout&, RenderPack&) {
  return {};
}

} // namespace tvx::render

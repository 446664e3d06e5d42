#include "tvx/app/chart/network_pane_layout.hpp"

#include "tvx/app/chart/chart_pane_solving.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/platform/constraint_solver.hpp"

#include <optional>
#include <stdexcept>

namespace tvx::app {
namespace {

constexpr double network_band_least = 40.0;
constexpr double network_timescale_most = 500.0;
constexpr double network_stats_inset = 5.0;

} // namespace

struct NetworkPaneLayout::Rules {
  layout::Solver solver;
  layout::Variable clientWidth{"clientWidth"};
  layout::Variable clientHeight{"clientHeight"};
  layout::Variable hScrollBarHeight{"hScrollBarHeight"};
  layout::Variable vScrollBarWidth{"vScrollBarWidth"};
  layout::Variable diagramRight{"diagramRight"};
  layout::Variable diagramBottom{"diagramBottom"};
  layout::Variable timescaleHeight{"timescaleHeight"};
  layout::Variable minTimescaleHeight{"minTimescaleHeight"};
  layout::Variable maxTimescaleHeight{"maxTimescaleHeight"};
  layout::Variable linesBandWidth{"linesBandWidth"};
  std::optional<layout::Constraint> linesBandCap;
  layout::Variable statsRight{"statsRight"};
  layout::Variable statsBottom{"statsBottom"};

  void suggest(const layout::Variable& variable, double value) { suggest_pane_length(solver, variable, value); }
};

template <typename Change> void NetworkPaneLayout::change(Change&& apply) {
  try {
    apply(*rules_);
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Could not lay the network chart's panes out: {}", error.what());
  }
  readLengths();
}

NetworkPaneLayout::NetworkPaneLayout(double timescaleHeight) : rules_(std::make_unique<Rules>()) {
  Rules& r = *rules_;
  r.timescaleHeight.setValue(timescaleHeight);
  r.minTimescaleHeight.setValue(network_band_least);
  r.maxTimescaleHeight.setValue(network_timescale_most);
  r.linesBandWidth.setValue(lengths_.linesBandWidth);
  change([](Rules& rules) {
    layout::Solver& solver = rules.solver;
    solver.addStay(rules.clientHeight, layout::strength::strong);
    solver.addStay(rules.clientWidth, layout::strength::strong);
    solver.addConstraint(rules.minTimescaleHeight == network_band_least);
    solver.addConstraint(rules.maxTimescaleHeight == rules.diagramBottom - network_band_least);
    solver.addStay(rules.minTimescaleHeight, layout::strength::weak);
    solver.addStay(rules.maxTimescaleHeight, layout::strength::weak);
    solver.addConstraint((rules.timescaleHeight >= rules.minTimescaleHeight) | layout::strength::strong);
    solver.addConstraint((rules.timescaleHeight <= rules.maxTimescaleHeight) | layout::strength::strong);
    solver.addStay(rules.timescaleHeight, layout::strength::weak);
    solver.addConstraint(rules.diagramRight == rules.clientWidth - rules.vScrollBarWidth);
    solver.addStay(rules.hScrollBarHeight, layout::strength::weak);
    solver.addStay(rules.vScrollBarWidth, layout::strength::weak);
    solver.addConstraint(rules.linesBandWidth >= network_band_least);
    rules.linesBandCap = (rules.linesBandWidth <= network_band_least) | layout::strength::strong;
    solver.addConstraint(*rules.linesBandCap);
    solver.addStay(rules.linesBandWidth, layout::strength::weak);
    rules.suggest(rules.linesBandWidth, network_band_least);
    solver.addConstraint(rules.diagramBottom == rules.clientHeight - rules.hScrollBarHeight);
    solver.addStay(rules.diagramBottom, layout::strength::weak);
    solver.addConstraints({rules.statsRight == rules.clientWidth - rules.vScrollBarWidth - network_stats_inset,
                           rules.statsBottom == rules.clientHeight - rules.hScrollBarHeight - network_stats_inset});
  });
}

NetworkPaneLayout::~NetworkPaneLayout() = default;

void NetworkPaneLayout::readLengths() {
  const Rules& r = *rules_;
  lengths_ = {r.clientWidth.value(),        r.clientHeight.value(),       r.hScrollBarHeight.value(),
              r.vScrollBarWidth.value(),    r.diagramRight.value(),       r.diagramBottom.value(),
              r.timescaleHeight.value(),    r.minTimescaleHeight.value(), r.maxTimescaleHeight.value(),
              r.linesBandWidth.value(),     r.statsRight.value(),         r.statsBottom.value()};
}

void NetworkPaneLayout::suggestClientSize(double width, double height) {
  change([&](Rules& r) { suggest_client_size(r.solver, r.clientWidth, r.clientHeight, width, height); });
}

void NetworkPaneLayout::suggestHScrollBarHeight(double height) {
  change([&](Rules& r) { r.suggest(r.hScrollBarHeight, height); });
}

void NetworkPaneLayout::suggestVScrollBarWidth(double width) {
  change([&](Rules& r) { r.suggest(r.vScrollBarWidth, width); });
}

void NetworkPaneLayout::suggestTimescaleHeight(double height) {
  change([&](Rules& r) { r.suggest(r.timescaleHeight, height); });
}

void NetworkPaneLayout::suggestLinesBandWidth(double width) {
  change([&](Rules& r) { r.suggest(r.linesBandWidth, width); });
}

} // namespace tvx::app

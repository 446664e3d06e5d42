/*
 * Solves the pane sizes of the network chart as a set of linear constraints, adding the timescale
 * limits and the lines band to the rules shared through ChartPaneLayout. The constructor gives its
 * own variables starting values and then registers every stay and constraint inside one change
 * call. Later wishes enter through the suggest methods, and readLengths copies the solved values
 * into lengths_.
 */
#include "tvx/app/chart/network_pane_layout.hpp"

#include "tvx/render/platform/constraint_solver.hpp"

#include <algorithm>

namespace tvx::app {
namespace {

constexpr double network_band_least = 40.0;
constexpr double network_timescale_most = 500.0;

} // namespace

struct NetworkPaneLayout::Rules {
  layout::Variable minTimescaleHeight{"minTimescaleHeight"};
  layout::Variable maxTimescaleHeight{"maxTimescaleHeight"};
  layout::Variable linesBandWidth{"linesBandWidth"};
};

NetworkPaneLayout::NetworkPaneLayout(double timescaleHeight)
    : ChartPaneLayout("network chart's", timescaleHeight), rules_(std::make_unique<Rules>()) {
  Rules& r = *rules_;
  r.minTimescaleHeight.setValue(network_band_least);
  r.maxTimescaleHeight.setValue(network_timescale_most);
  r.linesBandWidth.setValue(lengths_.linesBandWidth);
  change([&] {
    layout::Solver& s = solver();
    const Shared& v = shared();
    addClientStays();
    s.addConstraint(r.minTimescaleHeight == network_band_least);
    // The diagram keeps at least 40 below the timescale: with diagramBottom at 600 the timescale
    // may reach 560. The 500 set above is only a starting value.
    s.addConstraint(r.maxTimescaleHeight == v.diagramBottom - network_band_least);
    s.addStay(r.minTimescaleHeight, layout::strength::weak);
    s.addStay(r.maxTimescaleHeight, layout::strength::weak);
    // Both bounds are strong, not required, because they can contradict each other: with
    // diagramBottom at 60 the least is 40 but the most is 20.
    s.addConstraint((v.timescaleHeight >= r.minTimescaleHeight) | layout::strength::strong);
    s.addConstraint((v.timescaleHeight <= r.maxTimescaleHeight) | layout::strength::strong);
    s.addStay(v.timescaleHeight, layout::strength::weak);
    addDiagramRightRule();
    addScrollBarStays();
    s.addConstraint(r.linesBandWidth >= network_band_least);
    s.addConstraint((r.linesBandWidth <= network_band_least) | layout::strength::strong);
    s.addStay(r.linesBandWidth, layout::strength::weak);
    suggest(r.linesBandWidth, network_band_least);
    s.addConstraint(v.diagramBottom == v.clientHeight - v.hScrollBarHeight);
    addStatisticsAnchor();
  });
}

// Defined here because the unique_ptr needs the complete Rules type to delete it.
NetworkPaneLayout::~NetworkPaneLayout() = default;

void NetworkPaneLayout::readLengths() {
  readSharedLengths(lengths_);
  lengths_.minTimescaleHeight = rules_->minTimescaleHeight.value();
  lengths_.maxTimescaleHeight = rules_->maxTimescaleHeight.value();
  lengths_.linesBandWidth = rules_->linesBandWidth.value();
}

void NetworkPaneLayout::suggestTimescaleHeight(double height) {
  // A wish past a bound would meet the bound's rule at equal strength and
  // could win it by taking the height from the scroll bar.
  const double most = std::max(lengths_.minTimescaleHeight, lengths_.maxTimescaleHeight);
  ChartPaneLayout::suggestTimescaleHeight(std::clamp(height, lengths_.minTimescaleHeight, most));
}

void NetworkPaneLayout::suggestLinesBandWidth(double width) {
  // The solver has the last word on the width, so callers read the result back from the lengths.
  change([&] { suggest(rules_->linesBandWidth, width); });
}

} // namespace tvx::app

#pragma once

// The panes of a network chart window in logical pixels: the timescale
// band along the top, the network-lines band on the left, the diagram and
// the two scroll bars. Beside the rules every chart has
// (chart_pane_layout.hpp):
//
//   40 <= timescaleHeight <= diagramBottom - 40                 strong
//   diagramBottom = clientHeight - hScrollBarHeight             required
//   linesBandWidth >= 40 (required), <= 40 (strong)
//
// The panes' lengths keep their values by weak stays; the diagram's bottom
// has none, so that it follows the client and the scroll bar. A wish for
// the timescale band's height is taken within its two bounds.

#include "tvx/app/chart/chart_pane_layout.hpp"

#include <memory>

namespace tvx::app {

struct NetworkPaneLengths : ChartPaneLengths {
  double minTimescaleHeight = 0.0;
  double maxTimescaleHeight = 0.0;
  double linesBandWidth = 10.0;
};

class NetworkPaneLayout : public ChartPaneLayout {
public:
  // The timescale band's height to open with.
  explicit NetworkPaneLayout(double timescaleHeight);
  ~NetworkPaneLayout() override;

  void suggestTimescaleHeight(double height) override;
  void suggestLinesBandWidth(double width);

  const NetworkPaneLengths& lengths() const { return lengths_; }
  const ChartPaneLengths& chartLengths() const override { return lengths_; }

private:
  struct Rules;
  void readLengths() override;

  std::unique_ptr<Rules> rules_;
  NetworkPaneLengths lengths_;
};

} // namespace tvx::app

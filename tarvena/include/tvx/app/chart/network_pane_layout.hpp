#pragma once

// The panes of a network chart window in logical pixels: the timescale
// band along the top, the network-lines band on the left, the diagram and
// the two scroll bars. The rules, solved by the linear constraint solver:
//
//   40 <= timescaleHeight <= diagramBottom - 40                 strong
//   diagramRight  = clientWidth - vScrollBarWidth               required
//   diagramBottom = clientHeight - hScrollBarHeight             required
//   linesBandWidth >= 40 (required), <= 40 (strong, removable)
//   statsRight  = clientWidth - vScrollBarWidth - 5             required
//   statsBottom = clientHeight - hScrollBarHeight - 5           required
//
// The client size is a required edit, every other wish a strong one; each
// length then keeps its value by a stay (strong for the client size, weak
// for the rest). Required rules that cannot hold leave every length as it
// was (logged).

#include <memory>

namespace tvx::app {

struct NetworkPaneLengths {
  double clientWidth = 0.0;
  double clientHeight = 0.0;
  double hScrollBarHeight = 0.0;
  double vScrollBarWidth = 0.0;
  double diagramRight = 0.0;
  double diagramBottom = 0.0;
  double timescaleHeight = 0.0;
  double minTimescaleHeight = 0.0;
  double maxTimescaleHeight = 0.0;
  double linesBandWidth = 10.0;
  double statsRight = 0.0;
  double statsBottom = 0.0;
};

class NetworkPaneLayout {
public:
  // The timescale band's height to open with.
  explicit NetworkPaneLayout(double timescaleHeight);
  ~NetworkPaneLayout();
  NetworkPaneLayout(const NetworkPaneLayout&) = delete;
  NetworkPaneLayout& operator=(const NetworkPaneLayout&) = delete;

  void suggestClientSize(double width, double height);
  void suggestHScrollBarHeight(double height);
  void suggestVScrollBarWidth(double width);
  void suggestTimescaleHeight(double height);
  void suggestLinesBandWidth(double width);

  const NetworkPaneLengths& lengths() const { return lengths_; }

private:
  struct Rules;
  template <typename Change> void change(Change&& apply);
  void readLengths();

  std::unique_ptr<Rules> rules_;
  NetworkPaneLengths lengths_;
};

} // namespace tvx::app

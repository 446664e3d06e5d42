#include "tvx/core/layout/timescaling.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"

#include <algorithm>

namespace tvx {

void Timescaling::addMissingBars(std::span<const Bar> bars) {
  for (const Bar& bar : bars) {
    if (!hasBar(bar.name)) {
      bars_.push_back(bar);
      countRevision();
    }
  }
}

void Timescaling::addBar(Bar bar) {
  if (!hasBar(bar.name)) {
    bars_.push_back(std::move(bar));
    countRevision();
  }
}

bool Timescaling::hasBar(std::string_view name) const {
  return std::any_of(bars_.begin(), bars_.end(), [name](const Bar& bar) { return bar.name == name; });
}

void Timescaling::clearBars() {
  bars_.clear();
  countRevision();
}

void Timescaling::setGraphs(std::vector<Graph*> graphs) {
  graphs_ = std::move(graphs);
  countRevision();
}

void Timescaling::forgetGraph(const Graph* graph) {
  if (std::erase(graphs_, graph) > 0) {
    countRevision();
  }
}

void Timescaling::replaceGraph(const Graph* old, Graph* replacement) {
  bool changed = false;
  for (Graph*& shown : graphs_) {
    if (shown == old) {
      shown = replacement;
      changed = true;
    }
  }
  if (changed) {
    countRevision();
  }
}

Timescaling* get_timescaling(Layout& layout) {
  if (auto* gantt = dynamic_cast<GanttLayout*>(&layout)) {
    return &gantt->timescaling();
  }
  if (auto* network = dynamic_cast<NetworkLayout*>(&layout)) {
    return &network->timescaling();
  }
  return nullptr;
}

const Timescaling* get_timescaling(const Layout& layout) {
  return get_timescaling(const_cast<Layout&>(layout));
}

} // namespace tvx

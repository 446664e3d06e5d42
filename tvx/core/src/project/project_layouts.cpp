// The project's layouts and graphs.

#include "tvx/core/project/project.hpp"

#include "tvx/core/layout/default_gantt_bars.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/default_graphs.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <algorithm>

namespace tvx {

// ---- Layouts ----

const Layout* Project::findLayout(const boost::uuids::uuid& uuid) const {
  const auto it = std::find_if(layouts_.begin(), layouts_.end(),
                               [&uuid](const auto& layout) { return layout->getUuid() == uuid; });
  return it == layouts_.end() ? nullptr : it->get();
}

const Layout* Project::findLayoutByName(std::string_view name) const {
  const auto it = std::find_if(layouts_.begin(), layouts_.end(),
                               [name](const auto& layout) { return layout->getName() == name; });
  return it == layouts_.end() ? nullptr : it->get();
}

// Does the same lookup as findLayoutByName but logs an error when nothing is found, for callers to
// whom a missing layout is a fault. The result can still be null.
const Layout* Project::getLayout(std::string_view name) const {
  const Layout* layout = findLayoutByName(name);
  if (layout == nullptr) {
    TVX_LOG_ERROR("layout \"{}\" is missing", name);
  }
  return layout;
}

const Layout* Project::getLayout(const boost::uuids::uuid& uuid) const {
  const Layout* layout = findLayout(uuid);
  if (layout == nullptr) {
    TVX_LOG_ERROR("layout \"{}\" is missing", cached_uuid_to_string(uuid));
  }
  return layout;
}

// Takes ownership and returns the project's own pointer, or null when the layout is null or its
// name or uuid is already held. A refused layout is destroyed when the call returns.
Layout* Project::addLayout(std::unique_ptr<Layout> layout) {
  countChange();
  if (!layout) {
    TVX_LOG_ERROR("Attempting to add null layout");
    return nullptr;
  }
  if (findLayoutByName(layout->getName()) != nullptr) {
    TVX_LOG_WARN("Layout with name '{}' already exists", layout->getName());
    return nullptr;
  }
  if (const Layout* existing = findLayout(layout->getUuid())) {
    TVX_LOG_WARN("Layout with uuid '{}' already exists (existing Layout name: {})",
                 cached_uuid_to_string(layout->getUuid()), existing->getName());
    return nullptr;
  }
  layouts_.push_back(std::move(layout));
  Layout* added = layouts_.back().get();
  // The first layout brings a layout set with it, named "Default" and made active. When sets
  // already exist, the layout is put in none of them; that is left to the caller.
  if (layoutSets_.empty()) {
    LayoutSet set;
    set.name = "Default";
    set.identifier = generate_uuid();
    set.layouts.push_back(added->getUuid());
    activeLayoutSet_ = set.identifier;
    layoutSets_.push_back(std::move(set));
  }
  return added;
}

// Works only on a project without layouts that has at least one storepoint, since the new layout
// needs one to show and one as its baseline.
bool Project::addDefaultLayoutIfNecessary() {
  countChange();
  if (!layouts_.empty()) {
    TVX_LOG_WARN("Attempt to add default layout when not needed");
    return false;
  }
  Storepoint* current = currentStorepoint();
  if (current == nullptr) {
    TVX_LOG_ERROR("Cannot add the default layout to a project without storepoints");
    return false;
  }
  auto layout = std::make_unique<GanttLayout>(generate_uuid(), "Gantt");
  const std::vector<Bar> bars = default_gantt_bars(*this);
  layout->timescaling().addMissingBars(bars);
  // The shown storepoint gets its own comparison. trackNewest looks for exactly this one when a
  // newer storepoint arrives and moves it along.
  layout->addComparison(current->getUuid(), current->getName());
  layout->trackNewestStorepoint(current);
  // The baseline is the oldest storepoint. With a single storepoint it is the same one that the
  // layout shows.
  layout->setBaseline(firstStorepoint());
  if (addLayout(std::move(layout)) == nullptr) {
    TVX_LOG_ERROR("Could not add default layout");
    return false;
  }
  return true;
}

// The last layout is kept whichever uuid is asked for, as its number is checked before the uuid is
// looked up.
bool Project::removeLayout(const boost::uuids::uuid& uuid) {
  countChange();
  if (layouts_.size() == 1) {
    TVX_LOG_WARN("Attempting to delete the only layout");
    return false;
  }
  const auto it = std::find_if(layouts_.begin(), layouts_.end(),
                               [&uuid](const auto& layout) { return layout->getUuid() == uuid; });
  if (it == layouts_.end()) {
    TVX_LOG_ERROR("Cannot find layout '{}' to remove", cached_uuid_to_string(uuid));
    return false;
  }
  for (LayoutSet& set : layoutSets_) {
    // The sets refer to layouts by uuid, so the uuid has to leave each set along with the layout.
    // A set may become empty by this.
    std::erase(set.layouts, uuid);
  }
  layouts_.erase(it);
  return true;
}

// Can empty the list, which removeLayout refuses to do. The layout sets are not touched.
void Project::clearLayouts() {
  countChange();
  layouts_.clear();
}

// ---- Graphs ----

const Graph* Project::findGraph(const boost::uuids::uuid& uuid) const {
  const auto it = std::find_if(graphs_.begin(), graphs_.end(),
                               [&uuid](const auto& graph) { return graph->getUuid() == uuid; });
  return it == graphs_.end() ? nullptr : it->get();
}

const Graph* Project::graphByName(std::string_view name) const {
  const auto it = std::find_if(graphs_.begin(), graphs_.end(),
                               [name](const auto& graph) { return graph->getName() == name; });
  return it == graphs_.end() ? nullptr : it->get();
}

// A null graph is ignored. Uuids and names are not compared with those held, and if two graphs
// share one, the lookups return the first.
void Project::addGraph(std::unique_ptr<Graph> graph) {
  countChange();
  if (graph) {
    graph->linkChangeCount(&changes_);
    graphs_.push_back(std::move(graph));
  }
}

// The replacement is matched by its own uuid and takes the old graph's place in the list. Without
// a match nothing is replaced and the given graph is destroyed.
bool Project::replaceGraph(std::unique_ptr<Graph> graph) {
  countChange();
  if (!graph) {
    return false;
  }
  const auto it = std::find_if(graphs_.begin(), graphs_.end(),
                               [&graph](const auto& held) { return held->getUuid() == graph->getUuid(); });
  if (it == graphs_.end()) {
    return false;
  }
  // The layouts that showed the old graph show its replacement.
  for (const auto& layout : layouts_) {
    if (Timescaling* timescaling = get_timescaling(*layout)) {
      // Both graphs are still alive here. The assignment below destroys the old one, so the
      // layouts must have switched before it.
      timescaling->replaceGraph(it->get(), graph.get());
    }
  }
  graph->linkChangeCount(&changes_);
  *it = std::move(graph);
  return true;
}

bool Project::removeGraph(const boost::uuids::uuid& uuid) {
  countChange();
  const auto it = std::find_if(graphs_.begin(), graphs_.end(),
                               [&uuid](const auto& graph) { return graph->getUuid() == uuid; });
  if (it == graphs_.end()) {
    return false;
  }
  // No layout may keep showing a destroyed graph.
  for (const auto& layout : layouts_) {
    if (Timescaling* timescaling = get_timescaling(*layout)) {
      // Has to come before the erase, which destroys the graph that the timescaling is told to
      // forget.
      timescaling->forgetGraph(it->get());
    }
  }
  graphs_.erase(it);
  return true;
}

// Default graphs are matched by name, so one whose name is held is skipped, even if the held graph
// has other content.
bool Project::addDefaultGraphs() {
  countChange();
  const std::size_t before = graphs_.size();
  for (Graph& graph : default_graphs()) {
    if (graphByName(graph.getName()) == nullptr) {
      graphs_.push_back(std::make_unique<Graph>(std::move(graph)));
      // These graphs bypass addGraph, so they are linked to the project's change count here.
      graphs_.back()->linkChangeCount(&changes_);
    }
  }
  // Graphs are only appended above, so an equal size means that nothing was added.
  return graphs_.size() != before;
}

} // namespace tvx

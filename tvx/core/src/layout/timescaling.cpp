/*
 * Holds what is drawn along a time axis: tiers, loose texts and images, bars, sightlines and
 * pointers to graphs. Methods that change this content call countRevision once the change is
 * stored, while a refused or unmatched request returns without counting. Loose texts and images
 * sit in maps under ids that next_id hands out. The free functions at the end find the timescaling
 * of a layout, if its kind has one.
 */
#include "tvx/core/layout/timescaling.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <stdexcept>

namespace tvx {

namespace {

// One more than the largest id, 0 for an empty map.
template <class Map>
std::int32_t next_id(const Map& map) {
  // Keys are ordered, so the last one is the largest: ids 0, 1 and 4 give 5. Gaps are not
  // refilled, but deleting the highest entry frees its id; once 4 is gone, the next id is 2.
  return map.empty() ? 0 : map.rbegin()->first + 1;
}

} // namespace

Timescaling::Tiers Timescaling::default_tiers() {
  Tiers tiers;
  tiers[0].scale = GregorianScale{BaseUnit::Years};
  tiers[1].scale = GregorianScale{BaseUnit::Months};
  tiers[2].scale = GregorianScale{BaseUnit::Days};
  return tiers;
}

void Timescaling::setTiers(const Tiers& tiers) {
  tiers_ = tiers;
  countRevision();
}

std::int32_t Timescaling::addLooseText(const LooseText& text) {
  // Only placement 0 needs a valid date here. The refusal value -1 cannot clash with ids from
  // next_id, which start at 0.
  if (text.placement == 0 && text.date.is_not_a_date_time()) {
    return -1;
  }
  const std::int32_t id = next_id(looseTexts_);
  looseTexts_.emplace(id, text);
  countRevision();
  return id;
}

// Returns a copy, so editing it changes nothing until it is handed to setLooseText. An unknown id
// throws here, whereas the set and delete methods report it by returning false.
LooseText Timescaling::getLooseText(std::int32_t id) const {
  const auto it = looseTexts_.find(id);
  if (it == looseTexts_.end()) {
    TVX_LOG_ERROR("Invalid loose text requested. Id: {}", id);
    throw std::runtime_error("Invalid loose text requested");
  }
  return it->second;
}

bool Timescaling::setLooseText(std::int32_t id, const LooseText& text) {
  // The date is checked before the id, so a call with both wrong logs only the date.
  if (text.date.is_not_a_date_time()) {
    TVX_LOG_ERROR("Invalid datetime while setting loose text");
    return false;
  }
  const auto it = looseTexts_.find(id);
  if (it == looseTexts_.end()) {
    TVX_LOG_ERROR("Could not find requested loose text: {}", id);
    return false;
  }
  it->second = text;
  countRevision();
  return true;
}

bool Timescaling::deleteLooseText(std::int32_t id) {
  if (looseTexts_.erase(id) == 0) {
    TVX_LOG_ERROR("Could not find requested loose text: {}", id);
    return false;
  }
  countRevision();
  return true;
}

std::int32_t Timescaling::addLooseImage(const LooseImage& image) {
  const std::int32_t id = next_id(looseImages_);
  looseImages_.emplace(id, image);
  countRevision();
  return id;
}

std::optional<const LooseImage*> Timescaling::findLooseImage(std::int32_t id) const {
  const auto it = looseImages_.find(id);
  // The pointer refers to the stored image itself, so it must not be used after that image is
  // deleted.
  return it == looseImages_.end() ? std::nullopt : std::optional<const LooseImage*>(&it->second);
}

std::optional<LooseImage*> Timescaling::findLooseImage(std::int32_t id) {
  const auto it = looseImages_.find(id);
  // Writing through this pointer does not count a revision by itself; setLooseImage adds that step
  // after its assignment.
  return it == looseImages_.end() ? std::nullopt : std::optional<LooseImage*>(&it->second);
}

bool Timescaling::setLooseImage(std::int32_t id, const LooseImage& image) {
  const auto found = findLooseImage(id);
  if (!found) {
    TVX_LOG_ERROR("Could not find requested loose image: {}", id);
    return false;
  }
  **found = image;
  countRevision();
  return true;
}

bool Timescaling::deleteLooseImage(std::int32_t id) {
  if (looseImages_.erase(id) == 0) {
    TVX_LOG_ERROR("Could not find requested loose image: {}", id);
    return false;
  }
  countRevision();
  return true;
}

void Timescaling::addMissingBars(std::span<const Bar> bars) {
  for (const Bar& bar : bars) {
    // The check sees bars added earlier in this loop, so of several input bars with one name only
    // the first is kept. A revision is counted per bar added.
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

void Timescaling::setSightlines(std::vector<Sightline> sightlines) {
  sightlines_ = std::move(sightlines);
  countRevision();
}

void Timescaling::setGraphs(std::vector<Graph*> graphs) {
  graphs_ = std::move(graphs);
  countRevision();
}

void Timescaling::forgetGraph(const Graph* graph) {
  // Removes all entries equal to the pointer and returns how many there were. The graph itself is
  // not deleted.
  if (std::erase(graphs_, graph) > 0) {
    countRevision();
  }
}

void Timescaling::replaceGraph(const Graph* old, Graph* replacement) {
  bool changed = false;
  // The loop variable is a reference to the stored pointer, so the assignment changes the list in
  // place and keeps its order. The flag makes several replacements count as one revision.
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
  // Layouts that are neither Gantt nor network have no timescaling, so callers must handle null.
  return nullptr;
}

const Timescaling* get_timescaling(const Layout& layout) {
  // Casting const away lets both overloads share one lookup; the result becomes const again on
  // return.
  return get_timescaling(const_cast<Layout&>(layout));
}

} // namespace tvx

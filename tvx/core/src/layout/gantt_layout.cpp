/*
 * Holds the state of a Gantt layout: compared storepoints, bars, code options, sort columns and
 * rolled-up groups. Switching the storepoint adjusts the comparison list so that the active
 * storepoint has an entry, which later lookups find by uuid. Bars tied to one storepoint depend on
 * that list and are pruned when their comparison is gone. Edits count a revision, and sorting and
 * roll-up have counters of their own besides.
 */
#include "tvx/core/layout/gantt_layout.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tvx {

namespace {

// No storepoint maps to the nil uuid, so that state can own a comparison like a real storepoint.
boost::uuids::uuid uuid_of(const Storepoint* storepoint) {
  return storepoint ? storepoint->getUuid() : boost::uuids::uuid{};
}

// A hatch brush changes only its background and keeps its other settings; other brush kinds stay
// as they are.
void colour_brush(Brush& brush, const Color& color) {
  if (auto* solid = std::get_if<SolidBrush>(&brush)) {
    solid->color = color;
  } else if (auto* hatch = std::get_if<HatchBrush>(&brush)) {
    hatch->background = color;
  }
}

} // namespace

GanttLayout::GanttLayout(const boost::uuids::uuid& uuid, std::string name)
    : Layout(uuid, std::move(name)),
      sortColumns_{SortColumn{ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}, 0}} {
  timescaling_.linkChangeCount(&changes());
}

std::unique_ptr<Layout> GanttLayout::clone(std::string name) const {
  std::unique_ptr<GanttLayout> copy(new GanttLayout(*this));
  // The code options and the timescaling refer to the layout that owns them, so both are tied to
  // the copy before it leaves this method.
  copy->codeOptions_.setLayout(copy.get());
  copy->timescaling_.linkChangeCount(&copy->changes());
  // The new uuid keeps the clone from sharing the identity of its source.
  copy->rename(generate_uuid(), std::move(name));
  return copy;
}

std::int32_t GanttLayout::revision() const {
  // Added as unsigned numbers because signed overflow is undefined, whereas unsigned sums wrap.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Layout::revision()) +
                                   static_cast<std::uint32_t>(timescaling_.revision()) +
                                   static_cast<std::uint32_t>(codeOptions_.revision()));
}

bool GanttLayout::setStorepoint(Storepoint* storepoint) {
  // Read before the base class switches, since getStorepoint() gives the new storepoint
  // afterwards.
  const boost::uuids::uuid previous = uuid_of(getStorepoint());
  if (!Layout::setStorepoint(storepoint)) {
    return false;
  }
  const boost::uuids::uuid current = uuid_of(storepoint);
  if (comparisons_.empty()) {
    addComparison(current, std::string());
  } else if (isCompared(current)) {
    // Nothing to change: the storepoint already has its comparison.
  } else if (auto it = std::find_if(comparisons_.begin(), comparisons_.end(),
                                    [&previous](const Comparison& c) { return c.storepoint == previous; });
             it != comparisons_.end()) {
    // The entry of the previous storepoint is reused in place, keeping its colour and position.
    // With comparisons A and B and A active, switching to C gives C and B, while switching to B
    // leaves the list alone.
    it->storepoint = current;
    it->list_name.clear();
  } else {
    // Added before pruning, because pruning judges bars by what is compared at that moment; bars
    // filtered to the new storepoint would otherwise go too.
    addComparison(current, std::string());
    pruneComparisons();
  }
  codeOptions_.synchronize();
  countRevision();
  return true;
}

// ---- Comparisons ----

const Comparison* GanttLayout::getActiveComparison() const {
  // Callers must expect null: setComparisons accepts a list without the active storepoint.
  const Comparison* key = findComparison(uuid_of(getStorepoint()));
  if (key == nullptr) {
    TVX_LOG_ERROR("Key comparison not found");
  }
  return key;
}

// Counts from 1, so 0 is free to mean that the active storepoint has no comparison.
int GanttLayout::keyComparisonNumber() const {
  const boost::uuids::uuid key = uuid_of(getStorepoint());
  for (std::size_t i = 0; i < comparisons_.size(); ++i) {
    if (comparisons_[i].storepoint == key) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// The result points into comparisons_, so adding, erasing or replacing entries can leave it
// dangling.
const Comparison* GanttLayout::findComparison(const boost::uuids::uuid& storepoint) const {
  const auto it = std::find_if(comparisons_.begin(), comparisons_.end(),
                               [&storepoint](const Comparison& c) { return c.storepoint == storepoint; });
  return it == comparisons_.end() ? nullptr : &*it;
}

bool GanttLayout::isCompared(const boost::uuids::uuid& storepoint) const {
  return findComparison(storepoint) != nullptr;
}

bool GanttLayout::addComparison(const boost::uuids::uuid& storepoint, std::string listName) {
  if (isCompared(storepoint)) {
    TVX_LOG_ERROR("Trying to add comparison for storepoint ({}) that is already compared",
                  cached_uuid_to_string(storepoint));
    return false;
  }
  Comparison comparison;
  comparison.storepoint = storepoint;
  comparison.list_name = std::move(listName);
  comparisons_.push_back(std::move(comparison));
  countRevision();
  return true;
}

// Overwrites the whole entry, storepoint uuid included, so it may answer to a different uuid
// afterwards.
bool GanttLayout::replaceComparison(const boost::uuids::uuid& storepoint, const Comparison& comparison) {
  const auto it = std::find_if(comparisons_.begin(), comparisons_.end(),
                               [&storepoint](const Comparison& c) { return c.storepoint == storepoint; });
  if (it == comparisons_.end()) {
    return false;
  }
  *it = comparison;
  countRevision();
  return true;
}

void GanttLayout::setComparisons(std::vector<Comparison> comparisons) {
  comparisons_ = std::move(comparisons);
  // Must follow the assignment, as the bars are checked against the new list.
  pruneComparisonBars();
  countRevision();
}

void GanttLayout::pruneComparisons() {
  const boost::uuids::uuid key = uuid_of(getStorepoint());
  std::erase_if(comparisons_, [&key](const Comparison& c) { return c.storepoint != key; });
  pruneComparisonBars();
  countRevision();
}

void GanttLayout::pruneComparisonBars() {
  // Only bars filtered to a specific storepoint uuid can go; bars with another kind of filter
  // stay.
  const auto removed = std::erase_if(timescaling_.mutableBars(), [this](const Bar& bar) {
    const auto* storepoint = std::get_if<boost::uuids::uuid>(&bar.storepoint_filter);
    return storepoint != nullptr && !isCompared(*storepoint);
  });
  if (removed > 0) {
    countRevision();
  }
}

void GanttLayout::addComparisonBars() {
  countChange();
  // The bars are generated in full before the first is added, since the function reads the
  // existing bars through a span that adding could invalidate.
  const std::vector<Bar> generated = comparison_bars(comparisons_, uuid_of(getStorepoint()), timescaling_.bars());
  for (const Bar& bar : generated) {
    timescaling_.addBar(bar);
  }
}

const Activity* GanttLayout::findComparedActivity(const Activity& activity, const Storepoint& storepoint) const {
  // Mode 0 matches by uuid and mode 1 by activity ID; other values find nothing.
  switch (matchBy_) {
  case 0:
    return storepoint.findActivity(activity.getUuid());
  case 1:
    return storepoint.findActivityById(activity.getId());
  default:
    return nullptr;
  }
}

void GanttLayout::setSortColumns(std::vector<SortColumn> columns) {
  sortColumns_ = std::move(columns);
  countRevision();
  ++sortChanges_;
}

// Makes one bar per template bar and non-active comparison. A template "Current" of height 20 and
// the list name "Baseline" give "Current (Baseline)" of height 10, without labels and in the
// comparison's colour.
std::vector<Bar> comparison_bars(std::span<const Comparison> comparisons, const boost::uuids::uuid& active,
                                 std::span<const Bar> bars) {
  std::vector<Bar> result;
  for (const Comparison& comparison : comparisons) {
    if (comparison.storepoint == active) {
      continue;
    }
    for (const Bar& bar : bars) {
      if (bar.comparison_template == 0) {
        continue;
      }
      Bar copy = bar;
      copy.name = fmt::format("{} ({})", bar.name, comparison.list_name);
      // Cleared so that the generated bar does not serve as a template in a later run.
      copy.comparison_template = 0;
      copy.storepoint_filter = comparison.storepoint;
      // Halves round away from zero, so height 5 gives 3, and very low bars stop at 2.
      copy.height = std::max(2, static_cast<std::int32_t>(std::lround(bar.height * 0.5)));
      copy.labels.clear();
      colour_brush(copy.brush, comparison.color);
      if (copy.start) {
        colour_brush(copy.start->brush, comparison.color);
      }
      if (copy.finish) {
        colour_brush(copy.finish->brush, comparison.color);
      }
      // Names are unique within the result: if two comparisons share a list name, only the first
      // one's bar is kept.
      const bool known =
          std::any_of(result.begin(), result.end(), [&copy](const Bar &b) { return b.name == copy.name; });
      if (!known) {
        result.push_back(std::move(copy));
      }
    }
  }
  return result;
}

// ---- Rolled-up groups ----

void GanttLayout::setRolledUpGroups(std::vector<GroupPath> paths) {
  rolledUpGroups_ = std::move(paths);
  countRevision();
  ++rolledUpChanges_;
}

bool GanttLayout::rollUpGroup(GroupPath path) {
  if (isGroupRolledUp(path)) {
    return false;
  }
  rolledUpGroups_.push_back(std::move(path));
  countRevision();
  ++rolledUpChanges_;
  return true;
}

bool GanttLayout::unrollGroup(const GroupPath& path) {
  // Removes every equal path, which matters because setRolledUpGroups takes lists with duplicates.
  if (std::erase(rolledUpGroups_, path) == 0) {
    return false;
  }
  countRevision();
  ++rolledUpChanges_;
  return true;
}

bool GanttLayout::isGroupRolledUp(const GroupPath& path) const {
  return std::find(rolledUpGroups_.begin(), rolledUpGroups_.end(), path) != rolledUpGroups_.end();
}

} // namespace tvx

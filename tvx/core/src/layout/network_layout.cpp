/*
 * Keeps what a network layout stores for itself: the line of each activity and the options of its
 * start and finish node dates. The highest line is cached beside the line map and decides which
 * line a new activity is handed, so edits to the map have to keep the two in step. Changes are
 * counted, and the layout's revision also takes in those of its timescaling and code options.
 */
#include "tvx/core/layout/network_layout.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <algorithm>
#include <limits>

namespace tvx {

const NodeDateOptions& default_node_date_options() {
  static const NodeDateOptions options;
  return options;
}

std::size_t NetworkLayout::TextHash::operator()(std::string_view text) const {
  // 64-bit FNV-1a over the bytes.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    // Without the cast a negative char would be sign-extended and flip the upper bits of the hash
    // as well.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash);
}

NetworkLayout::NetworkLayout(const boost::uuids::uuid& uuid, std::string name) : Layout(uuid, std::move(name)) {
  timescaling_.linkChangeCount(&changes());
}

std::unique_ptr<Layout> NetworkLayout::clone(std::string name) const {
  std::unique_ptr<NetworkLayout> copy(new NetworkLayout(*this));
  // The code options and the timescaling are tied to one layout object, so the copy's members must
  // be linked to the copy, not to the layout it came from.
  copy->codeOptions_.setLayout(copy.get());
  copy->timescaling_.linkChangeCount(&copy->changes());
  copy->rename(generate_uuid(), std::move(name));
  return copy;
}

std::int32_t NetworkLayout::revision() const {
  // Added as unsigned because signed overflow is undefined. The sum may wrap, 2147483647 plus 1
  // giving -2147483648, so compare revisions for equality, not for order.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Layout::revision()) +
                                   static_cast<std::uint32_t>(timescaling_.revision()) +
                                   static_cast<std::uint32_t>(codeOptions_.revision()));
}

bool NetworkLayout::setStorepoint(Storepoint* storepoint) {
  if (!Layout::setStorepoint(storepoint)) {
    return false;
  }
  codeOptions_.synchronize();
  countRevision();
  return true;
}

// ---- Lines ----

void NetworkLayout::setActivityLine(const boost::uuids::uuid& activity, std::int32_t line) {
  if (line < 1) {
    return;
  }
  lines_[activity] = line;
  highestLine_ = std::max(highestLine_, line);
  countRevision();
}

void NetworkLayout::setActivityLines(const LineMap& lines) {
  for (const auto& [activity, line] : lines) {
    setActivityLine(activity, line);
  }
  countRevision();
}

// Entries are merged into the map, and a line below 1 removes the activity's entry. The highest
// line is taken as given, not derived from the entries, so the caller must pass one that fits
// them.
void NetworkLayout::restoreActivityLines(std::span<const std::pair<boost::uuids::uuid, std::int32_t>> entries,
                                         std::int32_t highestLine) {
  for (const auto& [activity, line] : entries) {
    if (line < 1) {
      lines_.erase(activity);
    } else {
      lines_[activity] = line;
    }
  }
  highestLine_ = highestLine;
  countRevision();
}

void NetworkLayout::replaceActivityLines(LineMap lines) {
  lines_ = std::move(lines);
  recomputeHighestLine();
  highestLine_ = std::max(highestLine_, 1);
  countRevision();
}

std::int32_t NetworkLayout::activityLine(const boost::uuids::uuid& activity) const {
  const auto it = lines_.find(activity);
  // Stored lines start at 1, so 0 tells the caller that the activity has none.
  return it == lines_.end() ? 0 : it->second;
}

std::int32_t NetworkLayout::handOutActivityLine(const boost::uuids::uuid& activity) {
  // At the largest line number a new activity shares the last line instead
  // of wrapping round to a line below 1.
  const std::int32_t next =
      highestLine_ < std::numeric_limits<std::int32_t>::max() ? highestLine_ + 1 : highestLine_;
  // An activity that already has a line keeps it, and neither the highest line nor the change
  // count moves.
  const auto [it, inserted] = lines_.try_emplace(activity, next);
  if (inserted) {
    highestLine_ = it->second;
    countChange();
  }
  return it->second;
}

NetworkLayout::LineMap NetworkLayout::handOutActivityLines(std::span<const Activity* const> activities) {
  LineMap result;
  result.reserve(activities.size());
  for (const Activity* activity : activities) {
    result[activity->getUuid()] = handOutActivityLine(activity->getUuid());
  }
  return result;
}

bool NetworkLayout::removeActivityLines(std::span<const boost::uuids::uuid> activities) {
  for (const boost::uuids::uuid& activity : activities) {
    lines_.erase(activity);
  }
  recomputeHighestLine();
  countRevision();
  return true;
}

void NetworkLayout::insertLines(std::int32_t line, std::int32_t count, bool below) {
  // Lines move in 64 bits and stop at the ends of the 32-bit range.
  const auto moved = [](std::int32_t stored, std::int64_t by) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stored + by, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  };
  if (below) {
    for (auto& [activity, stored] : lines_) {
      if (stored > line) {
        stored = moved(stored, count);
      }
    }
  } else {
    // Starting at 1 means the lines are shifted only when one has fallen below 1; a gap at the top
    // is left alone.
    std::int32_t smallest = 1;
    for (auto& [activity, stored] : lines_) {
      if (stored < line) {
        stored = moved(stored, -static_cast<std::int64_t>(count));
      }
      smallest = std::min(smallest, stored);
    }
    if (smallest < 1) {
      for (auto& [activity, stored] : lines_) {
        stored = moved(stored, 1 - static_cast<std::int64_t>(smallest));
      }
    }
  }
  recomputeHighestLine();
  countRevision();
}

void NetworkLayout::recomputeHighestLine() {
  // Starts from 0 so that an empty map yields 0 and the next line handed out is 1.
  highestLine_ = 0;
  for (const auto& [activity, line] : lines_) {
    highestLine_ = std::max(highestLine_, line);
  }
}

// ---- Node dates ----

void NetworkLayout::setNodeDate(NodeDateMap& map, const std::string& id, const NodeDateOptions& options) {
  // Only shown dates are stored. Setting hidden options drops the entry along with its font and
  // other settings, and getNodeDate then answers with the defaults.
  if (!options.shown) {
    removeNodeDate(map, id);
    return;
  }
  map.insert_or_assign(id, options);
  countRevision();
}

void NetworkLayout::removeNodeDate(NodeDateMap& map, std::string_view id) {
  if (const auto it = map.find(id); it != map.end()) {
    map.erase(it);
  }
  // Counted even when the id had no entry.
  countRevision();
}

NodeDateOptions NetworkLayout::getNodeDate(const NodeDateMap& map, std::string_view id) {
  const auto it = map.find(id);
  return it == map.end() ? default_node_date_options() : it->second;
}

void NetworkLayout::setStartNodeDate(const std::string& id, const NodeDateOptions& options) {
  countChange();
  setNodeDate(startNodeDates_, id, options);
}
void NetworkLayout::removeStartNodeDate(std::string_view id) { removeNodeDate(startNodeDates_, id); }
NodeDateOptions NetworkLayout::getStartNodeDate(std::string_view id) const {
  return getNodeDate(startNodeDates_, id);
}
void NetworkLayout::setFinishNodeDate(const std::string& id, const NodeDateOptions& options) {
  countChange();
  setNodeDate(finishNodeDates_, id, options);
}
void NetworkLayout::removeFinishNodeDate(std::string_view id) { removeNodeDate(finishNodeDates_, id); }
NodeDateOptions NetworkLayout::getFinishNodeDate(std::string_view id) const {
  return getNodeDate(finishNodeDates_, id);
}

} // namespace tvx

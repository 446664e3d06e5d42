#include "tvx/core/layout/network_lines.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/storepoint/activity_id_ranks.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <span>
#include <utility>
#include <vector>

namespace tvx {

namespace {

// A current period as tick counts; a missing date is later than every date.
// The index is the activity's place in its group, in ID order: the packing
// keeps to dense arrays and reads no activity.
struct Span {
  std::int64_t start = 0;
  std::int64_t next = 0;
  std::uint32_t index = 0;
};

// A period's end in date-time order, a missing date (not-a-date-time) with
// plus infinity as the largest value.
std::int64_t ticks_of(boost::posix_time::ptime t) {
  if (t.is_special() && !t.is_neg_infinity()) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return date_time_order_key(t);
}

// The group places of the activities that relationships reach, looked up by
// address: an open-addressing table of only those, so that finding the
// places costs one probe per activity of the group.
class LinkedPlaces {
public:
  static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

  explicit LinkedPlaces(std::size_t count) {
    std::size_t slots = 16;
    while (slots < 2 * count) {
      slots *= 2;
    }
    slots_.assign(slots, Slot{});
    mask_ = slots - 1;
    shift_ = 64 - std::countr_zero(slots);
  }

  void add(const Activity* activity) { slot(activity).activity = activity; }

  // Records the place of the activity if it was added.
  void place(const Activity* activity, std::uint32_t place) {
    Slot& found = slot(activity);
    if (found.activity) {
      found.place = place;
    }
  }

  std::uint32_t placeOf(const Activity* activity) { return slot(activity).place; }

  // Asks the memory for the slot where the search for the activity begins,
  // for one some steps later: the table is far larger than the cache.
  void prefetch(const Activity* activity) const { __builtin_prefetch(&slots_[home(activity)]); }

private:
  struct Slot {
    const Activity* activity = nullptr;
    std::uint32_t place = none;
  };

  std::size_t home(const Activity* activity) const {
    const std::uint64_t mixed = reinterpret_cast<std::uintptr_t>(activity) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> shift_);
  }

  // The slot holding the activity, or the empty one where it would go.
  Slot& slot(const Activity* activity) {
    for (std::size_t i = home(activity);; i = (i + 1) & mask_) {
      if (slots_[i].activity == activity || !slots_[i].activity) {
        return slots_[i];
      }
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;
};

// A relationship from the activity at a place of a group.
using PlacedLink = std::pair<std::uint32_t, const Activity*>;

// The pairs of places of a group that a relationship links, either way
// round, so that asking about two periods that touch reads no activity:
// once the activities outgrow the processor's cache, each read is a miss.
// A bit per hashed pair, sixteen bits a pair, answers most questions about
// unlinked pairs without a search. Links to activities outside the group
// are left out: their periods are never packed with the group's.
class LinkedPairs {
public:
  LinkedPairs(const std::vector<const Activity*>& activities, const std::vector<PlacedLink>& links) {
    if (links.empty()) {
      return;
    }
    LinkedPlaces places(links.size());
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < links.size(); ++i) {
      if (i + ahead < links.size()) {
        places.prefetch(links[i + ahead].second);
      }
      places.add(links[i].second);
    }
    for (std::size_t i = 0; i < activities.size(); ++i) {
      if (i + ahead < activities.size()) {
        places.prefetch(activities[i + ahead]);
      }
      places.place(activities[i], static_cast<std::uint32_t>(i));
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
      if (i + ahead < links.size()) {
        places.prefetch(links[i + ahead].second);
      }
      const std::uint32_t other = places.placeOf(links[i].second);
      if (other != LinkedPlaces::none) {
        pairs_.push_back(key(links[i].first, other));
      }
    }
    std::sort(pairs_.begin(), pairs_.end());
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
    std::size_t bits = 64;
    while (bits < 16 * pairs_.size()) {
      bits *= 2;
    }
    shift_ = 64 - std::countr_zero(bits);
    filter_.assign(bits / 64, 0);
    for (const std::uint64_t pair : pairs_) {
      const std::size_t bit = filterBit(pair);
      filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    // Each place's partners, both ways round, counted then filled.
    partnersFrom_.assign(activities.size() + 1, 0);
    for (const std::uint64_t pair : pairs_) {
      ++partnersFrom_[(pair >> 32) + 1];
      ++partnersFrom_[(pair & 0xFFFFFFFFU) + 1];
    }
    for (std::size_t i = 1; i < partnersFrom_.size(); ++i) {
      partnersFrom_[i] += partnersFrom_[i - 1];
    }
    partners_.resize(partnersFrom_.back());
    std::vector<std::uint32_t> filled(partnersFrom_.begin(), partnersFrom_.end() - 1);
    for (const std::uint64_t pair : pairs_) {
      const auto a = static_cast<std::uint32_t>(pair >> 32);
      const auto b = static_cast<std::uint32_t>(pair & 0xFFFFFFFFU);
      partners_[filled[a]++] = b;
      partners_[filled[b]++] = a;
    }
  }

  // Whether the activities at the two places of the group are linked.
  bool operator()(std::uint32_t a, std::uint32_t b) const {
    if (pairs_.empty()) {
      return false;
    }
    const std::uint64_t pair = key(a, b);
    const std::size_t bit = filterBit(pair);
    return (filter_[bit / 64] >> (bit % 64) & 1) != 0 && std::binary_search(pairs_.begin(), pairs_.end(), pair);
  }

  // The places linked with the place.
  std::span<const std::uint32_t> partners(std::uint32_t place) const {
    if (partnersFrom_.empty()) {
      return {};
    }
    return std::span<const std::uint32_t>(partners_).subspan(partnersFrom_[place],
                                                             partnersFrom_[place + 1] - partnersFrom_[place]);
  }

private:
  static std::uint64_t key(std::uint32_t a, std::uint32_t b) {
    return a < b ? std::uint64_t{a} << 32 | b : std::uint64_t{b} << 32 | a;
  }

  // Fibonacci mixing: every bit reaches the high bits used.
  std::size_t filterBit(std::uint64_t pair) const {
    return static_cast<std::size_t>(pair * 0x9E3779B97F4A7C15ULL >> shift_);
  }

  std::vector<std::uint64_t> pairs_;
  std::vector<std::uint64_t> filter_;
  std::vector<std::uint32_t> partnersFrom_;
  std::vector<std::uint32_t> partners_;
  int shift_ = 64;
};

// The distance from a to b, saturated (a missing date is the largest value).
std::int64_t distance(std::int64_t a, std::int64_t b) {
  std::int64_t d = 0;
  if (__builtin_sub_overflow(b, a, &d)) {
    return b > a ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return d;
}

// One line of a group: periods that pairwise neither overlap nor touch
// unless related. Ordered by (start, next); with no overlaps the nexts are
// ordered too, so every question is a search at one or two places. The
// periods are kept in blocks of sorted arrays, one per field, and a small
// index holds each block's first period: rows are asked far more often than
// they grow, a search reads only the starts, three to a period's full
// record, and adding a period moves at most a block's worth of the row
// however long it grows. A bound on the longest free stretch between
// neighbours lets most rows be passed over without a search.
class Row {
public:
  bool fits(const Span& span, const LinkedPairs& linked) const {
    // The first period starting at or after the end; the one before it
    // reaches furthest of those starting earlier.
    const Place from = lowerBound(span.next);
    if (from != begin() && next(before(from)) > span.start) {
      return false;
    }
    // Periods starting where this one ends.
    for (Place i = from; i != end() && start(i) == span.next; i = after(i)) {
      if (!linked(span.index, index(i))) {
        return false;
      }
    }
    // Periods ending where this one starts. When it starts no later than it
    // ends, those are the last ones before `from`: a period starting inside
    // it would have overlapped the one before `from`, whose end is the
    // furthest. The search is then saved.
    Place i = span.start <= span.next ? from : upperBound(span.start, span.start);
    while (i != begin()) {
      i = before(i);
      if (next(i) != span.start) {
        break;
      }
      if (start(i) != span.next && !linked(span.index, index(i))) {
        return false;
      }
    }
    return true;
  }
  void add(const Span& span) {
    Place at = upperBound(span.start, span.next);
    if (blocks_.empty()) {
      blocks_.emplace_back().reserve(firstBlockRoom);
      firstKeys_.emplace_back();
    }
    // Past the last period: at the end of the last block.
    if (at == end()) {
      at = Place{blocks_.size() - 1, blocks_.back().starts.size()};
    }
    Block& block = blocks_[at.block];
    const auto offset = static_cast<std::ptrdiff_t>(at.offset);
    block.starts.insert(block.starts.begin() + offset, span.start);
    block.nexts.insert(block.nexts.begin() + offset, span.next);
    block.indices.insert(block.indices.begin() + offset, span.index);
    if (at.offset == 0) {
      firstKeys_[at.block] = Key(span.start, span.next);
    }
    ++size_;
    const bool hasPrevious = at != begin();
    const bool hasNext = after(at) != end();
    if (hasPrevious) {
      longestGap_ = std::max(longestGap_, distance(next(before(at)), span.start));
    }
    if (hasNext) {
      longestGap_ = std::max(longestGap_, distance(span.next, start(after(at))));
    }
    if (block.starts.size() == blockLimit) {
      split(at.block);
    }
    // A split stretch may have been the longest, leaving the bound too
    // high; it is measured again at most once every eighth of the row's
    // adds, so that adding stays amortised constant apart from the insertion.
    loose_ = loose_ || (hasPrevious && hasNext);
    if (loose_ && ++addsSinceMeasured_ * 8 >= size_) {
      measureLongestGap();
    }
  }
  // Calls `use` with the group place of each of the row's activities.
  template <class Use>
  void forEachIndex(const Use& use) const {
    for (const Block& block : blocks_) {
      for (const std::uint32_t index : block.indices) {
        use(index);
      }
    }
  }
  // The end of the last period; the least value when empty.
  std::int64_t lastNext() const {
    return blocks_.empty() ? std::numeric_limits<std::int64_t>::min() : blocks_.back().nexts.back();
  }
  // The start of the first period; the largest value when empty.
  std::int64_t firstStart() const {
    return firstKeys_.empty() ? std::numeric_limits<std::int64_t>::max() : firstKeys_.front().first;
  }
  // At least the longest free stretch between two periods; -1 when there
  // is none.
  std::int64_t longestGap() const { return longestGap_; }

private:
  // A full block is split in two halves.
  static constexpr std::size_t blockLimit = 128;
  // Room a row's first block starts with, and a split block's upper half
  // takes its full room at once: growing each of them step by step cost
  // more than the packing's reads of them.
  static constexpr std::size_t firstBlockRoom = 16;

  struct Block {
    std::vector<std::int64_t> starts;
    std::vector<std::int64_t> nexts;
    std::vector<std::uint32_t> indices;

    void reserve(std::size_t room) {
      starts.reserve(room);
      nexts.reserve(room);
      indices.reserve(room);
    }
  };

  using Key = std::pair<std::int64_t, std::int64_t>;

  // A period's place: its block and its place in the block. Past the last
  // period is the block after the last, and no place is past a block's end.
  struct Place {
    std::size_t block = 0;
    std::size_t offset = 0;
    bool operator==(const Place&) const = default;
  };

  Place begin() const { return Place{}; }
  Place end() const { return Place{blocks_.size(), 0}; }
  Place before(Place place) const {
    return place.offset != 0 ? Place{place.block, place.offset - 1}
                             : Place{place.block - 1, blocks_[place.block - 1].starts.size() - 1};
  }
  Place after(Place place) const { return settled(Place{place.block, place.offset + 1}); }
  Place settled(Place place) const {
    return place.offset == blocks_[place.block].starts.size() ? Place{place.block + 1, 0} : place;
  }
  std::int64_t start(Place place) const { return blocks_[place.block].starts[place.offset]; }
  std::int64_t next(Place place) const { return blocks_[place.block].nexts[place.offset]; }
  std::uint32_t index(Place place) const { return blocks_[place.block].indices[place.offset]; }

  // The first period starting at or after the time. It lies in the last
  // block starting before the time, or starts the block after it.
  Place lowerBound(std::int64_t start) const {
    const auto blocks =
        std::partition_point(firstKeys_.begin(), firstKeys_.end(), [start](const Key& key) { return key.first < start; });
    if (blocks == firstKeys_.begin()) {
      return begin();
    }
    const std::size_t b = static_cast<std::size_t>(blocks - firstKeys_.begin()) - 1;
    const std::vector<std::int64_t>& starts = blocks_[b].starts;
    return settled(
        Place{b, static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), start) - starts.begin())});
  }

  // The first period ordered after (start, next). It lies in the last block
  // whose first period is not after it, or starts the block after it.
  Place upperBound(std::int64_t start, std::int64_t next) const {
    const Key sought(start, next);
    const auto blocks =
        std::partition_point(firstKeys_.begin(), firstKeys_.end(), [&sought](const Key& key) { return key <= sought; });
    if (blocks == firstKeys_.begin()) {
      return begin();
    }
    const std::size_t b = static_cast<std::size_t>(blocks - firstKeys_.begin()) - 1;
    const Block& block = blocks_[b];
    // Among equal starts the nexts are in order.
    const auto [first, last] = std::equal_range(block.starts.begin(), block.starts.end(), start);
    const auto at = std::upper_bound(block.nexts.begin() + (first - block.starts.begin()),
                                     block.nexts.begin() + (last - block.starts.begin()), next);
    return settled(Place{b, static_cast<std::size_t>(at - block.nexts.begin())});
  }

  void split(std::size_t b) {
    Block upper;
    upper.reserve(blockLimit);
    Block& lower = blocks_[b];
    const auto half = static_cast<std::ptrdiff_t>(lower.starts.size() / 2);
    upper.starts.assign(lower.starts.begin() + half, lower.starts.end());
    upper.nexts.assign(lower.nexts.begin() + half, lower.nexts.end());
    upper.indices.assign(lower.indices.begin() + half, lower.indices.end());
    lower.starts.resize(static_cast<std::size_t>(half));
    lower.nexts.resize(static_cast<std::size_t>(half));
    lower.indices.resize(static_cast<std::size_t>(half));
    const Key first(upper.starts.front(), upper.nexts.front());
    const auto at = static_cast<std::ptrdiff_t>(b + 1);
    blocks_.insert(blocks_.begin() + at, std::move(upper));
    firstKeys_.insert(firstKeys_.begin() + at, first);
  }

  void measureLongestGap() {
    longestGap_ = -1;
    std::int64_t previousNext = 0;
    bool first = true;
    for (const Block& block : blocks_) {
      for (std::size_t i = 0; i < block.starts.size(); ++i) {
        if (!first) {
          longestGap_ = std::max(longestGap_, distance(previousNext, block.starts[i]));
        }
        previousNext = block.nexts[i];
        first = false;
      }
    }
    addsSinceMeasured_ = 0;
    loose_ = false;
  }

  std::vector<Block> blocks_;
  std::vector<Key> firstKeys_;
  std::size_t size_ = 0;
  std::int64_t longestGap_ = -1;
  std::size_t addsSinceMeasured_ = 0;
  bool loose_ = false;
};

// Only dated periods of some length can overlap another.
bool blocking(const Span& span) {
  return span.start != std::numeric_limits<std::int64_t>::min() &&
         span.next != std::numeric_limits<std::int64_t>::max() && span.next > span.start;
}

// A dated milestone: a period of no length, which a period of some length
// overlaps or touches whenever its closed form holds the instant.
bool instant(const Span& span) {
  return span.start != std::numeric_limits<std::int64_t>::min() &&
         span.start != std::numeric_limits<std::int64_t>::max() && span.next == span.start;
}

// Sorts tick counts in linear time: eleven bits at a time, from the lowest,
// of their distance from the least, so that a group's dates, spanning far
// less than the whole range, take a few passes.
void sort_ticks(std::vector<std::int64_t>& ticks) {
  if (ticks.size() < 2) {
    return;
  }
  const auto [least, most] = std::minmax_element(ticks.begin(), ticks.end());
  const auto origin = static_cast<std::uint64_t>(*least);
  const std::uint64_t reach = static_cast<std::uint64_t>(*most) - origin;
  constexpr int digitBits = 11;
  constexpr std::size_t digits = std::size_t{1} << digitBits;
  std::vector<std::int64_t> other(ticks.size());
  std::vector<std::size_t> counts(digits);
  for (int shift = 0; shift < 64 && (reach >> shift) != 0; shift += digitBits) {
    const auto digit = [origin, shift](std::int64_t tick) {
      return static_cast<std::size_t>((static_cast<std::uint64_t>(tick) - origin) >> shift) & (digits - 1);
    };
    std::fill(counts.begin(), counts.end(), 0);
    for (const std::int64_t tick : ticks) {
      ++counts[digit(tick)];
    }
    std::size_t total = 0;
    for (std::size_t& count : counts) {
      total += std::exchange(count, total);
    }
    for (const std::int64_t tick : ticks) {
      other[counts[digit(tick)]++] = tick;
    }
    ticks.swap(other);
  }
}

// The starts and the ends of the periods that can overlap another, each
// sorted on its own: two sorts of plain numbers, shared by the count of
// periods running at once and the tree's bucket bounds.
struct BlockingEnds {
  std::vector<std::int64_t> starts;
  std::vector<std::int64_t> nexts;

  explicit BlockingEnds(const std::vector<Span>& spans) {
    for (const Span& span : spans) {
      if (blocking(span)) {
        starts.push_back(span.start);
        nexts.push_back(span.next);
      }
    }
    sort_ticks(starts);
    sort_ticks(nexts);
  }
};

// The most periods running at once.
std::int64_t most_running(const BlockingEnds& ends) {
  std::int64_t running = 0;
  std::int64_t most = 0;
  std::size_t ended = 0;
  for (const std::int64_t start : ends.starts) {
    // A period ending where another starts does not run with it.
    while (ended < ends.nexts.size() && ends.nexts[ended] <= start) {
      --running;
      ++ended;
    }
    most = std::max(most, ++running);
  }
  return most;
}

// The rows of [64 * fromWord, count) whose bit in `taken(word)` is clear,
// lowest first, each offered to `take` until it accepts one.
template <class Taken, class Take>
std::optional<std::size_t> first_free_row(std::size_t count, const Taken& taken, const Take& take,
                                          std::size_t fromWord = 0) {
  for (std::size_t w = fromWord; w * 64 < count; ++w) {
    for (std::uint64_t free = ~taken(w); free != 0; free &= free - 1) {
      const std::size_t row = w * 64 + static_cast<std::size_t>(__builtin_ctzll(free));
      if (row >= count) {
        return std::nullopt;
      }
      if (take(row)) {
        return row;
      }
    }
  }
  return std::nullopt;
}

// Whether a row already holds a period ending where a new one starts, or
// starting where it ends: linked periods that touch it.
struct SharedEnds {
  bool start = false;
  bool next = false;
};

// Which rows certainly cannot take a period, for a group with few lines at
// once: time is cut into buckets, and each bucket lists (as a bit per row)
// the rows holding a period that covers the whole bucket. A row listed in a
// bucket that a new period reaches into overlaps it. The buckets are about an
// eighth of a typical period long, so most blocked rows are skipped a machine
// word at a time, and few rows are left that overlap only at the period's
// ends; those left are asked in order (cheap bounds first), so first-fit
// stays exact.
class BucketedRows {
public:
  BucketedRows(const std::vector<Span>& spans, const BlockingEnds& /*ends*/, std::int64_t /*mostRunning*/) {
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = std::numeric_limits<std::int64_t>::min();
    std::int64_t total = 0;
    std::int64_t counted = 0;
    for (const Span& span : spans) {
      if (!blocking(span)) {
        continue;
      }
      first = std::min(first, span.start);
      last = std::max(last, span.next);
      total += std::min<std::int64_t>(distance(span.start, span.next) / 1024, std::int64_t{1} << 40);
      ++counted;
    }
    if (counted == 0) {
      return;
    }
    origin_ = first;
    width_ = std::max<std::int64_t>(1, total / counted * 1024 / 8);
    const std::int64_t most = 4 * static_cast<std::int64_t>(spans.size()) + 16;
    width_ = std::max(width_, distance(first, last) / most + 1);
    buckets_.resize(static_cast<std::size_t>(distance(first, last) / width_ + 1));
  }

  // The rows of [0, count) not known to overlap the span nor listed in
  // `alsoTaken`, lowest first, each offered to `take` until it accepts one.
  template <class Take>
  std::optional<std::size_t> firstFree(const Span& span, std::size_t count, const Take& take,
                                       std::span<const std::uint64_t> alsoTaken) {
    mask_.assign((count + 63) / 64, 0);
    std::vector<std::uint64_t>& mask = mask_;
    if (const auto range = reached(span)) {
      for (std::size_t b = range->first; b <= range->second; ++b) {
        const std::vector<std::uint64_t>& rows = buckets_[b];
        for (std::size_t w = 0; w < rows.size() && w < mask.size(); ++w) {
          mask[w] |= rows[w];
        }
      }
    }
    for (std::size_t w = 0; w < alsoTaken.size() && w < mask.size(); ++w) {
      mask[w] |= alsoTaken[w];
    }
    return first_free_row(count, [&mask](std::size_t w) { return mask[w]; }, take);
  }

  void place(const Span& span, std::size_t row, const SharedEnds& /*shared*/) {
    if (const auto range = covered(span)) {
      for (std::size_t b = range->first; b <= range->second; ++b) {
        std::vector<std::uint64_t>& rows = buckets_[b];
        if (rows.size() <= row / 64) {
          rows.resize(row / 64 + 1, 0);
        }
        rows[row / 64] |= std::uint64_t{1} << (row % 64);
      }
    }
  }

private:
  using Range = std::pair<std::size_t, std::size_t>;

  // The buckets the span reaches into; a milestone's is the one holding
  // its instant, which every period covering that bucket whole holds too.
  std::optional<Range> reached(const Span& span) const {
    if (!buckets_.empty() && instant(span)) {
      const std::int64_t at = floor_div(distance(origin_, span.start), width_);
      if (at < 0 || at >= static_cast<std::int64_t>(buckets_.size())) {
        return std::nullopt;
      }
      return Range(static_cast<std::size_t>(at), static_cast<std::size_t>(at));
    }
    if (buckets_.empty() || !blocking(span)) {
      return std::nullopt;
    }
    const std::int64_t lo = std::max<std::int64_t>(0, floor_div(distance(origin_, span.start), width_));
    const std::int64_t hi = std::min<std::int64_t>(static_cast<std::int64_t>(buckets_.size()) - 1,
                                                   -floor_div(-distance(origin_, span.next), width_) - 1);
    return lo <= hi ? std::optional<Range>(Range(lo, hi)) : std::nullopt;
  }

  // The buckets the span covers whole.
  std::optional<Range> covered(const Span& span) const {
    if (buckets_.empty() || !blocking(span)) {
      return std::nullopt;
    }
    const std::int64_t lo = std::max<std::int64_t>(0, -floor_div(-distance(origin_, span.start), width_));
    const std::int64_t hi = std::min<std::int64_t>(static_cast<std::int64_t>(buckets_.size()) - 1,
                                                   floor_div(distance(origin_, span.next), width_) - 1);
    return lo <= hi ? std::optional<Range>(Range(lo, hi)) : std::nullopt;
  }

  std::int64_t origin_ = 0;
  std::int64_t width_ = 1;
  std::vector<std::vector<std::uint64_t>> buckets_;
  std::vector<std::uint64_t> mask_;
};

// Which rows certainly cannot take a period, for a group with many lines at
// once, where the buckets above leave too many rows to ask. Time is cut at
// the periods' ends into pieces: each end's instant and the stretch between
// two ends. A period's closed form, its ends included, covers whole pieces,
// so two periods that overlap or merely touch share a piece. A segment tree
// over the pieces keeps, as a bit per row, which rows hold a period covering
// a node whole (`here`) and which hold one covering any piece below it
// (`below`). A new period overlaps or touches every row listed `here` on the
// paths to the nodes it reaches into, and every row listed `below` the nodes
// it covers: O(log pieces) bit sets, skipped a machine word at a time, so
// finding the first row left costs no visit of each row. A row passed over
// for a touch that a link allows is asked by the caller; the rows left are
// asked in order, so first-fit stays exact. When there are so many distinct
// ends that the bit sets would grow too large, neighbouring pieces are
// merged into buckets and the filter only gets coarser.
class TreeBlockedRows {
public:
  TreeBlockedRows(const std::vector<Span>& /*spans*/, const BlockingEnds& blockingEnds, std::int64_t mostRunning) {
    if (blockingEnds.starts.empty()) {
      return;
    }
    ends_.resize(blockingEnds.starts.size() + blockingEnds.nexts.size());
    std::merge(blockingEnds.starts.begin(), blockingEnds.starts.end(), blockingEnds.nexts.begin(),
               blockingEnds.nexts.end(), ends_.begin());
    ends_.erase(std::unique(ends_.begin(), ends_.end()), ends_.end());
    pieces_ = 2 * ends_.size() - 1;
    // Time from the first end to the last cut into as many equal cells as
    // pieces, each listing the first end at or after its start.
    const std::size_t cells = 2 * ends_.size();
    cellWidth_ = (static_cast<std::uint64_t>(ends_.back()) - static_cast<std::uint64_t>(ends_.front())) / cells + 1;
    endsFromCell_.resize(cells + 1);
    for (std::size_t c = 0, i = 0; c <= cells; ++c) {
      while (i < ends_.size() && sinceFirstEnd(ends_[i]) < c * cellWidth_) {
        ++i;
      }
      endsFromCell_[c] = i;
    }
    // First-fit needs at least as many rows as periods run at once, and
    // seldom more than twice as many.
    const auto words = static_cast<std::size_t>(2 * mostRunning / 64 + 1);
    const std::size_t limit = std::max<std::size_t>(64, (std::size_t{1} << 21) / words);
    step_ = (pieces_ + limit - 1) / limit;
    buckets_ = (pieces_ + step_ - 1) / step_;
    leaves_ = std::bit_ceil(buckets_);
    here_.resize(2 * leaves_);
    below_.resize(leaves_);
    instants_.resize(leaves_);
    setWords_ = static_cast<std::size_t>((mostRunning + 63) / 64);
    firstOpen_.assign(buckets_, 0);
    mostOpen_.assign(2 * leaves_, 0);
  }

  // The rows of [0, count) not known to overlap the span nor listed in
  // `alsoTaken`, lowest first, each offered to `take` until it accepts one.
  template <class Take>
  std::optional<std::size_t> firstFree(const Span& span, std::size_t count, const Take& take,
                                       std::span<const std::uint64_t> alsoTaken) {
    sources_.clear();
    sourceWords_ = std::numeric_limits<std::size_t>::max();
    std::size_t fromWord = 0;
    if (const auto range = reached(span)) {
      collect(*range, blocking(span));
      fromWord = mostOpen(*range);
    }
    if (!alsoTaken.empty()) {
      sources_.push_back(alsoTaken);
      sourceWords_ = std::min(sourceWords_, alsoTaken.size());
    }
    // The bit sets are read a run of words at a time, each set's run in
    // one go, so that a long search through crowded lines ORs whole runs
    // instead of gathering one word from every set.
    constexpr std::size_t run = 8;
    const std::size_t words = (count + 63) / 64;
    for (std::size_t first = fromWord; first < words; first += run) {
      std::array<std::uint64_t, run> taken{};
      const std::size_t length = std::min(run, words - first);
      if (first + run <= sourceWords_) {
        for (const std::span<const std::uint64_t> rows : sources_) {
          const std::uint64_t* from = rows.data() + first;
          for (std::size_t k = 0; k < run; ++k) {
            taken[k] |= from[k];
          }
        }
      } else {
        for (const std::span<const std::uint64_t> rows : sources_) {
          for (std::size_t k = 0; k < length && first + k < rows.size(); ++k) {
            taken[k] |= rows[first + k];
          }
        }
      }
      for (std::size_t k = 0; k < length; ++k) {
        for (std::uint64_t free = ~taken[k]; free != 0; free &= free - 1) {
          const std::size_t row = (first + k) * 64 + static_cast<std::size_t>(__builtin_ctzll(free));
          if (row >= count) {
            return std::nullopt;
          }
          if (take(row)) {
            return row;
          }
        }
      }
    }
    return std::nullopt;
  }

  void place(const Span& span, std::size_t row, const SharedEnds& shared) {
    if (const auto range = covered(span)) {
      mark(*range, row);
      occupy(*range, row, shared);
    } else if (instant(span)) {
      markInstant(span.start, row, shared);
    }
  }

private:
  using Range = std::pair<std::size_t, std::size_t>;
  using Rows = std::vector<std::uint64_t>;

  // Records that the row covers the buckets whole, as a count per bucket
  // of the rows of its word that do; a bucket's first word with a row left
  // open moves on past the words this fills. Two periods of a row share at
  // most an instant, where they touch: when each piece is a bucket, the
  // instant at an end the row already holds is not counted again, so that
  // a full count always means 64 rows.
  void occupy(const Range& range, std::size_t row, const SharedEnds& shared) {
    std::size_t lo = range.first;
    std::size_t hi = range.second;
    if (step_ == 1 && shared.start) {
      ++lo;
    }
    if (lo <= hi && step_ == 1 && shared.next) {
      --hi;
    }
    if (lo > hi) {
      return;
    }
    const std::size_t word = row / 64;
    if (coverCounts_.size() < (word + 1) * buckets_) {
      coverCounts_.resize((word + 1) * buckets_, 0);
    }
    std::uint8_t* counts = coverCounts_.data() + word * buckets_;
    // Counted in plain bytes, sixteen buckets a step: a long period covers
    // hundreds of buckets.
    std::uint8_t filled = 0;
    for (std::size_t b = lo; b <= hi; ++b) {
      const auto count = static_cast<std::uint8_t>(counts[b] + 1);
      counts[b] = count;
      filled |= static_cast<std::uint8_t>(count == 64);
    }
    if (filled == 0) {
      return;
    }
    const std::size_t words = coverCounts_.size() / buckets_;
    for (std::size_t b = lo; b <= hi; ++b) {
      if (counts[b] != 64 || firstOpen_[b] != word) {
        continue;
      }
      std::uint32_t open = firstOpen_[b];
      while (open < words && coverCounts_[open * buckets_ + b] == 64) {
        ++open;
      }
      firstOpen_[b] = open;
      for (std::size_t node = leaves_ + b; node != 0 && mostOpen_[node] < open; node /= 2) {
        mostOpen_[node] = open;
      }
    }
  }

  // The furthest first open word of the buckets: every row before it
  // covers one of them whole.
  std::uint32_t mostOpen(const Range& range) const {
    std::uint32_t most = 0;
    for (std::size_t lo = leaves_ + range.first, hi = leaves_ + range.second + 1; lo < hi; lo /= 2, hi /= 2) {
      if (lo & 1) {
        most = std::max(most, mostOpen_[lo++]);
      }
      if (hi & 1) {
        most = std::max(most, mostOpen_[--hi]);
      }
    }
    return most;
  }

  // A bit set takes at once the words of as many rows as run at once,
  // which first-fit needs anyway, so that most words are read unchecked.
  void set(Rows& rows, std::size_t row) const {
    if (rows.size() <= row / 64) {
      rows.resize(std::max(row / 64 + 1, setWords_), 0);
    }
    rows[row / 64] |= std::uint64_t{1} << (row % 64);
  }

  // The tree is kept bottom up: bucket b's leaf is node leaves_ + b, node
  // n's children are 2n and 2n + 1. The nodes that reach past a range but
  // into it are those on the paths up from its two end leaves; the nodes
  // within it, none below another, are found walking up from both ends.

  // A period of some length (`spanning`) also meets the milestones inside
  // the stretches it covers.
  void collect(const Range& range, bool spanning) {
    const auto keepBelow = [this, spanning](std::size_t node) {
      keep(below(node));
      if (spanning && node >= leaves_) {
        keep(instants_[node - leaves_]);
      }
    };
    for (std::size_t lo = leaves_ + range.first, hi = leaves_ + range.second + 1; lo < hi; lo /= 2, hi /= 2) {
      if (lo & 1) {
        keepBelow(lo++);
      }
      if (hi & 1) {
        keepBelow(--hi);
      }
    }
    const auto reachesPast = [&range, this](std::size_t node, std::size_t level) {
      const std::size_t first = (node << level) - leaves_;
      return first < range.first || first + (std::size_t{1} << level) - 1 > range.second;
    };
    std::size_t level = 0;
    std::size_t a = leaves_ + range.first;
    std::size_t b = leaves_ + range.second;
    for (; a != b; a /= 2, b /= 2, ++level) {
      if (reachesPast(a, level)) {
        keep(here_[a]);
      }
      if (reachesPast(b, level)) {
        keep(here_[b]);
      }
    }
    for (; a != 0; a /= 2, ++level) {
      if (reachesPast(a, level)) {
        keep(here_[a]);
      }
    }
  }

  void keep(const Rows& rows) {
    if (!rows.empty()) {
      sources_.emplace_back(rows);
      sourceWords_ = std::min(sourceWords_, rows.size());
    }
  }

  // Lists the row `here` at the nodes within the range and `below` at them
  // and at every node above them.
  void mark(const Range& range, std::size_t row) {
    for (std::size_t lo = leaves_ + range.first, hi = leaves_ + range.second + 1; lo < hi; lo /= 2, hi /= 2) {
      if (lo & 1) {
        markWhole(lo++, row);
      }
      if (hi & 1) {
        markWhole(--hi, row);
      }
    }
    // The end leaves lie within the range: marked whole above.
    std::size_t a = (leaves_ + range.first) / 2;
    std::size_t b = (leaves_ + range.second) / 2;
    for (; a != b; a /= 2, b /= 2) {
      set(below_[a], row);
      set(below_[b], row);
    }
    for (; a != 0; a /= 2) {
      set(below_[a], row);
    }
  }

  // Lists the row as holding a milestone at the instant, so that periods
  // reaching it pass the row over instead of asking it: a crowd of
  // milestones spread over the lines would otherwise have each period ask
  // the lines of those it holds one by one. At an end, a milestone covers
  // that end's piece whole (another milestone there touches it too); inside
  // a stretch, only periods covering the stretch meet it, as a milestone at
  // another instant of the stretch does not. Only where each piece is a
  // bucket: a bucket of several pieces would list it for periods that
  // merely reach the bucket. At an end it is counted among the rows
  // covering the piece, unless the row holds a linked activity touching it
  // there, which covers the piece already.
  void markInstant(std::int64_t time, std::size_t row, const SharedEnds& shared) {
    const std::optional<std::size_t> piece = buckets_ != 0 && step_ == 1 ? instantPiece(time) : std::nullopt;
    if (!piece) {
      return;
    }
    if (*piece % 2 == 0) {
      mark(Range(*piece, *piece), row);
      if (!shared.start && !shared.next) {
        occupy(Range(*piece, *piece), row, shared);
      }
      return;
    }
    set(instants_[*piece], row);
    for (std::size_t node = (leaves_ + *piece) / 2; node != 0; node /= 2) {
      set(below_[node], row);
    }
  }

  void markWhole(std::size_t node, std::size_t row) {
    set(here_[node], row);
    if (node < leaves_) {
      set(below_[node], row);
    }
  }

  // A leaf has nothing below it: what covers any of it covers it whole.
  const Rows& below(std::size_t node) const { return node < leaves_ ? below_[node] : here_[node]; }

  // The pieces of the span's closed form: piece 2i is the instant ends_[i],
  // piece 2i + 1 the stretch after it. Each span is asked for twice in a
  // row, when a row is sought and when it is placed, so the last answer is
  // kept. An end is sought only among those of its cell.
  Range pieces(const Span& span) {
    if (span.index != piecesOf_) {
      piecesOf_ = span.index;
      lastPieces_ = Range(2 * place(span.start), 2 * place(span.next));
    }
    return lastPieces_;
  }

  // The place of the first end at or after the time.
  std::size_t place(std::int64_t time) const {
    if (time <= ends_.front()) {
      return 0;
    }
    if (time > ends_.back()) {
      return ends_.size();
    }
    const std::uint64_t cell = sinceFirstEnd(time) / cellWidth_;
    return static_cast<std::size_t>(
        std::lower_bound(ends_.begin() + endsFromCell_[cell], ends_.begin() + endsFromCell_[cell + 1], time) -
        ends_.begin());
  }

  // The piece holding a milestone's instant: its end's own when a period
  // ends there, else the stretch around it; none outside the ends, where
  // no period of some length reaches.
  std::optional<std::size_t> instantPiece(std::int64_t time) const {
    if (time < ends_.front() || time > ends_.back()) {
      return std::nullopt;
    }
    const std::size_t at = place(time);
    return ends_[at] == time ? 2 * at : 2 * at - 1;
  }

  std::uint64_t sinceFirstEnd(std::int64_t tick) const {
    return static_cast<std::uint64_t>(tick) - static_cast<std::uint64_t>(ends_.front());
  }

  // The buckets the span's closed form reaches into. For a milestone, the
  // rows covering its instant's bucket whole hold a period overlapping or
  // touching it (or a milestone at an end's instant, which touches it): a
  // crowd of lines would otherwise be asked one by one for each milestone.
  std::optional<Range> reached(const Span& span) {
    if (buckets_ != 0 && instant(span)) {
      const std::optional<std::size_t> piece = instantPiece(span.start);
      if (!piece) {
        return std::nullopt;
      }
      return Range(*piece / step_, *piece / step_);
    }
    if (buckets_ == 0 || !blocking(span)) {
      return std::nullopt;
    }
    const Range range = pieces(span);
    return Range(range.first / step_, range.second / step_);
  }

  // The buckets the span's closed form covers whole; the last bucket may
  // hold fewer pieces than the others.
  std::optional<Range> covered(const Span& span) {
    if (buckets_ == 0 || !blocking(span)) {
      return std::nullopt;
    }
    const Range range = pieces(span);
    const std::size_t lo = (range.first + step_ - 1) / step_;
    const std::size_t end = range.second + 1 == pieces_ ? buckets_ : (range.second + 1) / step_;
    return lo < end ? std::optional<Range>(Range(lo, end - 1)) : std::nullopt;
  }

  std::vector<std::int64_t> ends_;
  std::uint64_t cellWidth_ = 1;
  std::vector<std::size_t> endsFromCell_;
  std::size_t pieces_ = 0;
  std::size_t step_ = 1;
  std::size_t buckets_ = 0;
  std::uint32_t piecesOf_ = std::numeric_limits<std::uint32_t>::max();
  Range lastPieces_;
  std::vector<Rows> here_;
  std::vector<Rows> below_;
  // Per leaf, the rows holding a milestone inside its stretch.
  std::vector<Rows> instants_;
  // Read a word at a time for every row: the bit sets' own bounds, kept
  // in one array, save a load per set and word.
  std::vector<std::span<const std::uint64_t>> sources_;
  // The fewest words of the bit sets read, and the fewest a set is given.
  std::size_t sourceWords_ = 0;
  std::size_t setWords_ = 1;
  // Per word of rows, then per bucket, how many of the word's rows cover
  // the bucket whole; per bucket, the first word with a row left open; a
  // max tree over the buckets' first open words.
  std::vector<std::uint8_t> coverCounts_;
  std::vector<std::uint32_t> firstOpen_;
  std::size_t leaves_ = 0;
  std::vector<std::uint32_t> mostOpen_;
};

// What a row's bounds tell of its free places, kept for all rows in one
// array: most rows are passed over on these alone, without reaching into
// their periods.
struct RowBounds {
  std::int64_t firstStart = std::numeric_limits<std::int64_t>::max();
  std::int64_t lastNext = std::numeric_limits<std::int64_t>::min();
  std::int64_t longestGap = -1;

  explicit RowBounds(const Row& row)
      : firstStart(row.firstStart()), lastNext(row.lastNext()), longestGap(row.longestGap()) {}

  // Whether they leave a place for the span: after the last period, before
  // the first, or in a free stretch at least as long.
  bool mayFit(const Span& span) const {
    return lastNext <= span.start || firstStart >= span.next ||
           longestGap >= std::max<std::int64_t>(0, distance(span.start, span.next));
  }
};

// The rows holding a milestone, by its instant, as a bit per row: another
// milestone there touches them all, and a crowd of milestones at one
// instant (a data date, a phase's end) would otherwise ask each other's
// rows one by one.
class MilestoneRows {
public:
  std::span<const std::uint64_t> at(std::int64_t time) const {
    const auto found = rows_.find(time);
    return found != rows_.end() ? std::span<const std::uint64_t>(found->second) : std::span<const std::uint64_t>();
  }
  void add(std::int64_t time, std::size_t row) {
    std::vector<std::uint64_t>& rows = rows_[time];
    if (rows.size() <= row / 64) {
      rows.resize(row / 64 + 1, 0);
    }
    rows[row / 64] |= std::uint64_t{1} << (row % 64);
  }

private:
  std::unordered_map<std::int64_t, std::vector<std::uint64_t>> rows_;
};

// Each period to the first row that takes it.
template <class BlockedRows>
std::vector<Row> pack(const std::vector<Span>& spans, const BlockingEnds& ends, std::int64_t mostRunning,
                      const LinkedPairs& linked) {
  BlockedRows blocked(spans, ends, mostRunning);
  std::vector<Row> rows(1);
  std::vector<RowBounds> bounds(1, RowBounds(rows.front()));
  constexpr std::uint32_t unplaced = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> rowOf(spans.size(), unplaced);
  MilestoneRows milestones;
  for (const Span& span : spans) {
    const bool milestone = instant(span);
    const auto take = [&](std::size_t r) { return bounds[r].mayFit(span) && rows[r].fits(span, linked); };
    // The lines holding a milestone at this one's instant touch it.
    std::span<const std::uint64_t> touched;
    if (milestone) {
      touched = milestones.at(span.start);
    }
    std::optional<std::size_t> row = blocked.firstFree(span, rows.size(), take, touched);
    // A row may be passed over for a period touching this one; a link
    // allows that, so the rows of linked activities are asked too.
    for (const std::uint32_t partner : linked.partners(span.index)) {
      const std::uint32_t r = rowOf[partner];
      if (r != unplaced && (!row || r < *row) && take(r)) {
        row = r;
      }
    }
    if (!row) {
      row = rows.size();
      rows.emplace_back();
    }
    rowOf[span.index] = static_cast<std::uint32_t>(*row);
    rows[*row].add(span);
    if (*row == bounds.size()) {
      bounds.emplace_back(rows[*row]);
    } else {
      bounds[*row] = RowBounds(rows[*row]);
    }
    SharedEnds shared;
    for (const std::uint32_t partner : linked.partners(span.index)) {
      if (rowOf[partner] == *row) {
        shared.start = shared.start || spans[partner].next == span.start;
        shared.next = shared.next || spans[partner].start == span.next;
      }
    }
    blocked.place(span, *row, shared);
    if (milestone) {
      milestones.add(span.start, *row);
    }
  }
  return rows;
}

} // namespace

NetworkLayout::LineMap assign_network_lines(NetworkLayout& layout, Storepoint& storepoint, Project* project,
                                            std::span<const Activity* const> activities) {
  // The stable ID sort takes the storepoint's kept order when these are
  // its activities as it holds them, instead of sorting them all again.
  std::vector<const Activity*> sorted(activities.begin(), activities.end());
  stable_sort_by_id(sorted);
  const std::vector<GroupLevel> levels = group_levels(layout.codeOptions());
  const GroupNode root = build_group_tree(sorted, levels, project, &layout, &storepoint);
  NetworkLayout::LineMap lines;
  lines.reserve(sorted.size());
  assign_group_network_lines(root, 2, lines);
  return lines;
}

NetworkLayout::LineMap assign_network_lines(NetworkLayout& layout, Storepoint& storepoint, Project* project) {
  std::vector<Activity*> all;
  storepoint.getActivities(all);
  const std::vector<const Activity*> activities(all.begin(), all.end());
  return assign_network_lines(layout, storepoint, project, activities);
}

void assign_group_network_lines(const GroupNode& node, std::int32_t firstLine, NetworkLayout::LineMap& lines) {
  // Each activity is read once, here, in ID order. They lie scattered in
  // memory, so the parts read are fetched a few activities ahead.
  std::vector<Span> spans;
  std::vector<const Activity*> activities;
  std::vector<boost::uuids::uuid> uuids;
  std::vector<PlacedLink> links;
  const std::size_t count = node.activities.size();
  spans.reserve(count);
  activities.reserve(count);
  uuids.reserve(count);
  constexpr std::size_t ahead = 8;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + ahead < count) {
      const Activity* later = node.activities[i + ahead].activity;
      __builtin_prefetch(&later->getUuid());
      __builtin_prefetch(&later->currentPeriod());
      __builtin_prefetch(&later->successorLinks());
    }
    const Activity& activity = *node.activities[i].activity;
    const auto place = static_cast<std::uint32_t>(i);
    spans.push_back(Span{ticks_of(activity.currentStart()), ticks_of(activity.currentNext()), place});
    activities.push_back(&activity);
    uuids.push_back(activity.getUuid());
    for (const Successor& link : activity.successorLinks()) {
      links.emplace_back(place, link.activity);
    }
  }
  const BlockingEnds ends(spans);
  const LinkedPairs linked(activities, links);
  // Past about a thousand lines at once, finding the free ones by tree
  // beats scanning them a word at a time.
  const std::int64_t mostRunning = most_running(ends);
  const std::vector<Row> rows = mostRunning > 512 ? pack<TreeBlockedRows>(spans, ends, mostRunning, linked)
                                                  : pack<BucketedRows>(spans, ends, mostRunning, linked);
  std::vector<std::int32_t> lineOf(spans.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto line = static_cast<std::int32_t>(firstLine + static_cast<std::int64_t>(i));
    rows[i].forEachIndex([&lineOf, line](std::uint32_t index) { lineOf[index] = line; });
  }
  for (std::size_t i = 0; i < uuids.size(); ++i) {
    lines.insert_or_assign(uuids[i], lineOf[i]);
  }
  const auto below = static_cast<std::int32_t>(firstLine + static_cast<std::int64_t>(rows.size()));
  for (const GroupNode& subgroup : node.subgroups) {
    assign_group_network_lines(subgroup, below, lines);
  }
}

} // namespace tvx

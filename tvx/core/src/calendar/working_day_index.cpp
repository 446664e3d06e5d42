/*
 * Answers working-day questions, such as the next working day or how many lie in a range, over a
 * bit mask of days that grows on demand. fill_ supplies the bits of new days, a set bit being a
 * working day, and block_prefix_ keeps running totals per word so that counting needs no full
 * scan. Working days are numbered by ordinals, with ordinal_base_ belonging to the first one in
 * the mask. Adding days in front lowers the base, so existing ordinals stay valid, but reset()
 * starts the numbering again, so don't keep an ordinal across one.
 */
#include "tvx/core/calendar/working_day_index.hpp"

#include "tvx/core/time/year_range.hpp"
#include "tvx/core/utilities/bit_count.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>

namespace tvx {

namespace {

namespace gr = boost::gregorian;

// Grow at least this many days at a time when a search runs past the mask.
constexpr std::int64_t minimum_search_growth = 366;
constexpr std::int64_t minimum_growth = 64;
// Days that lie farther from the covered ones than this (and than the mask
// is long) start the mask afresh where they are: growing to them would fill
// every day between, thousands of years for a date near 9999, that nobody
// asked about.
constexpr std::int64_t far_gap_days = WorkingDayIndex::search_limit_days;

DateTime midnight_of_date_number(std::int64_t day) { return DateTime(Date(static_cast<Date::date_int_type>(day))); }

} // namespace

std::int64_t WorkingDayIndex::firstSupportedDay() { return first_supported_day_number; }

std::int64_t WorkingDayIndex::lastSupportedDay() {
  static const auto day = static_cast<std::int64_t>(gr::date(9999, 12, 31).day_number());
  return day;
}

WorkingDayIndex::WorkingDayIndex(DaysFill fill) : fill_(std::move(fill)) { reset(firstSupportedDay()); }

void WorkingDayIndex::reset(std::int64_t start_day) {
  first_day_ = std::clamp(start_day, firstSupportedDay(), lastSupportedDay());
  mask_ = WorkMask(midnight_of_date_number(first_day_), BaseUnit::Days);
  // The single zero keeps prefix(0) valid for an empty mask.
  block_prefix_.assign(1, 0);
  ordinal_base_ = 0;
}

// to is exclusive. Days outside the supported range are dropped, so the mask returned may not hold
// the whole request.
const WorkMask& WorkingDayIndex::cover(std::int64_t from, std::int64_t to) {
  from = std::max(from, firstSupportedDay());
  to = std::min(to, lastSupportedDay() + 1);
  if (from >= to) {
    return mask_;
  }
  const std::int64_t reach = std::max(static_cast<std::int64_t>(mask_.size()), far_gap_days);
  if (to < first_day_ - reach || from > endDay() + reach) {
    reset(from);
  }
  if (from < first_day_) {
    // Growing at the front moves every bit: grow by a share of the mask so
    // that repeated small steps back cost little in total.
    const auto size = static_cast<std::int64_t>(mask_.size());
    const std::int64_t wanted = std::max({first_day_ - from, size / 2, minimum_search_growth});
    prepend(std::min(wanted, first_day_ - firstSupportedDay()));
  }
  // prepend() changes the start and the size by the same amount, so the end is still where it was.
  if (to > endDay()) {
    const std::int64_t wanted = std::max(to - endDay(), minimum_growth);
    append(std::min(wanted, lastSupportedDay() + 1 - endDay()));
  }
  return mask_;
}

void WorkingDayIndex::append(std::int64_t days) {
  if (days <= 0) {
    return;
  }
  auto& bits = mask_.bits();
  const std::size_t old_size = bits.size();
  const std::int64_t old_end = endDay();
  bits.resize(old_size + static_cast<std::size_t>(days));
  fill_(old_end, old_end + days, bits, old_size);
  // Totals before the word with the first new bit still hold: from an old size of 100, recounting
  // starts at word 1.
  updatePrefix(old_size / BitSet::signed_word_bits);
}

void WorkingDayIndex::prepend(std::int64_t days) {
  if (days <= 0) {
    return;
  }
  auto& bits = mask_.bits();
  bits.resize(bits.size() + static_cast<std::size_t>(days));
  bits <<= static_cast<std::size_t>(days);
  first_day_ -= days;
  mask_.setStart(midnight_of_date_number(first_day_));
  fill_(first_day_, first_day_ + days, bits, 0);
  updatePrefix(0);
  // Days already covered keep their ordinals: 366 new days with 262 working ones turn a base of 0
  // into -262. prefix() needs the totals refreshed just above.
  ordinal_base_ -= prefix(days);
}

// Entry b counts the set bits in the words before b, and the last entry is the total. Entries up
// to first_block must already be right.
void WorkingDayIndex::updatePrefix(std::size_t first_block) {
  const auto blocks = mask_.bits().words();
  block_prefix_.resize(blocks.size() + 1);
  for (std::size_t b = first_block; b < blocks.size(); ++b) {
    block_prefix_[b + 1] = block_prefix_[b] + popcount64(blocks[b]);
  }
}

std::int64_t WorkingDayIndex::prefix(std::int64_t position) const {
  const auto block = static_cast<std::size_t>(position / BitSet::signed_word_bits);
  const std::int64_t within = position % BitSet::signed_word_bits;
  std::int64_t result = block_prefix_[block];
  // Position 130 takes the total of two words plus the low 2 bits of word 2. At a word boundary no
  // word is read, since a position at the mask's end may have none.
  if (within != 0) {
    const std::uint64_t below = (std::uint64_t{1} << within) - 1;
    result += popcount64(mask_.bits().words()[block] & below);
  }
  return result;
}

std::optional<std::int64_t> WorkingDayIndex::firstWorkingPosition() const {
  const std::size_t position = mask_.bits().findFirst();
  if (position == WorkMask::Bits::npos) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(position);
}

std::optional<std::int64_t> WorkingDayIndex::lastWorkingPosition() const {
  const std::size_t position = mask_.bits().findLast();
  if (position == WorkMask::Bits::npos) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(position);
}

bool WorkingDayIndex::isWorking(std::int64_t day) {
  cover(day, day + 1);
  const std::int64_t position = day - first_day_;
  // cover() drops unsupported days, which then fall outside the mask and count as not working.
  if (position < 0 || position >= static_cast<std::int64_t>(mask_.size())) {
    return false;
  }
  return mask_.bits().test(static_cast<std::size_t>(position));
}

std::int64_t WorkingDayIndex::countWorking(std::int64_t from, std::int64_t to) {
  if (to <= from) {
    return 0;
  }
  cover(from, to);
  const auto size = static_cast<std::int64_t>(mask_.size());
  const std::int64_t begin = std::clamp<std::int64_t>(from - first_day_, 0, size);
  const std::int64_t end = std::clamp<std::int64_t>(to - first_day_, 0, size);
  return prefix(end) - prefix(begin);
}

// Counting the working days before day gives the ordinal of the next one at or after it. That
// working day may not be covered yet; dayOfOrdinal() grows the mask to find it.
std::int64_t WorkingDayIndex::ordinalAtOrAfter(std::int64_t day) {
  day = std::clamp(day, firstSupportedDay(), lastSupportedDay() + 1);
  const std::int64_t covered = std::min(day, lastSupportedDay());
  cover(covered, covered + 1);
  const auto size = static_cast<std::int64_t>(mask_.size());
  return ordinal_base_ + prefix(std::clamp<std::int64_t>(day - first_day_, 0, size));
}

// Needs a rank from 0 to below the total. With totals 0, 45, 91 and 137, rank 91 is in block 2.
// The hint only narrows the search and doesn't change the result.
std::size_t WorkingDayIndex::blockOfRank(std::int64_t rank, std::optional<std::int64_t> near_position) const {
  // The last block whose count of earlier set bits is at most the rank.
  const auto blocks = static_cast<std::int64_t>(block_prefix_.size()) - 1;
  const auto* prefix = block_prefix_.data();
  std::int64_t low = 0;
  std::int64_t high = blocks;
  if (near_position) {
    // Gallop from the block near the answer: most questions move a few blocks.
    const std::int64_t hint = std::clamp<std::int64_t>(*near_position / BitSet::signed_word_bits, 0, blocks - 1);
    std::int64_t step = 1;
    if (prefix[hint] <= rank) {
      low = hint;
      while (low + step <= blocks && prefix[low + step] <= rank) {
        low += step;
        step *= 2;
      }
      high = std::min(low + step, blocks);
    } else {
      high = hint;
      while (high - step >= 0 && prefix[high - step] > rank) {
        high -= step;
        step *= 2;
      }
      low = std::max<std::int64_t>(high - step, 0);
    }
  }
  // Here prefix[low] is at most rank and prefix[high] is above it. Taking the last block that
  // qualifies skips words without set bits.
  return static_cast<std::size_t>(std::upper_bound(prefix + low, prefix + high, rank) - prefix - 1);
}

std::optional<std::int64_t> WorkingDayIndex::dayOfOrdinal(std::int64_t ordinal, std::optional<std::int64_t> near) {
  for (;;) {
    const std::int64_t rank = ordinal - ordinal_base_;
    if (rank < 0) {
      // Earlier working days are needed.
      if (first_day_ <= firstSupportedDay()) {
        return std::nullopt;
      }
      const auto first_working = firstWorkingPosition();
      const std::int64_t horizon = first_working ? first_day_ + *first_working : endDay();
      // A leading run without working days this long ends the search, so a calendar with none
      // gives nullopt rather than filling back to the first supported day.
      if (horizon - first_day_ >= search_limit_days) {
        return std::nullopt;
      }
      const auto size = static_cast<std::int64_t>(mask_.size());
      const std::int64_t wanted = std::max({-rank * 2, size / 2, minimum_search_growth});
      prepend(std::min(wanted, first_day_ - firstSupportedDay()));
      continue;
    }
    if (rank >= total()) {
      // Later working days are needed.
      if (endDay() > lastSupportedDay()) {
        return std::nullopt;
      }
      const auto last_working = lastWorkingPosition();
      // With no working day at all, the whole mask counts as the empty run.
      const std::int64_t horizon = last_working ? first_day_ + *last_working + 1 : first_day_;
      if (endDay() - horizon >= search_limit_days) {
        return std::nullopt;
      }
      const std::int64_t wanted = std::max((rank - total() + 1) * 2, minimum_search_growth);
      append(std::min(wanted, lastSupportedDay() + 1 - endDay()));
      continue;
    }
    // The block holding the working day of this rank, then the bit within it.
    std::optional<std::int64_t> near_position;
    if (near) {
      near_position = *near - first_day_;
    }
    const std::size_t block = blockOfRank(rank, near_position);
    const std::uint64_t word = mask_.bits().words()[block];
    // The rank left within the word picks the bit: rank 93 with 91 set bits before the block
    // selects set bit 2, counted from 0.
    return first_day_ + static_cast<std::int64_t>(block) * BitSet::signed_word_bits +
           select_bit64(word, static_cast<int>(rank - block_prefix_[block]));
  }
}

std::optional<std::int64_t> WorkingDayIndex::nextWorkingDay(std::int64_t day) {
  if (day > lastSupportedDay()) {
    return std::nullopt;
  }
  return dayOfOrdinal(ordinalAtOrAfter(std::max(day, firstSupportedDay())), day);
}

std::optional<std::int64_t> WorkingDayIndex::previousWorkingDay(std::int64_t day) {
  if (day < firstSupportedDay()) {
    return std::nullopt;
  }
  // The last ordinal before day + 1 is the working day at or before day: if Friday has ordinal 4,
  // Saturday asks for 5 - 1 = 4.
  return dayOfOrdinal(ordinalAtOrAfter(std::min(day, lastSupportedDay()) + 1) - 1, day);
}

} // namespace tvx

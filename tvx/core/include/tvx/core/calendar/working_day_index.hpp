#pragma once

#include "tvx/core/calendar/work_mask.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tvx {

// The working days of a calendar, numbered. It holds the calendar's mask of
// days (a set bit for a working day), grown on demand in both directions, and
// the number of working days before each 64-day block of it, so that counting
// the working days between two dates takes constant time and finding the
// k-th working day logarithmic time, whatever the length of the mask.
//
// Days are Julian day numbers of Gregorian dates within 1400-01-01 to
// 9999-12-31. Working ordinals are counted from a fixed working day of the
// index; they stay valid while the mask grows and until the next reset. A
// question about days far from the covered ones (more than about 50 years,
// and more than the mask's length) resets the mask there, so that its cost
// does not grow with the distance: ordinals are compared only within one
// question.
class WorkingDayIndex {
public:
  // Sets, among bits that start cleared, the bit of each working day of
  // [from, to); the day `from` is at bit `position`.
  using DaysFill =
      std::function<void(std::int64_t from, std::int64_t to, WorkMask::Bits& bits, std::size_t position)>;

  // About 50 years: a search that finds no working day in this many days
  // gives up.
  static constexpr std::int64_t search_limit_days = 18'263;

  static std::int64_t firstSupportedDay();
  static std::int64_t lastSupportedDay();

  explicit WorkingDayIndex(DaysFill fill);
  WorkingDayIndex(const WorkingDayIndex&) = delete;
  WorkingDayIndex& operator=(const WorkingDayIndex&) = delete;

  // Drops every day; the mask starts again, empty, at the given day.
  void reset(std::int64_t start_day);

  // The mask of the days covered so far, from midnight of its first day.
  const WorkMask& mask() const { return mask_; }
  std::int64_t firstDay() const { return first_day_; }
  // The day after the last covered day.
  std::int64_t endDay() const { return first_day_ + static_cast<std::int64_t>(mask_.size()); }

  // Grows the mask to cover the days [from, to) (clipped to the supported
  // range), or starts it afresh at `from` when they are far from it, and
  // returns it.
  const WorkMask& cover(std::int64_t from, std::int64_t to);

  bool isWorking(std::int64_t day);
  // The number of working days in [from, to); 0 when to <= from.
  std::int64_t countWorking(std::int64_t from, std::int64_t to);
  // The working ordinal of the first working day on or after `day`.
  std::int64_t ordinalAtOrAfter(std::int64_t day);
  // The working day with the given ordinal; none when the search reaches the
  // supported range or about 50 years without a working day. A day near the
  // answer, when known, makes the search start there.
  std::optional<std::int64_t> dayOfOrdinal(std::int64_t ordinal, std::optional<std::int64_t> near = std::nullopt);
  // The first working day on or after `day`, or the last one on or before it;
  // none as for dayOfOrdinal.
  std::optional<std::int64_t> nextWorkingDay(std::int64_t day);
  std::optional<std::int64_t> previousWorkingDay(std::int64_t day);

private:
  void append(std::int64_t days);
  void prepend(std::int64_t days);
  void updatePrefix(std::size_t first_block);
  // Set bits in the positions [0, position).
  std::int64_t prefix(std::int64_t position) const;
  std::int64_t total() const { return block_prefix_.back(); }
  std::optional<std::int64_t> firstWorkingPosition() const;
  std::optional<std::int64_t> lastWorkingPosition() const;
  // The block that holds the set bit of the given rank (rank < total()).
  std::size_t blockOfRank(std::int64_t rank, std::optional<std::int64_t> near_position) const;

  DaysFill fill_;
  WorkMask mask_;
  std::int64_t first_day_ = 0;
  // block_prefix_[b]: set bits in the blocks before block b; one entry more
  // than there are blocks.
  std::vector<std::int64_t> block_prefix_{0};
  // The ordinal of the first working day at or after the first covered day.
  std::int64_t ordinal_base_ = 0;
};

} // namespace tvx

/*
 * Stores one bit per time unit from a start instant, and supports counting, slicing and combining
 * such masks even when they cover different ranges. Bit positions come from span_between() on the
 * starts, so two masks must share a unit before they are combined. Combining first widens the
 * target with mergeRange() until it covers both ranges, then works a word at a time, with
 * valid_bits() keeping slots outside either mask out of the operation.
 */
#include "tvx/core/calendar/work_mask.hpp"

#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/clamp_to_int32.hpp"

#include <algorithm>
#include <limits>

namespace tvx {

namespace {

// The mask of a word whose bit k stands for position pos + k, selecting the
// positions inside [0, size).
std::uint64_t valid_bits(std::int64_t pos, std::int64_t size) {
  // For a word at pos -3 and size 10, first is 3 and last is 13, exclusive.
  const std::int64_t first = std::max<std::int64_t>(0, -pos);
  const std::int64_t last = std::min<std::int64_t>(BitSet::signed_word_bits, size - pos);
  return word_bits_between(first, last);
}

} // namespace

WorkMask::WorkMask(DateTime start, BaseUnit unit, Bits bits) : start_(start), unit_(unit), bits_(std::move(bits)) {}

WorkMask::WorkMask(DateTime start, BaseUnit unit, std::size_t size) : start_(start), unit_(unit), bits_(size) {}

DateTime WorkMask::end() const {
  return add_span(start_, BaseSpan{clamp_to_int32(static_cast<std::int64_t>(size())), unit_});
}

// Growing on access means that even a read through this operator can lengthen the mask; test()
// throws instead.
WorkMask::Bits::Reference WorkMask::operator[](std::size_t index) {
  if (index >= bits_.size()) {
    bits_.resize(index + 1);
  }
  return bits_[index];
}

bool WorkMask::test(std::size_t index) const {
  if (index >= bits_.size()) {
    throw std::out_of_range("outside mask range");
  }
  return bits_.test(index);
}

std::size_t WorkMask::count() const { return bits_.count(); }

std::int64_t WorkMask::countInRange(std::int64_t first, std::int64_t length) const {
  const auto size = static_cast<std::int64_t>(bits_.size());
  const std::int64_t from = std::max<std::int64_t>(first, 0);
  // Positions before 0 and past the end count as nothing: first -5 with length 8 leaves 0 up to 3.
  const std::int64_t to = std::min<std::int64_t>(first + std::max<std::int64_t>(length, 0), size);
  if (to <= from) {
    return 0;
  }
  return static_cast<std::int64_t>(bits_.count(static_cast<std::size_t>(from), static_cast<std::size_t>(to)));
}

std::int32_t WorkMask::count(const Period& period) const {
  const std::int32_t length = period.span.count;
  if (length <= 0 || bits_.empty() || period.start.is_special() || start_.is_special()) {
    return 0;
  }
  // The span's count is read in this mask's unit. A period that starts before the mask gives a
  // negative offset, which countInRange() clips.
  const std::int64_t offset = span_between(start_, period.start, unit_).count;
  return clamp_to_int32(countInRange(offset, length));
}

std::int32_t WorkMask::nonWorkingCount(const Period& period) const {
  // Slots the mask doesn't cover count as non-working: a period of 10 with 3 set bits gives 7.
  return std::max(period.span.count, 0) - count(period);
}

WorkMask WorkMask::slice(DateTime from, DateTime to) const {
  WorkMask result(from, unit_);
  if (from.is_special() || to.is_special()) {
    return result;
  }
  const std::int64_t length = span_between(from, to, unit_).count;
  if (length <= 0) {
    return result;
  }
  result.bits_.resize(static_cast<std::size_t>(length));
  if (bits_.empty() || start_.is_special()) {
    return result;
  }
  const std::int64_t offset = span_between(start_, from, unit_).count;
  auto target = result.bits_.words();
  for (std::size_t j = 0; j < target.size(); ++j) {
    const std::int64_t pos = offset + static_cast<std::int64_t>(j) * BitSet::signed_word_bits;
    // Clears bits past length in the last word, as code that counts whole words would include
    // them.
    target[j] = bits_.wordAt(pos) & valid_bits(static_cast<std::int64_t>(j) * BitSet::signed_word_bits, length);
  }
  return result;
}

// Only widens the range and copies no bits from other. For a mask of days 10 to 14 and an other of
// days 7 to 20, lead is 3 and tail is 6.
void WorkMask::mergeRange(const WorkMask& other) {
  if (other.unit_ != unit_) {
    throw IncompatibleWorkMask("WorkMask::mergeRange cannot operate on masks with differing base units");
  }
  const std::int32_t lead = span_between(other.start_, start_, unit_).count;
  if (lead > 0) {
    bits_.resize(bits_.size() + static_cast<std::size_t>(lead));
    // The resize has to come first, or the shift would push the top bits off the end.
    bits_ <<= static_cast<std::size_t>(lead);
    start_ = subtract_span(start_, BaseSpan{lead, unit_});
  }
  const std::int32_t tail = span_between(end(), other.end(), unit_).count;
  if (tail > 0) {
    bits_.resize(bits_.size() + static_cast<std::size_t>(tail));
  }
}

void WorkMask::combine(const WorkMask& other, Combine how, const char* message) {
  if (other.unit_ != unit_) {
    throw IncompatibleWorkMask(message);
  }
  mergeRange(other);
  // An empty other adds no bits, though mergeRange() may already have widened this mask.
  if (other.bits_.empty()) {
    return;
  }
  const std::int64_t offset = span_between(start_, other.start_, unit_).count;
  const auto source_size = static_cast<std::int64_t>(other.bits_.size());
  const auto target_size = static_cast<std::int64_t>(bits_.size());
  auto target = bits_.words();
  // With offset 70 and 10 source bits only word 1 is touched. Its pos is -6, so its bit 6 meets
  // source bit 0.
  const std::int64_t first_word = std::max<std::int64_t>(floor_div(offset, BitSet::signed_word_bits), 0);
  const std::int64_t last_word = std::min<std::int64_t>(floor_div(offset + source_size - 1, BitSet::signed_word_bits),
                                                        (target_size - 1) / BitSet::signed_word_bits);
  for (std::int64_t j = first_word; j <= last_word; ++j) {
    const std::int64_t pos = j * BitSet::signed_word_bits - offset;
    // Slots of this word that the other mask covers and this mask holds.
    const std::uint64_t covered = valid_bits(pos, source_size) & valid_bits(j * BitSet::signed_word_bits, target_size);
    const std::uint64_t word = other.bits_.wordAt(pos) & covered;
    std::uint64_t& block = target[static_cast<std::size_t>(j)];
    switch (how) {
    case Combine::And:
      // Slots that other doesn't cover keep their value, so And clears only within other's range.
      block &= word | ~covered;
      break;
    case Combine::Or:
      block |= word;
      break;
    case Combine::Xor:
      block ^= word;
      break;
    }
  }
}

WorkMask& WorkMask::operator&=(const WorkMask& other) {
  combine(other, Combine::And, "WorkMask::operator &= cannot operate on masks with differing base units");
  return *this;
}

WorkMask& WorkMask::operator|=(const WorkMask& other) {
  combine(other, Combine::Or, "WorkMask::operator |= cannot operate on masks with differing base units");
  return *this;
}

WorkMask& WorkMask::operator^=(const WorkMask& other) {
  combine(other, Combine::Xor, "WorkMask::operator ^= cannot operate on masks with differing base units");
  return *this;
}

WorkMask WorkMask::operator&(const WorkMask& other) const {
  // Checked here as well so that the message names this operator, not the compound one.
  if (other.unit_ != unit_) {
    throw IncompatibleWorkMask("WorkMask::operator & cannot operate on masks with differing base units");
  }
  WorkMask result(*this);
  result &= other;
  return result;
}

WorkMask WorkMask::operator|(const WorkMask& other) const {
  if (other.unit_ != unit_) {
    throw IncompatibleWorkMask("WorkMask::operator | cannot operate on masks with differing base units");
  }
  WorkMask result(*this);
  result |= other;
  return result;
}

WorkMask WorkMask::operator^(const WorkMask& other) const {
  if (other.unit_ != unit_) {
    throw IncompatibleWorkMask("WorkMask::operator ^ cannot operate on masks with differing base units");
  }
  WorkMask result(*this);
  result ^= other;
  return result;
}

// Flips only the slots the mask covers; the range stays the same.
WorkMask WorkMask::operator~() const {
  WorkMask result(*this);
  result.bits_.flip();
  return result;
}

void WorkMask::fillGaps() {
  const std::size_t first = bits_.findFirst();
  if (first == Bits::npos) {
    return;
  }
  const std::size_t last = bits_.findLast();
  // Set slots 2 and 5 leave 2 to 5 all set; a lone set slot has no gap.
  if (last > first) {
    bits_.set(first, last - first + 1, true);
  }
}

} // namespace tvx

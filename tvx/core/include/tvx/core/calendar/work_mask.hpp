#pragma once

#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/bit_set.hpp"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace tvx {

// A run of time slots of one base unit beginning at `start`: bit i answers
// whether the slot that begins i units after the start is working (set) or
// not. Slots are counted with add_span, so month and year slots follow the
// calendar. Masks are values; copying copies the bits.
class WorkMask {
public:
  using Bits = BitSet;

  // Thrown when two masks of differing base units are combined.
  class IncompatibleWorkMask : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
  };

  WorkMask() = default;
  WorkMask(DateTime start, BaseUnit unit, Bits bits = Bits());
  // A mask of `size` clear slots.
  WorkMask(DateTime start, BaseUnit unit, std::size_t size);

  DateTime start() const { return start_; }
  void setStart(DateTime start) { start_ = start; }
  BaseUnit baseUnit() const { return unit_; }
  const Bits& bits() const { return bits_; }
  Bits& bits() { return bits_; }
  std::size_t size() const { return bits_.size(); }
  bool empty() const { return bits_.empty(); }

  // The start plus the bit count in the mask's unit.
  DateTime end() const;

  // The bit of a slot; an index at or beyond the size first grows the mask to
  // index + 1 slots, the new ones clear.
  Bits::Reference operator[](std::size_t index);
  // The bit of a slot; throws std::out_of_range "outside mask range" for an
  // index at or beyond the size.
  bool test(std::size_t index) const;

  // The number of set slots.
  std::size_t count() const;
  // The number of set slots among the period's span count of slots from the
  // period's start; slots outside the mask count as clear. 0 for a period of
  // length 0 or less. Counts whole 64-bit words: the cost grows with the
  // period's length, not with the mask's.
  std::int32_t count(const Period& period) const;
  // The period's length minus count(period).
  std::int32_t nonWorkingCount(const Period& period) const;
  // The set slots among the bit positions [first, first + length), clipped to
  // the mask.
  std::int64_t countInRange(std::int64_t first, std::int64_t length) const;

  // A mask from `from` with as many slots as units from `from` to `to`: slot j
  // is this mask's slot at from + j units where this mask covers it, else clear.
  WorkMask slice(DateTime from, DateTime to) const;

  // Grows this mask to cover both masks' spans; existing bits keep their time
  // positions, new slots are clear. Throws IncompatibleWorkMask for
  // differing units.
  void mergeRange(const WorkMask& other);

  // Combine the other mask into this one slot by slot in time, over the
  // union of both spans. Throw IncompatibleWorkMask for differing units.
  WorkMask& operator&=(const WorkMask& other);
  WorkMask& operator|=(const WorkMask& other);
  WorkMask& operator^=(const WorkMask& other);
  WorkMask operator&(const WorkMask& other) const;
  WorkMask operator|(const WorkMask& other) const;
  WorkMask operator^(const WorkMask& other) const;

  // Same start, unit and size, every bit inverted.
  WorkMask operator~() const;

  // Sets every slot between the first and the last set slot.
  void fillGaps();

  friend bool operator==(const WorkMask&, const WorkMask&) = default;

private:
  enum class Combine { And, Or, Xor };
  void combine(const WorkMask& other, Combine how, const char* message);

  DateTime start_;
  BaseUnit unit_ = BaseUnit::Days;
  Bits bits_;
};

} // namespace tvx

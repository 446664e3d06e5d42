#pragma once

#include <cstdint>

namespace tvx {

// The change point of an owner of document state (the project, a storepoint,
// a layout): every change of the owner or of a part it holds counts here.
// Parts without a back-pointer of their own (calendars, filters, graphs)
// hold a pointer to their owner's count, set while the owner holds them.
// The count only grows (modulo 2^32), so caches compare it to know they are
// stale.
class ChangeCount {
public:
  void count() { value_ = static_cast<std::uint32_t>(value_ + 1U); }
  // As count() called that many times (the value wraps alike).
  void count(std::uint32_t times) { value_ = static_cast<std::uint32_t>(value_ + times); }
  std::uint32_t value() const { return value_; }

private:
  std::uint32_t value_ = 0;
};

// Whether the count `value` was reached after the count `since` and not
// after `now` (all three values of one count, `since` taken before `now`):
// the count only grows, modulo 2^32, so this is exact while fewer than 2^32
// changes lie between `since` and `now`.
constexpr bool counted_between(std::uint32_t value, std::uint32_t since, std::uint32_t now) {
  const std::uint32_t step = value - since;
  return step != 0 && step <= static_cast<std::uint32_t>(now - since);
}

// When a part was last written: its owner's count just after the write. A
// part that takes another's value by copy or assignment, or was never
// stamped, is unknown until stamped again, and counts as written whenever
// asked.
class ChangeStamp {
public:
  ChangeStamp() = default;
  ChangeStamp(const ChangeStamp&) noexcept {}
  ChangeStamp& operator=(const ChangeStamp&) noexcept {
    known_ = false;
    return *this;
  }
  ~ChangeStamp() = default;

  // Kept by parts that are otherwise read only (the far end of a link).
  void stamp(std::uint32_t count) const {
    value_ = count;
    known_ = true;
  }
  // Whether written after the count `since` (up to `now`, the count now).
  bool writtenSince(std::uint32_t since, std::uint32_t now) const {
    return !known_ || counted_between(value_, since, now);
  }

private:
  mutable std::uint32_t value_ = 0;
  mutable bool known_ = false;
};

// Counts a change into the owner's count, when there is an owner.
inline void count_change(ChangeCount* owner) {
  if (owner) {
    owner->count();
  }
}

// A part's link to its owner's count, set by the owner while it holds the
// part. Copies and moves start unlinked; an assignment keeps the target's
// link (the target stays where it is held).
class ChangeCountLink {
public:
  ChangeCountLink() = default;
  ChangeCountLink(const ChangeCountLink&) noexcept {}
  ChangeCountLink& operator=(const ChangeCountLink&) noexcept { return *this; }
  ~ChangeCountLink() = default;

  void link(ChangeCount* owner) { owner_ = owner; }
  ChangeCount* owner() const { return owner_; }
  // Counts a change into the owner's count, when linked.
  void count() const { count_change(owner_); }

private:
  ChangeCount* owner_ = nullptr;
};

} // namespace tvx

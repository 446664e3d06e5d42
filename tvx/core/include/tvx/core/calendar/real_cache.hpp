#pragma once

#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/time/span.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace tvx {

// A memo of one time point per unit index of the grid that begins at an
// origin: each value is computed once, when first asked, and the stored run
// of indices grows in both directions. Moved, never copied.
class RealCacheBase {
public:
  RealCacheBase() = default;
  RealCacheBase(BaseUnit unit, DateTime origin) : unit_(unit), origin_(origin) {}
  virtual ~RealCacheBase() = default;
  RealCacheBase(const RealCacheBase&) = delete;
  RealCacheBase& operator=(const RealCacheBase&) = delete;
  RealCacheBase(RealCacheBase&&) noexcept = default;
  RealCacheBase& operator=(RealCacheBase&&) noexcept = default;

  BaseUnit unit() const { return unit_; }
  DateTime origin() const { return origin_; }
  // The number of stored values.
  std::size_t size() const { return values_.size(); }

  // The value of index i; stores the values of every index between the stored
  // run and i first.
  DateTime at(std::int32_t index);

protected:
  // The value of index i, computed.
  virtual DateTime value(std::int32_t index) const = 0;

private:
  BaseUnit unit_ = BaseUnit::Days;
  DateTime origin_;
  std::deque<DateTime> values_;
  // The number of stored values before index 0.
  std::int64_t offset_ = 0;
};

// start(i): the origin plus i units.
class RealStartCache final : public RealCacheBase {
public:
  using RealCacheBase::RealCacheBase;

protected:
  DateTime value(std::int32_t index) const override;
};

// last(i): the last instant of unit i, the origin plus i + 1 units minus one tick.
class RealLastCache final : public RealCacheBase {
public:
  using RealCacheBase::RealCacheBase;

protected:
  DateTime value(std::int32_t index) const override;
};

} // namespace tvx

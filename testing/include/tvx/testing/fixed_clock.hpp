#pragma once

#include "tvx/core/utilities/clock.hpp"

#include <memory>

namespace tvx::testing {

// A clock that always tells the same time (local and universal alike).
class FixedClock final : public tvx::Clock {
public:
  explicit FixedClock(boost::posix_time::ptime now) : now_(now) {}
  boost::posix_time::ptime localNow() const override { return now_; }
  boost::posix_time::ptime universalNow() const override { return now_; }

private:
  boost::posix_time::ptime now_;
};

// Installs a fixed clock for its lifetime and restores the previous clock.
class ScopedFixedClock {
public:
  explicit ScopedFixedClock(boost::posix_time::ptime now);
  // Midnight of the given date.
  explicit ScopedFixedClock(boost::gregorian::date today);
  ~ScopedFixedClock();
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

private:
  std::shared_ptr<const tvx::Clock> previous_;
};

} // namespace tvx::testing

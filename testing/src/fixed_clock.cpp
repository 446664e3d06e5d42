/*
 * Swaps in a fixed clock and keeps what set_clock returns, so nested scopes must end in reverse
 * order of creation.
 */
#include "tvx/testing/fixed_clock.hpp"

namespace tvx::testing {

ScopedFixedClock::ScopedFixedClock(boost::posix_time::ptime now)
    : previous_(tvx::set_clock(std::make_shared<const FixedClock>(now))) {}

ScopedFixedClock::ScopedFixedClock(boost::gregorian::date today)
    : ScopedFixedClock(boost::posix_time::ptime(today)) {}

ScopedFixedClock::~ScopedFixedClock() { tvx::set_clock(previous_); }

} // namespace tvx::testing

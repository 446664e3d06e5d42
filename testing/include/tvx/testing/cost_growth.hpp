#pragma once

// How the cost of some work grows with the size of its input, for tests that
// show a bound linear: the processor time of the thread, not the wall clock,
// so that a busy machine changes the figures little, and each figure the
// least of a few rounds, each round repeating the work until it has taken
// long enough to be measured.

#include <cstddef>
#include <functional>

namespace tvx::testing {

// The processor time `work(large)` takes over the time `work(small)` takes:
// near large / small when the work is linear, near its square when it is
// quadratic. The work is done at least once a round at each size; the
// inputs should be made before, outside it.
double cost_ratio(const std::function<void(std::size_t size)>& work, std::size_t small, std::size_t large);

// A bound for cost_ratio that shows linear growth with a generous margin:
// twice large / small, or half its square where that is more (a larger
// input that leaves the caches costs more than its share on a loaded
// machine), where quadratic growth gives the whole square. Use sizes at
// least four apart.
double linear_cost_ratio_bound(std::size_t small, std::size_t large);

} // namespace tvx::testing

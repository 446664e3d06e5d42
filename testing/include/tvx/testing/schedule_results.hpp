#pragma once

// What a scheduling run leaves in a storepoint, as text: one line per
// activity in storepoint order (by ID) with every date, float, duration and
// index the run writes and the driving flag of each of its links, then the
// storepoint's finish and its retained-logic relationships (sorted). Two
// storepoints scheduled alike give equal lines, so that tests can compare a
// run with another run of a copy.

#include <string>
#include <vector>

namespace tvx {
class Storepoint;
} // namespace tvx

namespace tvx::testing {

std::vector<std::string> schedule_results(const Storepoint& storepoint);

// The first line where the two differ, "" when they are equal.
std::string first_schedule_difference(const std::vector<std::string>& a, const std::vector<std::string>& b);

} // namespace tvx::testing

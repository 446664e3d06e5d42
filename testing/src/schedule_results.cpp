/*
 * Turns the scheduled dates, floats, durations and link flags of a storepoint into text lines, and
 * finds the first line in which two such lists differ. Activity lines keep the storepoint's own
 * activity order and are compared by position, so the same activities in another order count as a
 * difference. The finish date follows them, then the retained relationships in sorted order.
 */
#include "tvx/testing/schedule_results.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>

#include <algorithm>

namespace tvx::testing {

namespace {

// An unset time becomes "not-a-date-time" here, so activities without dates still give a line that
// can be compared.
std::string instant(const boost::posix_time::ptime& time) { return boost::posix_time::to_iso_string(time); }

std::string period(const DatePeriod& dates) { return instant(dates.begin()) + "/" + instant(dates.end()); }

// Writes the count and the unit's number: 8 of unit 1 gives "8u1", which differs from an equal
// length held in another unit.
std::string span(BaseSpan value) { return fmt::format("{}u{}", value.count, static_cast<int>(value.unit)); }

} // namespace

std::vector<std::string> schedule_results(const Storepoint& storepoint) {
  std::vector<std::string> lines;
  for (const auto& held : storepoint.activities()) {
    const Activity& a = *held;
    std::string driving;
    // One digit per successor link, in link order: "101" means that the first and third links
    // drive. Without links the text stays empty.
    for (const Successor& link : a.successorLinks()) {
      driving += link.driving ? '1' : '0';
    }
    lines.push_back(fmt::format(
        "{} early={} early-path={} late={} late-path={} current={} actual={} floats={},{},{} index={} "
        "durations={},{},{},{} path-float-invalid={} driving={}",
        a.getId(), period(a.earlyPeriod()), period(a.earlyPathPeriod()), period(a.latePeriod()),
        period(a.latePathPeriod()), period(a.currentPeriod()), period(a.actualPeriod()), span(a.getFreeFloat()),
        span(a.getTotalFloat()), span(a.getPathFloat()), a.getTopologicalIndex(), span(a.storedOriginalDuration()),
        span(a.storedAtCompletionDuration()), span(a.storedActualDuration()), span(a.storedRemainingDuration()),
        a.isPathFloatInvalid(), driving));
  }
  lines.push_back("finish " + instant(storepoint.getFinishDate()));
  std::vector<std::string> retained;
  for (const Relationship& relationship : storepoint.getRetainedLogicRelationships()) {
    retained.push_back(fmt::format("retained {} {} {} {} driving={}",
                                   relationship.predecessor() ? relationship.predecessor()->getId() : "-",
                                   relationship.successor() ? relationship.successor()->getId() : "-",
                                   static_cast<int>(relationship.type()), span(relationship.lag()),
                                   relationship.drivingFlag()));
  }
  // Sorted apart from the activity lines, so only the set of retained relationships matters, not
  // the order in which the storepoint returns them.
  std::sort(retained.begin(), retained.end());
  lines.insert(lines.end(), retained.begin(), retained.end());
  return lines;
}

std::string first_schedule_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) {
      return a[i] + "\n  against\n" + b[i];
    }
  }
  // Reached only when the common part is equal, so one list is the start of the other and there is
  // no differing pair to show.
  if (a.size() != b.size()) {
    return fmt::format("{} lines against {}", a.size(), b.size());
  }
  // The empty string stands for equal lists.
  return {};
}

} // namespace tvx::testing

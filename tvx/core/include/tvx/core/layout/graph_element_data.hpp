#pragma once

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/time/base_unit.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

namespace tvx {

class Activity;
class Calendar;
class Layout;
class Project;
class TimescaledGraphElement;

// The most periods one series may hold: an insertion that would need more
// (a very long activity in a fine unit) is logged and left out.
inline constexpr std::size_t max_graph_periods = 1'000'000;

// A quantity of an activity and where it is spread: [start, end), end being
// the midnight that begins the day of the instant after the finish.
struct QuantitySpan {
  double quantity = 0.0;
  boost::posix_time::ptime start;
  boost::posix_time::ptime end;
};

// The quantity read through the three tags: both dates present and real, the
// quantity a span (its count), a currency (in whole units) or a real; none
// otherwise.
std::optional<QuantitySpan> quantity_span(const ActivityDataTag& quantity, const ActivityDataTag& start,
                                          const ActivityDataTag& finish, const DataContext& context);

// The start of the period of the unit that holds the instant: truncated to
// the second, minute or hour; midnight of the day, of the Monday on or
// before it, of the first of the month or of 1 January. Other units leave
// the instant unchanged.
boost::posix_time::ptime period_start(BaseUnit unit, boost::posix_time::ptime t);

// The time series of one timescaled graph element over activities, one
// period per unit: the element's own quantity, the quantities of its
// inherited elements stacked under it, and the maximum line. Each
// activity's quantity is spread evenly over the working steps (in its
// storepoint's base unit) between its start and end, as its calendar sees
// them. Periods are only added at the two ends, so a series only grows.
//
// Working steps are counted per run of working days, not one by one, so a
// storepoint in hours or minutes costs what one in days does.
class TimescaledGraphElementData {
public:
  struct Period {
    // Empty until some of the element's own quantity falls here.
    std::optional<double> own;
    double inherited = 0.0;
    double maximum = 0.0;
  };

  TimescaledGraphElementData(const TimescaledGraphElement* element, std::span<const Activity* const> activities,
                             BaseUnit unit, Project* project, const Layout* layout);

  // Adds one activity's quantities. An activity without a calendar (its own
  // or its storepoint's default) is logged and left out.
  void insertActivityData(const Activity& activity, const TimescaledGraphElement& element, Project* project,
                          const Layout* layout);

  const TimescaledGraphElement* element() const { return element_; }
  BaseUnit unit() const { return unit_; }
  // Start of period 0; not-a-date-time while empty.
  boost::posix_time::ptime firstPeriodStart() const { return firstPeriodStart_; }
  const std::deque<Period>& periods() const { return periods_; }
  double highestTotal() const { return highestTotal_; }
  double highestMaximum() const { return highestMaximum_; }
  // -1 while no maximum has been set.
  double lowestMaximum() const { return lowestMaximum_; }

  // Inherited plus own (0 when empty); the index must be inside the series.
  double totalAt(std::int32_t index) const;
  // False outside the series, else whether the own value is set.
  bool hasValueAt(std::int32_t index) const;
  double maximumAt(std::int32_t index) const;
  // The offset plus the whole units from the first period's start to t.
  std::int32_t periodIndex(boost::posix_time::ptime t, std::int32_t offset) const;

private:
  // Grows the series to cover [start, end); new periods get the maximum of
  // their length in `stepUnit` at the rate (none: 0, extremes untouched).
  bool cover(boost::posix_time::ptime start, boost::posix_time::ptime end, BaseUnit stepUnit,
             std::optional<double> rate);
  void setMaximum(Period& period, boost::posix_time::ptime periodStart, BaseUnit stepUnit, double rate);
  // Adds the share of each working step of [start, ...) to its period.
  void spread(const QuantitySpan& span, std::int64_t workingSteps, Calendar& calendar, BaseUnit stepUnit, bool own);
  // Adds `count` shares of one step to the period's own or inherited value.
  void addShares(std::int32_t period, std::int64_t count, double share, bool own);

  const TimescaledGraphElement* element_;
  boost::posix_time::ptime firstPeriodStart_;
  BaseUnit unit_;
  std::deque<Period> periods_;
  double highestTotal_ = 0.0;
  double highestMaximum_ = 0.0;
  double lowestMaximum_ = -1.0;
};

} // namespace tvx

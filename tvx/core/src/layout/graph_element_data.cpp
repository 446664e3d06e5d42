/*
 * Turns the activities of a graph element into a series of equal calendar periods holding
 * quantities and maximums. For each activity the quantity and dates are read through data tags,
 * the series is widened to cover the dates, and the quantity is spread evenly over the working
 * steps between them. Widening must come first, because shares for periods outside the series are
 * ignored. The activity's own values and inherited ones are summed separately, and running
 * extremes are updated along the way.
 */
#include "tvx/core/layout/graph_element_data.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/expression/value.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx {

using boost::posix_time::ptime;

namespace {

// Special values such as not-a-date-time or infinity count as no date, since period arithmetic
// needs real ones.
std::optional<ptime> real_date(const std::optional<ActivityData>& value) {
  if (!value) {
    return std::nullopt;
  }
  const auto* date = std::get_if<ptime>(&*value);
  if (!date || date->is_special()) {
    return std::nullopt;
  }
  return *date;
}

// A span yields its bare count and money its stored value divided by 1000, so 2500 becomes 2.5.
// Other data types have no quantity.
std::optional<double> quantity_of(const std::optional<ActivityData>& value) {
  if (!value) {
    return std::nullopt;
  }
  if (const auto* span = std::get_if<BaseSpan>(&*value)) {
    return static_cast<double>(span->count);
  }
  if (const auto* money = std::get_if<currency_t>(&*value)) {
    return static_cast<double>(money->value) / 1000.0;
  }
  if (const auto* real = std::get_if<double>(&*value)) {
    return *real;
  }
  return std::nullopt;
}

// The rate of the maximum line: a number the expression yields, else 0.
double maximum_rate(const TimescaledGraphElement& element, const Activity& activity, const Layout* layout) {
  if (!element.maximum_expression) {
    return 0.0;
  }
  const EvaluationResult result = element.maximum_expression->evaluate(activity, layout);
  // The value may be taken out only once an error is ruled out, as std::get throws on the other
  // alternative.
  if (is_error(result)) {
    return 0.0;
  }
  const Value& value = std::get<0>(result);
  if (const auto* i = std::get_if<Scalar<int>>(&value)) {
    return i->value;
  }
  if (const auto* d = std::get_if<Scalar<double>>(&value)) {
    return d->value;
  }
  if (const auto* oi = std::get_if<Scalar<std::optional<int>>>(&value); oi && oi->value) {
    return *oi->value;
  }
  if (const auto* od = std::get_if<Scalar<std::optional<double>>>(&value); od && od->value) {
    return *od->value;
  }
  return 0.0;
}

std::int32_t whole_units(ptime from, ptime to, BaseUnit unit) { return span_between(from, to, unit).count; }

} // namespace

std::optional<QuantitySpan> quantity_span(const ActivityDataTag& quantity, const ActivityDataTag& start,
                                          const ActivityDataTag& finish, const DataContext& context) {
  const std::optional<ptime> first = real_date(activity_data_get(start, context));
  const std::optional<ptime> last = real_date(activity_data_get(finish, context));
  if (!first || !last) {
    return std::nullopt;
  }
  const std::optional<double> amount = quantity_of(activity_data_get(quantity, context));
  if (!amount) {
    return std::nullopt;
  }
  // The end is exclusive: a finish at 23:59:59.999999 moves on by one microsecond to the next
  // midnight, so the last day counts in full.
  return QuantitySpan{*amount, *first, midnight_of(*last + boost::posix_time::microseconds(1))};
}

ptime period_start(BaseUnit unit, ptime t) {
  if (t.is_special()) {
    return t;
  }
  // Cuts the time of day down to a multiple of the unit: 10:47:30 becomes 10:00 for hours.
  const auto truncated = [&t](std::int64_t ticks) {
    const std::int64_t since = t.time_of_day().ticks();
    return ptime(t.date(), boost::posix_time::microseconds(since - since % ticks));
  };
  const boost::gregorian::date day = t.date();
  switch (unit) {
  case BaseUnit::Seconds:
    return truncated(ticks_per_second);
  case BaseUnit::Minutes:
    return truncated(ticks_per_minute);
  case BaseUnit::Hours:
    return truncated(ticks_per_hour);
  case BaseUnit::Days:
    return ptime(day);
  case BaseUnit::Weeks:
    // Monday is day 1 of the week, Sunday day 0.
    return ptime(day - boost::gregorian::days((day.day_of_week().as_number() + 6) % 7));
  case BaseUnit::Months:
    return ptime(boost::gregorian::date(day.year(), day.month(), 1));
  case BaseUnit::Years:
    return ptime(boost::gregorian::date(day.year(), 1, 1));
  }
  return t;
}

// The element pointer is stored, so the element must outlive this object. Activity pointers must
// not be null.
TimescaledGraphElementData::TimescaledGraphElementData(const TimescaledGraphElement* element,
                                                       std::span<const Activity* const> activities, BaseUnit unit,
                                                       Project* project, const Layout* layout)
    : element_(element), unit_(unit) {
  for (const Activity* activity : activities) {
    insertActivityData(*activity, *element, project, layout);
  }
}

void TimescaledGraphElementData::insertActivityData(const Activity& activity, const TimescaledGraphElement& element,
                                                    Project* project, const Layout* layout) {
  Calendar* calendar = activity.getCalendar();
  if (calendar == nullptr) {
    TVX_LOG_ERROR("Activity missing calendar");
    return;
  }
  const BaseUnit stepUnit = activity.baseUnit();
  // The layout's storepoint takes precedence; without a layout the activity's own is used.
  const DataContext context{&activity, project, layout ? layout->getStorepoint() : activity.getStorepoint(), layout,
                            nullptr};
  const auto working_steps = [&](const QuantitySpan& span) {
    return static_cast<std::int64_t>(calendar->workingDuration(tvx::Period(span.start, span.end, stepUnit)).count);
  };

  if (const auto own = quantity_span(element.quantity_data_tag, element.start_data_tag, element.finish_data_tag,
                                     context)) {
    // The order of tests matters. Zero working steps would become a divisor in spread, and
    // stopping before cover also avoids adding periods for nothing. A refusal by cover skips the
    // spreading.
    if (const std::int64_t w = working_steps(*own); w != 0 &&
                                                     cover(own->start, own->end, stepUnit,
                                                           maximum_rate(element, activity, layout))) {
      spread(*own, w, *calendar, stepUnit, true);
    }
  }
  for (const InheritedGraphElement& inherited : element.inherited_elements) {
    const auto span = quantity_span(inherited.quantity_data_tag, inherited.start_data_tag,
                                    inherited.finish_data_tag, context);
    if (!span) {
      continue;
    }
    // Inherited quantities bring no rate, so periods added for them get no maximum from here.
    if (const std::int64_t w = working_steps(*span); w != 0 && cover(span->start, span->end, stepUnit, std::nullopt)) {
      spread(*span, w, *calendar, stepUnit, false);
    }
  }
}

// Widens the series without gaps until it covers the span, adding periods at the front and back.
// With months March and April present, a span from 10 January to 1 June adds February and January
// in front and May behind. Only newly added periods receive a maximum; existing ones keep theirs.
bool TimescaledGraphElementData::cover(ptime start, ptime end, BaseUnit stepUnit, std::optional<double> rate) {
  const ptime first = periods_.empty() ? period_start(unit_, start)
                                       : std::min(firstPeriodStart_, period_start(unit_, start));
  const ptime last = periods_.empty() ? end : std::max(end, add_span(firstPeriodStart_, BaseSpan{
                                                                static_cast<std::int32_t>(periods_.size()), unit_}));
  // Checked before anything is changed, so a refused span leaves the series as it was. The extra 1
  // allows for a partly covered last period.
  if (static_cast<std::int64_t>(whole_units(first, last, unit_)) + 1 > static_cast<std::int64_t>(max_graph_periods)) {
    TVX_LOG_ERROR("Graph series would exceed {} periods; activity left out", max_graph_periods);
    return false;
  }
  if (periods_.empty()) {
    firstPeriodStart_ = first;
  }
  while (start < firstPeriodStart_) {
    const ptime previous = subtract_span(firstPeriodStart_, BaseSpan{1, unit_});
    periods_.emplace_front();
    if (rate) {
      setMaximum(periods_.front(), previous, stepUnit, *rate);
    }
    // firstPeriodStart_ must move together with each period added in front, because indexes are
    // counted from it.
    firstPeriodStart_ = previous;
  }
  ptime e = add_span(firstPeriodStart_, BaseSpan{static_cast<std::int32_t>(periods_.size()), unit_});
  // The end is exclusive, so a span ending right on a period boundary adds no further period.
  while (e < end) {
    periods_.emplace_back();
    if (rate) {
      setMaximum(periods_.back(), e, stepUnit, *rate);
    }
    e = add_span(e, BaseSpan{1, unit_});
  }
  return true;
}

void TimescaledGraphElementData::setMaximum(Period& period, ptime periodStart, BaseUnit stepUnit, double rate) {
  // The rate applies per step, working or not: a rate of 8 per day makes 56 for a week.
  period.maximum = whole_units(periodStart, add_span(periodStart, BaseSpan{1, unit_}), stepUnit) * rate;
  highestMaximum_ = std::max(highestMaximum_, period.maximum);
  // A negative lowest maximum is read as not set yet.
  if (lowestMaximum_ < 0.0 || period.maximum < lowestMaximum_) {
    lowestMaximum_ = period.maximum;
  }
}

// Gives each working step an equal share and books it in the period where the step starts. A
// quantity of 40 over 5 working days puts 8 on each day.
void TimescaledGraphElementData::spread(const QuantitySpan& span, std::int64_t workingSteps, Calendar& calendar,
                                        BaseUnit stepUnit, bool own) {
  const std::int64_t steps = static_cast<std::int64_t>(whole_units(firstPeriodStart_, span.end, stepUnit)) -
                             whole_units(firstPeriodStart_, span.start, stepUnit);
  if (steps <= 0) {
    return;
  }
  const double share = span.quantity / static_cast<double>(workingSteps);
  const std::optional<std::int64_t> fixed = unit_ticks(stepUnit);
  if (!fixed) {
    // Months and years: a handful of steps, taken one by one.
    for (std::int64_t i = 0; i < steps; ++i) {
      const ptime first = add_span(span.start, BaseSpan{static_cast<std::int32_t>(i), stepUnit});
      const ptime next = add_span(span.start, BaseSpan{static_cast<std::int32_t>(i + 1), stepUnit});
      if (!calendar.isNonWorking(first, one_tick_before(next), stepUnit)) {
        addShares(periodIndex(first, 0), 1, share, own);
      }
    }
    return;
  }
  // Step i is [start + i·u, start + (i+1)·u). Non-working rules are whole
  // days, so a step works exactly when every day it touches does: walk the
  // runs of working days and count the steps that fit in each.
  const std::int64_t u = *fixed;
  const auto at = [&span, u](std::int64_t i) { return span.start + boost::posix_time::microseconds(i * u); };
  const auto day_works = [&calendar, stepUnit](boost::gregorian::date day) {
    const ptime midnight(day);
    return !calendar.isNonWorking(midnight, one_tick_before(midnight + boost::gregorian::days(1)), stepUnit);
  };
  // The end of the last step is exclusive, so one tick less gives the last day that is touched.
  const boost::gregorian::date lastDay = one_tick_before(at(steps)).date();
  // The header does not advance the day; both the skip branch and the inner loop do.
  for (boost::gregorian::date day = span.start.date(); day <= lastDay;) {
    if (!day_works(day)) {
      day += boost::gregorian::days(1);
      continue;
    }
    const ptime runStart(day);
    while (day <= lastDay && day_works(day)) {
      day += boost::gregorian::days(1);
    }
    const ptime runEnd(day);
    // Negating around floor_div rounds up, giving the first step that starts at or after the run.
    // For daily steps from Monday 08:00 and a run from Wednesday 00:00, 40 hours round up to step
    // 2. The lower limit 0 covers a run whose midnight lies before the span.
    std::int64_t i = std::max<std::int64_t>(0, -floor_div(-((runStart - span.start).ticks()), u));
    // The last step that ends within the run. With daily steps from Monday 08:00 and a run up to
    // Saturday 00:00 this is step 3, since step 4 would reach into Saturday.
    const std::int64_t last = std::min(steps - 1, floor_div((runEnd - span.start).ticks() - u, u));
    while (i <= last) {
      const std::int32_t k = periodIndex(at(i), 0);
      const ptime periodEnd = add_span(firstPeriodStart_, BaseSpan{k + 1, unit_});
      // The last step that starts before the period ends: with 8-hour steps and 24 hours left from
      // the span's start, steps 0 to 2 belong to it. Step i starts before that end, so j is at
      // least i and the loop moves on.
      const std::int64_t j = std::min(last, -floor_div(-((periodEnd - span.start).ticks()), u) - 1);
      // Steps of one period are booked together, which costs one call per period and run instead
      // of one per step.
      addShares(k, j - i + 1, share, own);
      i = j + 1;
    }
  }
}

void TimescaledGraphElementData::addShares(std::int32_t index, std::int64_t count, double share, bool own) {
  if (index < 0 || static_cast<std::size_t>(index) >= periods_.size()) {
    return;
  }
  Period& period = periods_[static_cast<std::size_t>(index)];
  const double before = period.own.value_or(0.0) + period.inherited;
  // A negative share makes the total highest after the first step.
  if (share < 0.0) {
    // Three shares of -2 on an empty period pass through -2 and end at -6, so the end total alone
    // would miss the highest value.
    highestTotal_ = std::max(highestTotal_, before + share);
  }
  const double amount = static_cast<double>(count) * share;
  if (own) {
    // Writing here is what gives the period an own value; inherited amounts leave it unset, and
    // hasValueAt depends on that difference.
    period.own = period.own.value_or(0.0) + amount;
  } else {
    period.inherited += amount;
  }
  highestTotal_ = std::max(highestTotal_, period.own.value_or(0.0) + period.inherited);
}

// An index outside the series throws std::out_of_range; a negative one turns into a huge unsigned
// number and throws as well.
double TimescaledGraphElementData::totalAt(std::int32_t index) const {
  const Period& period = periods_.at(static_cast<std::size_t>(index));
  return period.inherited + period.own.value_or(0.0);
}

// False for a period with inherited amounts only, even though totalAt may be non-zero there.
bool TimescaledGraphElementData::hasValueAt(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= periods_.size()) {
    return false;
  }
  return periods_[static_cast<std::size_t>(index)].own.has_value();
}

double TimescaledGraphElementData::maximumAt(std::int32_t index) const {
  return periods_.at(static_cast<std::size_t>(index)).maximum;
}

// Counted from the first period, so the index of a given date shifts whenever cover adds periods
// in front.
std::int32_t TimescaledGraphElementData::periodIndex(ptime t, std::int32_t offset) const {
  return offset + whole_units(firstPeriodStart_, t, unit_);
}

} // namespace tvx

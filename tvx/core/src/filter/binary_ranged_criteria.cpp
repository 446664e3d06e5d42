/*
 * Tests an activity's field against a lower and an upper bound. A period field between two dates
 * is decided directly as spans of time, which is where Intersects and Does Not Intersect get an
 * answer. Everything else is split into two comparisons through compare_criteria_operands, whose
 * flags are then combined. That second path takes its rules for types and absent operands from the
 * plain binary criteria.
 */
#include "tvx/core/filter/binary_ranged_criteria.hpp"

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/criteria_text.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"

#include <fmt/format.h>

namespace tvx {

namespace {

using Op = BinaryCriteriaOperator;
using boost::posix_time::ptime;

// A period field between two dates, the upper date's whole day included;
// nothing for the operators this does not decide.
std::optional<bool> period_in_range(Op op, const DatePeriod& period, ptime lower, ptime upper) {
  const ptime first = lower;
  // An upper bound of 10 March 00:00 gives the last tick before 11 March 00:00, so a period ending
  // at 17:00 on 10 March is still inside.
  const ptime last = one_tick_before(add_span(upper, BaseSpan{1, BaseUnit::Days}));
  // Two spans overlap exactly when one of them starts inside the other. With a range of days 5 to
  // 10, a period of days 1 to 20 fails the first half and passes the second, as day 5 lies in it.
  const bool intersects =
      (first <= period.begin() && period.begin() <= last) || (period.begin() <= first && first <= period.last());
  switch (op) {
  case Op::IsWithin: return first <= period.begin() && period.last() <= last;
  case Op::IsNotWithin: return period.begin() < first || last < period.last();
  case Op::Intersects: return intersects;
  case Op::DoesNotIntersect: return !intersects;
  default: return std::nullopt;
  }
}

} // namespace

std::unique_ptr<Criteria> BinaryRangedCriteria::clone() const {
  return std::make_unique<BinaryRangedCriteria>(*this);
}

CriteriaResult BinaryRangedCriteria::passes(const Activity& activity, const DataContext& context) const {
  const std::optional<ActivityData> value = criteria_tag_value(tag_, activity, context);
  const std::optional<ActivityData> lower = criteria_value_of(lower_, activity, context);
  const std::optional<ActivityData> upper = criteria_value_of(upper_, activity, context);
  // A missing operand, another type or an undecided operator drops through to the two comparisons
  // below.
  if (value && lower && upper) {
    const auto* period = std::get_if<DatePeriod>(&*value);
    const auto* from = std::get_if<ptime>(&*lower);
    const auto* to = std::get_if<ptime>(&*upper);
    if (period && from && to) {
      if (const std::optional<bool> passed = period_in_range(operator_, *period, *from, *to)) {
        return *passed;
      }
    }
  }
  // The field against each bound, read once; errors name this criterion.
  const CriteriaResult above = compare_criteria_operands(value, lower, Op::IsGreaterThanOrEqualTo, *this);
  // An error is returned as it is, the lower bound's first. The upper bound is compared even when
  // the lower test is false, so its error is not hidden by a failed flag.
  if (!std::holds_alternative<bool>(above)) {
    return above;
  }
  const CriteriaResult below = compare_criteria_operands(value, upper, Op::IsLessThanOrEqualTo, *this);
  if (!std::holds_alternative<bool>(below)) {
    return below;
  }
  // If the field and both bounds are absent, both comparisons pass as equal and the field counts
  // as within. A single absent bound beside a present field ends in an error above.
  const bool inside = std::get<bool>(above) && std::get<bool>(below);
  switch (operator_) {
  case Op::IsWithin: return inside;
  case Op::IsNotWithin: return !inside;
  default: return CriteriaError{"Unknown ranged criteria operator", this};
  }
}

bool BinaryRangedCriteria::equals(const Criteria& other) const {
  const auto* ranged = dynamic_cast<const BinaryRangedCriteria*>(&other);
  return ranged != nullptr && tag_ == ranged->tag_ && operator_ == ranged->operator_ &&
         lower_ == ranged->lower_ && upper_ == ranged->upper_;
}

std::string BinaryRangedCriteria::humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                                      const Project& /*project*/) const {
  return fmt::format("{} {} {} and {}", criteria_left_text(tag_, layout, storepoint),
                     binary_criteria_operator_symbol(operator_), criteria_right_text(lower_, layout),
                     criteria_right_text(upper_, layout));
}

} // namespace tvx

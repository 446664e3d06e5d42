#include "tvx/core/activity/constraint.hpp"

#include "tvx/core/utilities/clock.hpp"

#include <optional>

namespace tvx {

namespace {

namespace pt = boost::posix_time;

bool is_start_kind(ConstraintType kind) {
  return kind == ConstraintType::StartNoEarlier || kind == ConstraintType::StartNoLater ||
         kind == ConstraintType::MustStartOn;
}

// The constraint of the kind; start kinds hold `start`, finish kinds
// `finish`, both already moved to their day boundary.
Constraint constraint_of(ConstraintType kind, DateTime start, DateTime finish) {
  switch (kind) {
  case ConstraintType::AsSoonAsPossible:
    return constraints::AsSoonAsPossible{};
  case ConstraintType::AsLateAsPossible:
    return constraints::AsLateAsPossible{};
  case ConstraintType::StartNoEarlier:
    return constraints::StartNoEarlier{start};
  case ConstraintType::StartNoLater:
    return constraints::StartNoLater{start};
  case ConstraintType::MustStartOn:
    return constraints::MustStartOn{start};
  case ConstraintType::FinishNoEarlier:
    return constraints::FinishNoEarlier{finish};
  case ConstraintType::FinishNoLater:
    return constraints::FinishNoLater{finish};
  case ConstraintType::MustFinishOn:
    return constraints::MustFinishOn{finish};
  }
  return constraints::AsSoonAsPossible{};
}

// The kinds that hold a date; any other number is as soon as possible.
bool is_dated_kind(ConstraintType kind) {
  return is_start_kind(kind) || kind == ConstraintType::FinishNoEarlier || kind == ConstraintType::FinishNoLater ||
         kind == ConstraintType::MustFinishOn;
}

} // namespace

DateTime start_of_day(DateTime time) { return DateTime(time.date()); }

DateTime end_of_day(DateTime time) {
  // Counted from the day's midnight so that the last day of the date range
  // does not need the day after it.
  return DateTime(time.date(), pt::hours(24)) - pt::microseconds(1);
}

Constraint make_constraint(ConstraintType kind, Date date) {
  const DateTime midnight(date);
  return constraint_of(kind, midnight, end_of_day(midnight));
}

Constraint make_constraint(ConstraintType kind, DateTime start, DateTime finish) {
  return constraint_of(kind, start_of_day(start), end_of_day(finish));
}

Constraint constraint_with_type(ConstraintType kind, const Constraint& old, DateTime start_default,
                                DateTime finish_default) {
  if (const std::optional<DateTime> date = constraint_date(old)) {
    return make_constraint(kind, *date, *date);
  }
  return make_constraint(kind, start_default, finish_default);
}

Constraint constraint_with_type(ConstraintType kind, const Constraint& old) {
  // The clock is read only for the one case that needs today: an undated
  // constraint retyped to a dated kind. An import retypes every row.
  if (const std::optional<DateTime> date = constraint_date(old)) {
    return make_constraint(kind, *date, *date);
  }
  if (!is_dated_kind(kind)) {
    return constraint_of(kind, DateTime(), DateTime());
  }
  const DateTime today(local_today());
  return make_constraint(kind, today, end_of_day(today));
}

Constraint constraint_with_date(const Constraint& constraint, DateTime time) {
  if (time.is_special()) {
    return constraints::AsSoonAsPossible{};
  }
  const ConstraintType kind = constraint_type(constraint);
  if (kind == ConstraintType::AsSoonAsPossible || kind == ConstraintType::AsLateAsPossible) {
    return constraint;
  }
  return is_start_kind(kind) ? constraint_of(kind, start_of_day(time), time)
                             : constraint_of(kind, time, end_of_day(time));
}

ConstraintType constraint_type_for_activity_type(ConstraintType kind, ActivityType type) {
  const auto kind_value = static_cast<std::int32_t>(kind);
  const auto type_value = static_cast<std::int32_t>(type);
  if (kind_value < 0 || kind_value >= constraint_type_count || type_value < 0 ||
      type_value >= activity_type_count) {
    throw std::bad_optional_access();
  }
  if (type != ActivityType::FinishMilestone && type != ActivityType::FinishFlag) {
    return kind;
  }
  switch (kind) {
  case ConstraintType::StartNoEarlier:
    return ConstraintType::FinishNoEarlier;
  case ConstraintType::StartNoLater:
    return ConstraintType::FinishNoLater;
  case ConstraintType::MustStartOn:
    return ConstraintType::MustFinishOn;
  default:
    return kind;
  }
}

} // namespace tvx

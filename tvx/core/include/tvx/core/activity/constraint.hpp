#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/time/span.hpp"

#include <optional>
#include <variant>

namespace tvx {

// The alternatives of an activity constraint. A start kind holds 00:00:00 of
// its day, a finish kind the last microsecond (23:59:59.999999) of its day.
namespace constraints {

struct AsSoonAsPossible {
  friend bool operator==(const AsSoonAsPossible&, const AsSoonAsPossible&) = default;
};
struct AsLateAsPossible {
  friend bool operator==(const AsLateAsPossible&, const AsLateAsPossible&) = default;
};
struct StartNoEarlier {
  DateTime date;
  friend bool operator==(const StartNoEarlier&, const StartNoEarlier&) = default;
};
struct StartNoLater {
  DateTime date;
  friend bool operator==(const StartNoLater&, const StartNoLater&) = default;
};
struct MustStartOn {
  DateTime date;
  friend bool operator==(const MustStartOn&, const MustStartOn&) = default;
};
struct FinishNoEarlier {
  DateTime date;
  friend bool operator==(const FinishNoEarlier&, const FinishNoEarlier&) = default;
};
struct FinishNoLater {
  DateTime date;
  friend bool operator==(const FinishNoLater&, const FinishNoLater&) = default;
};
struct MustFinishOn {
  DateTime date;
  friend bool operator==(const MustFinishOn&, const MustFinishOn&) = default;
};

} // namespace constraints

// An activity's constraint. The order of the alternatives is not that of
// ConstraintType (see constraint_type). A default constraint is as soon as
// possible. Two constraints are equal when they are the same kind holding
// the same date-time.
using Constraint =
    std::variant<constraints::AsSoonAsPossible, constraints::AsLateAsPossible,
                 constraints::StartNoEarlier, constraints::StartNoLater, constraints::MustStartOn,
                 constraints::FinishNoEarlier, constraints::FinishNoLater, constraints::MustFinishOn>;

// The kind of a constraint. Throws std::bad_variant_access for a valueless
// constraint.
inline ConstraintType constraint_type(const Constraint& constraint) {
  // Alternative index -> ConstraintType.
  constexpr ConstraintType kinds[] = {
      ConstraintType::AsSoonAsPossible, ConstraintType::AsLateAsPossible,
      ConstraintType::StartNoEarlier,   ConstraintType::StartNoLater,
      ConstraintType::MustStartOn,      ConstraintType::FinishNoEarlier,
      ConstraintType::FinishNoLater,    ConstraintType::MustFinishOn,
  };
  if (constraint.valueless_by_exception()) {
    throw std::bad_variant_access();
  }
  return kinds[constraint.index()];
}

// The date of a dated constraint; empty for as soon as possible and as late
// as possible. Throws std::bad_variant_access for a valueless constraint.
inline std::optional<DateTime> constraint_date(const Constraint& constraint) {
  return std::visit(
      [](const auto& kind) -> std::optional<DateTime> {
        if constexpr (requires { kind.date; }) {
          return kind.date;
        } else {
          return std::nullopt;
        }
      },
      constraint);
}

// 00:00:00 of the date-time's day. Special values stay special.
DateTime start_of_day(DateTime time);

// The last microsecond of the date-time's day (23:59:59.999999): the first
// instant of the next day minus one tick. Special values stay special.
DateTime end_of_day(DateTime time);

// A constraint of the kind on a calendar date: start kinds at 00:00:00, finish
// kinds at the end of the day; a kind outside 0 to 7 gives as soon as
// possible.
Constraint make_constraint(ConstraintType kind, Date date);

// As above from two date-times: start kinds take the start of the day of
// `start`, finish kinds the end of the day of `finish`.
Constraint make_constraint(ConstraintType kind, DateTime start, DateTime finish);

// The constraint retyped to a new kind. It keeps the old date where it has
// one; an undated constraint takes the start default for a start kind and
// the finish default for a finish kind. A kind outside 0 to 7 gives as soon
// as possible.
Constraint constraint_with_type(ConstraintType kind, const Constraint& old, DateTime start_default,
                                DateTime finish_default);

// As above with today's date (from the program's clock) as the defaults: an
// undated constraint retyped to a dated kind is dated today.
Constraint constraint_with_type(ConstraintType kind, const Constraint& old);

// The same kind with a new date (start or end of its day). As soon as
// possible and as late as possible come back unchanged; a special date-time
// (not-a-date-time, an infinity) makes the constraint as soon as possible.
Constraint constraint_with_date(const Constraint& constraint, DateTime time);

// The kind adjusted to an activity's type: finish milestones and finish flags
// turn the start kinds into the matching finish kinds; nothing else changes.
// Throws std::bad_optional_access for a kind outside 0 to 7 or a type outside
// 0 to 5.
ConstraintType constraint_type_for_activity_type(ConstraintType kind, ActivityType type);

} // namespace tvx

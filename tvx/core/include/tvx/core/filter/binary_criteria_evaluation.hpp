#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_operator.hpp"

namespace tvx {

// Compares two present values under one binary operator, for one criterion:
// a single dispatch on the pair of alternatives (left is the field, right
// the operand). Each alternative with itself and sixteen ordered mixed
// pairs have a rule; every other pair gives "could not use operator with
// differing types" whatever the operator, without a record. The rules:
// - bool, int, double, UUID, spans, ordinals, percent, currency and the
//   four enumerations: the six comparisons in the kind's order (false before
//   true; a NaN equals and orders with nothing; UUID bytes unsigned; spans
//   and ordinals by count, then unit, never converted);
// - activities, storepoints and cost accounts: identity, the orderings by
//   address; calendars: only identity (Equals, Does Not Equal);
// - periods: equal by both instants, ordered when one lies wholly before
//   the other (>= and <= are the negations of < and >);
// - date-times: compared by calendar day;
// - texts: equality byte for byte, orderings and Contains ignoring letter
//   case (the global locale), Contains Exactly byte for byte;
// - code values: by UUID; a code value with a text: by the value's name;
// - relationship lists with a text: the list's text compared as a text;
// - spans and percents with numbers (both orders): the span's count, the
//   number divided by 100 against the percent;
// - lists of one kind: Equals in order, Contains, Does Not Contain and
//   Contains Exactly by membership; a list with one element (activities,
//   assignments): Contains and Does Not Contain; assignments with resources:
//   by each assignment's resource.
// An operator a rule does not support gives its error (most log one record
// at error level first). Errors name `criteria`; nothing throws but a
// valueless operand (std::bad_variant_access).
struct evaluate_binary_criteria {
  BinaryCriteriaOperator op;
  const Criteria* criteria;

  CriteriaResult operator()(const ActivityData& left, const ActivityData& right) const;
};

} // namespace tvx

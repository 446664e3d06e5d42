#pragma once

#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_data_tag.hpp"
#include "tvx/core/filter/criteria_operator.hpp"
#include "tvx/core/filter/criteria_value.hpp"

#include <optional>

namespace tvx {

// The outcome of comparing a field's value with an operand's under the
// operator, errors naming `owner`:
// - both present: evaluate_binary_criteria;
// - both absent: two false values, Contains and Contains Exactly read as
//   Equals and Does Not Contain as Does Not Equal;
// - one absent: Does Not Equal passes, Equals fails, the orderings and
//   Contains forms give "null left-hand operand used with ... binary
//   operator" (or right-hand), and any other operator logs "Unsupported
//   binary criteria operator" and gives "Unsupported operator used in binary
//   criteria".
CriteriaResult compare_criteria_operands(const std::optional<ActivityData>& left,
                                         const std::optional<ActivityData>& right, BinaryCriteriaOperator op,
                                         const Criteria& owner);

// Compares one field of the activity with a value: "Equals",
// "Is Greater Than", "Contains" and the others.
class BinaryCriteria final : public Criteria {
public:
  BinaryCriteria(CriteriaDataTag tag, BinaryCriteriaOperator op, CriteriaValue value)
      : tag_(std::move(tag)), operator_(op), value_(std::move(value)) {}

  const CriteriaDataTag& tag() const { return tag_; }
  BinaryCriteriaOperator op() const { return operator_; }
  const CriteriaValue& value() const { return value_; }

  std::unique_ptr<Criteria> clone() const override;
  CriteriaResult passes(const Activity& activity, const DataContext& context) const override;
  bool equals(const Criteria& other) const override;
  std::string humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                  const Project& project) const override;

private:
  CriteriaDataTag tag_;
  BinaryCriteriaOperator operator_;
  CriteriaValue value_;
};

} // namespace tvx

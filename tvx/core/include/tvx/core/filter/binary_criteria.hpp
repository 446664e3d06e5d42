#pragma once

#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_data_tag.hpp"
#include "tvx/core/filter/criteria_operator.hpp"
#include "tvx/core/filter/criteria_value.hpp"

namespace tvx {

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

private:
  CriteriaDataTag tag_;
  BinaryCriteriaOperator operator_;
  CriteriaValue value_;
};

} // namespace tvx

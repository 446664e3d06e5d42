/*
 * Keeps a field tag, an operator and two bounds as values fixed at construction, and offers them
 * to evaluation, comparison and display through the Criteria interface.
 */
#pragma once

#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_data_tag.hpp"
#include "tvx/core/filter/criteria_operator.hpp"
#include "tvx/core/filter/criteria_value.hpp"

namespace tvx {

// Compares one field of the activity with a range between two bounds:
// "Is Within", "Is Not Within", "Intersects", "Does Not Intersect".
class BinaryRangedCriteria final : public Criteria {
public:
  // Stores its arguments unchecked: an operator such as Equals, or a lower bound above the upper
  // one, is accepted here.
  BinaryRangedCriteria(CriteriaDataTag tag, BinaryCriteriaOperator op, CriteriaValue lower, CriteriaValue upper)
      : tag_(std::move(tag)), operator_(op), lower_(std::move(lower)), upper_(std::move(upper)) {}

  const CriteriaDataTag& tag() const { return tag_; }
  BinaryCriteriaOperator op() const { return operator_; }
  // The reference points into this criterion, so it must not outlive it.
  const CriteriaValue& lower() const { return lower_; }
  const CriteriaValue& upper() const { return upper_; }

  std::unique_ptr<Criteria> clone() const override;
  CriteriaResult passes(const Activity& activity, const DataContext& context) const override;
  bool equals(const Criteria& other) const override;
  std::string humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                  const Project& project) const override;

private:
  CriteriaDataTag tag_;
  BinaryCriteriaOperator operator_;
  // Each bound picks its own form: one may be a literal while the other is an expression.
  CriteriaValue lower_;
  CriteriaValue upper_;
};

} // namespace tvx

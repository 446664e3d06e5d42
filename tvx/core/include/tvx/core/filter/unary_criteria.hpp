#pragma once

#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_data_tag.hpp"
#include "tvx/core/filter/criteria_operator.hpp"

namespace tvx {

// The operator's outcome for a field's value, as a unary criterion gives it
// for any field but the predecessor and successor lists (whose blankness it
// asks of the relationship indexes); an operator outside the four gives
// "unknown unary criteria operator", naming `owner`.
CriteriaResult unary_criteria_outcome(UnaryCriteriaOperator op, const std::optional<ActivityData>& value,
                                      const Criteria& owner);

// Whether the activity's predecessor (successor) list is empty, asked of
// the relationship indexes instead of building the list: what "Is Null"
// finds of those two fields. Nothing for any other target.
std::optional<bool> relationship_list_blank(ActivityDataTarget target, const Activity& activity);

// Tests one field of the activity: "Is True", "Is False", "Is Null",
// "Is Not Null".
class UnaryCriteria final : public Criteria {
public:
  UnaryCriteria(CriteriaDataTag tag, UnaryCriteriaOperator op) : tag_(std::move(tag)), operator_(op) {}

  const CriteriaDataTag& tag() const { return tag_; }
  UnaryCriteriaOperator op() const { return operator_; }

  std::unique_ptr<Criteria> clone() const override;
  CriteriaResult passes(const Activity& activity, const DataContext& context) const override;
  bool equals(const Criteria& other) const override;
  std::string humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                  const Project& project) const override;

private:
  CriteriaDataTag tag_;
  UnaryCriteriaOperator operator_;
};

} // namespace tvx

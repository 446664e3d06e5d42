/*
 * Tests one field of an activity for being true, false, blank or not blank. UnaryCriteria::passes
 * reads the value its tag names and hands it to unary_criteria_outcome, which turns operator and
 * value into a yes, a no or an error. For the two blankness operators it first tries
 * relationship_list_blank, which answers for predecessors and successors straight from the links,
 * with no list value read. Both routes have to give the same answer, so a change to what counts as
 * blank belongs in both.
 */
#include "tvx/core/filter/unary_criteria.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/criteria_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <fmt/format.h>

namespace tvx {

namespace {

// Values that count as blank though present: an empty text, "As Soon As
// Possible", and empty predecessor, successor and assignment lists.
bool is_blank(const std::optional<ActivityData>& value) {
  if (!value) {
    return true;
  }
  if (const auto* text = std::get_if<std::string>(&*value)) {
    return text->empty();
  }
  if (const auto* constraint = std::get_if<ConstraintType>(&*value)) {
    return *constraint == ConstraintType::AsSoonAsPossible;
  }
  if (const auto* predecessors = std::get_if<std::vector<Predecessor>>(&*value)) {
    return predecessors->empty();
  }
  if (const auto* successors = std::get_if<std::vector<Successor>>(&*value)) {
    return successors->empty();
  }
  if (const auto* assignments = std::get_if<std::vector<ResourceAssignment>>(&*value)) {
    return assignments->empty();
  }
  // Every other kind of value counts as present, so a flag that is false is still not blank.
  return false;
}

// The blankness of a relationship list the tag names; nothing for any
// other field. Same answer as is_blank of the list read.
std::optional<bool> tag_list_blank(const CriteriaDataTag& tag, const Activity& activity) {
  const auto* field = std::get_if<ActivityDataTag>(&tag);
  const auto* target = field ? std::get_if<ActivityDataTarget>(field) : nullptr;
  if (!target) {
    return std::nullopt;
  }
  return ::tvx::relationship_list_blank(*target, activity);
}

// An absent value and a value that is not a bool are both not true, so IsFalse passes for them
// just as it does for a stored false.
bool is_true(const std::optional<ActivityData>& value) {
  const bool* flag = value ? std::get_if<bool>(&*value) : nullptr;
  return flag != nullptr && *flag;
}

} // namespace

std::optional<bool> relationship_list_blank(ActivityDataTarget target, const Activity& activity) {
  if (target == ActivityDataTarget::Predecessors) {
    // Predecessors are looked up through the storepoint, so an activity without one counts as
    // having none.
    const Storepoint* storepoint = activity.getStorepoint();
    return !storepoint || !storepoint->hasPredecessors(activity);
  }
  if (target == ActivityDataTarget::Successors) {
    return activity.successorLinks().empty();
  }
  return std::nullopt;
}

CriteriaResult unary_criteria_outcome(UnaryCriteriaOperator op, const std::optional<ActivityData>& value,
                                      const Criteria& owner) {
  switch (op) {
  case UnaryCriteriaOperator::IsTrue: return is_true(value);
  case UnaryCriteriaOperator::IsFalse: return !is_true(value);
  case UnaryCriteriaOperator::IsNull: return is_blank(value);
  case UnaryCriteriaOperator::IsNotNull: return !is_blank(value);
  }
  // Reached only when op holds a number outside the four enumerators. The error carries the
  // address of owner, not a copy.
  return CriteriaError{"unknown unary criteria operator", &owner};
}

std::unique_ptr<Criteria> UnaryCriteria::clone() const { return std::make_unique<UnaryCriteria>(*this); }

CriteriaResult UnaryCriteria::passes(const Activity& activity, const DataContext& context) const {
  if (operator_ == UnaryCriteriaOperator::IsNull || operator_ == UnaryCriteriaOperator::IsNotNull) {
    // The condition asks whether there is an answer, not what it is: a list with entries gives an
    // optional holding false, which still enters the branch.
    if (const std::optional<bool> blank = tag_list_blank(tag_, activity)) {
      return operator_ == UnaryCriteriaOperator::IsNull ? *blank : !*blank;
    }
  }
  return unary_criteria_outcome(operator_, criteria_tag_value(tag_, activity, context), *this);
}

bool UnaryCriteria::equals(const Criteria& other) const {
  // The pointer form of the cast gives null for another kind of criteria, so a mixed comparison is
  // false and does not throw.
  const auto* unary = dynamic_cast<const UnaryCriteria*>(&other);
  return unary != nullptr && tag_ == unary->tag_ && operator_ == unary->operator_;
}

std::string UnaryCriteria::humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                               const Project& /*project*/) const {
  return fmt::format("{} {}", criteria_left_text(tag_, layout, storepoint), unary_criteria_operator_symbol(operator_));
}

} // namespace tvx

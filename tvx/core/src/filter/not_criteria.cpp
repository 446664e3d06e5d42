/*
 * Inverts the result of one optional child criterion. A child's error is handed on unchanged, so a
 * failed evaluation does not turn into a match.
 */
#include "tvx/core/filter/not_criteria.hpp"

namespace tvx {

std::unique_ptr<Criteria> NotCriteria::clone() const {
  return std::make_unique<NotCriteria>(negated_ ? negated_->clone() : nullptr);
}

CriteriaResult NotCriteria::passes(const Activity& activity, const DataContext& context) const {
  // With nothing to negate the activity passes; the result is not the inverse of an empty
  // condition.
  if (!negated_) {
    return true;
  }
  CriteriaResult result = negated_->passes(activity, context);
  if (const bool* flag = std::get_if<bool>(&result)) {
    return !*flag;
  }
  return result;
}

bool NotCriteria::equals(const Criteria& other) const {
  const auto* negation = dynamic_cast<const NotCriteria*>(&other);
  if (negation == nullptr) {
    return false;
  }
  // Two empty negations are equal, and an empty one differs from one with a child. Past this point
  // both children exist.
  if (!negated_ || !negation->negated_) {
    return !negated_ && !negation->negated_;
  }
  return negated_->equals(*negation->negated_);
}

std::string NotCriteria::humanReadableString(const Layout& /*layout*/, const Storepoint& /*storepoint*/,
                                             const Project& /*project*/) const {
  return "Not";
}

} // namespace tvx

/*
 * Forms the inner node of a criteria tree: it owns its children and joins their results by all-of
 * or any-of. Evaluation, cloning and comparison each recurse through the children, which must
 * therefore not be null. Evaluation hands the children to the reducers one at a time, and within a
 * filter pass an any-of node first asks the pass for a ready answer.
 */
#include "tvx/core/filter/container_criteria.hpp"

#include "tvx/core/filter/container_reduction.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx {

// A position past the end appends: 9 in a list of 3 inserts at 3. The returned pointer is
// borrowed, as children_ owns the node.
Criteria* ContainerCriteria::insertChild(std::size_t position, std::unique_ptr<Criteria> child) {
  Criteria* node = child.get();
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(position, children_.size())),
                   std::move(child));
  return node;
}

std::unique_ptr<Criteria> ContainerCriteria::takeChild(std::size_t position) {
  if (position >= children_.size()) {
    return nullptr;
  }
  // The child is moved out first, since erase destroys what the slot still holds.
  std::unique_ptr<Criteria> child = std::move(children_[position]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(position));
  return child;
}

std::unique_ptr<Criteria> ContainerCriteria::clone() const {
  auto copy = std::make_unique<ContainerCriteria>(operator_);
  copy->children_.reserve(children_.size());
  for (const auto& child : children_) {
    copy->children_.push_back(child->clone());
  }
  return copy;
}

CriteriaResult ContainerCriteria::passes(const Activity& activity, const DataContext& context) const {
  auto child = children_.begin();
  // A child is evaluated only when the reducer asks for it, so a reducer that stops early leaves
  // the rest unevaluated; nullopt marks the end.
  const auto next = [&]() -> std::optional<CriteriaResult> {
    if (child == children_.end()) {
      return std::nullopt;
    }
    return (*child++)->passes(activity, context);
  };
  switch (operator_) {
  case ContainerReduceOperator::AllOf: return reduce_all_of(next);
  case ContainerReduceOperator::AnyOf: {
    // A path's deep sets are gathered in one walk per pass.
    if (context.filterPass != nullptr) {
      // An empty answer means the pass cannot tell, and the children are then evaluated from the
      // first one.
      if (const std::optional<bool> member = context.filterPass->deepUnionMember(*this, activity)) {
        return *member;
      }
    }
    return reduce_any_of(next, this);
  }
  }
  // Reached only when operator_ holds a value that is none of the cases above.
  return CriteriaError{"unknown container reduce operator", this};
}

// Order counts: the same two children swaped round compare as different.
bool ContainerCriteria::equals(const Criteria& other) const {
  const auto* container = dynamic_cast<const ContainerCriteria*>(&other);
  if (container == nullptr || operator_ != container->operator_ ||
      children_.size() != container->children_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i]->equals(*container->children_[i])) {
      return false;
    }
  }
  return true;
}

std::string ContainerCriteria::humanReadableString(const Layout& /*layout*/, const Storepoint& /*storepoint*/,
                                                   const Project& /*project*/) const {
  const std::string_view text = container_reduce_operator_text(operator_);
  if (text.empty()) {
    TVX_LOG_ERROR("Invalid container reduce operator");
  }
  return std::string(text);
}

} // namespace tvx

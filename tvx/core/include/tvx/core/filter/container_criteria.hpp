#pragma once

#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_operator.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace tvx {

// Combines an ordered list of owned children with "All of" or "Any of".
class ContainerCriteria final : public Criteria {
public:
  explicit ContainerCriteria(ContainerReduceOperator op) : operator_(op) {}
  ContainerCriteria(ContainerCriteria&&) = default;

  ContainerReduceOperator op() const { return operator_; }
  const std::vector<std::unique_ptr<Criteria>>& children() const { return children_; }
  // Appends a child; children are evaluated in the order they were added.
  void addChild(std::unique_ptr<Criteria> child) { children_.push_back(std::move(child)); }

  // For the filter editor, which edits its own copy of a tree in place.
  void setOp(ContainerReduceOperator op) { operator_ = op; }
  // Inserts the child at the position (clamped to the end); returns it.
  Criteria* insertChild(std::size_t position, std::unique_ptr<Criteria> child);
  // Removes and returns the child at the position (null past the end).
  std::unique_ptr<Criteria> takeChild(std::size_t position);

  std::unique_ptr<Criteria> clone() const override;
  // "All of": starts passing; each child's flag is and-ed in, and the first
  // error ends the evaluation and is the result (a failure does not stop
  // it). "Any of": children's errors are ignored while any child gives a
  // flag (the flags are or-ed); without one, "no error-free subcriteria".
  // Another operator number gives "unknown container reduce operator".
  CriteriaResult passes(const Activity& activity, const DataContext& context) const override;
  bool equals(const Criteria& other) const override;
  std::string humanReadableString(const Layout& layout, const Storepoint& storepoint,
                                  const Project& project) const override;

private:
  ContainerReduceOperator operator_;
  std::vector<std::unique_ptr<Criteria>> children_;
};

} // namespace tvx

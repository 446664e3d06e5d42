#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_data_tag.hpp"
#include "tvx/core/filter/criteria_operator.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tvx {

// A criteria tree of the common forms made ready for many activities of an
// unchanged model, as bars' filters are asked once an activity: "All of",
// "Any of" and "Not" over unary criteria and binary criteria comparing a
// field of the activity with a literal. The literals are resolved once and
// the fields read from their getters, without the tree's virtual calls and
// the pass's look-ups; each node is evaluated as the tree would evaluate
// it, children in the same order and as far, so every result (errors and
// their criteria included) and every record logged is the tree's.
class CompiledCriteria {
public:
  // The tree compiled for evaluations in `context` (the project, storepoint
  // and layout of a filter pass). Nothing when a node has another form, or
  // a literal names activities the storepoint lacks (a warning the tree
  // logs at each evaluation): the tree is then evaluated as it is.
  static std::optional<CompiledCriteria> compile(const Criteria& criteria, const DataContext& context);

  // What criteria.passes(activity, context) gives within a filter pass of
  // the context.
  CriteriaResult passes(const Activity& activity) const;

private:
  enum class Kind : std::uint8_t { AllOf, AnyOf, Not, Pass, Unary, Binary };
  struct Node {
    Kind kind = Kind::Pass;
    std::uint32_t end = 0;              // one past the node's subtree
    const Criteria* criteria = nullptr; // the node evaluated, and the owner of its errors
    BinaryCriteriaOperator op = BinaryCriteriaOperator::Equals;
    const CriteriaDataTag* tag = nullptr;
    ActivityFieldReader read = nullptr; // for a field of the table; else the tag is read
    std::optional<ActivityData> literal;
    // For a field of few values (a flag, an activity or constraint type)
    // under an ordering or equality, which never logs: the outcome for no
    // value (slot 0) and for each value v (slot 1 + v), worked out once.
    ActivityDataKind decidedKind = ActivityDataKind::Bool;
    std::uint8_t decidedCount = 0; // slots filled; none for other fields
    std::array<CriteriaResult, 9> decided{};
  };

  explicit CompiledCriteria(const DataContext& context) : context_(context) {}
  bool add(const Criteria& criteria);
  static void decide(Node& node, ActivityDataKind kind);
  CriteriaResult evaluate(std::size_t index, const Activity& activity) const;

  DataContext context_;
  std::vector<Node> nodes_; // in prefix order
};

} // namespace tvx

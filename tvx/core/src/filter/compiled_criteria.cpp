#include "tvx/core/filter/compiled_criteria.hpp"

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/container_reduction.hpp"
#include "tvx/core/filter/criteria_literal.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"

#include <type_traits>
#include <utility>

namespace tvx {

namespace {

// The values of the few-valued kinds, each as the datum a getter gives.
template <class T>
std::optional<ActivityData> few_valued_datum(std::size_t number) {
  if constexpr (std::is_same_v<T, bool>) {
    return ActivityData(number != 0);
  } else {
    return ActivityData(static_cast<T>(number));
  }
}

// The slot of a datum of the kind: 1 + its number, or nothing for another
// alternative or a number past the count.
template <class T>
std::optional<std::size_t> few_valued_slot(const ActivityData& datum, std::size_t count) {
  const T* held = std::get_if<T>(&datum);
  if (held == nullptr) {
    return std::nullopt;
  }
  const auto number = static_cast<std::size_t>(static_cast<std::int64_t>(*held));
  return number + 1 < count ? std::optional<std::size_t>(number + 1) : std::nullopt;
}

std::optional<std::size_t> decided_slot(ActivityDataKind kind, const std::optional<ActivityData>& datum,
                                        std::size_t count) {
  if (!datum) {
    return 0;
  }
  switch (kind) {
  case ActivityDataKind::Bool: return few_valued_slot<bool>(*datum, count);
  case ActivityDataKind::ActivityType: return few_valued_slot<ActivityType>(*datum, count);
  case ActivityDataKind::ConstraintType: return few_valued_slot<ConstraintType>(*datum, count);
  default: return std::nullopt;
  }
}

// The equality and ordering operators: on flags and enumerations they
// never log, whatever the other operand holds.
bool is_six_way(BinaryCriteriaOperator op) {
  return static_cast<std::int32_t>(op) >= static_cast<std::int32_t>(BinaryCriteriaOperator::DoesNotEqual) &&
         static_cast<std::int32_t>(op) <= static_cast<std::int32_t>(BinaryCriteriaOperator::IsLessThanOrEqualTo);
}

} // namespace

std::optional<CompiledCriteria> CompiledCriteria::compile(const Criteria& criteria, const DataContext& context) {
  CompiledCriteria compiled(context);
  if (!compiled.add(criteria)) {
    return std::nullopt;
  }
  return compiled;
}

bool CompiledCriteria::add(const Criteria& criteria) {
  const std::size_t index = nodes_.size();
  nodes_.emplace_back().criteria = &criteria;
  const auto close = [&](Kind kind) {
    nodes_[index].kind = kind;
    nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
    return true;
  };
  if (const auto* container = dynamic_cast<const ContainerCriteria*>(&criteria)) {
    const ContainerReduceOperator op = container->op();
    if (op != ContainerReduceOperator::AllOf && op != ContainerReduceOperator::AnyOf) {
      return false;
    }
    // A deep-path union ("Any of" expressions) is no form of these, so an
    // "Any of" here never takes the pass's union.
    for (const auto& child : container->children()) {
      if (!child || !add(*child)) {
        return false;
      }
    }
    return close(op == ContainerReduceOperator::AllOf ? Kind::AllOf : Kind::AnyOf);
  }
  if (const auto* negation = dynamic_cast<const NotCriteria*>(&criteria)) {
    if (negation->negated() == nullptr) {
      return close(Kind::Pass);
    }
    return add(*negation->negated()) && close(Kind::Not);
  }
  const auto* unary = dynamic_cast<const UnaryCriteria*>(&criteria);
  const auto* binary = dynamic_cast<const BinaryCriteria*>(&criteria);
  const auto* literal = binary ? std::get_if<IndirectData>(&binary->value()) : nullptr;
  if (unary == nullptr && literal == nullptr) {
    return false;
  }
  Node& node = nodes_[index];
  if (unary != nullptr) {
    node.unary = true;
    node.unaryOp = unary->op();
    node.tag = &unary->tag();
  } else {
    ResolvedLiteral resolved = resolve_literal(*literal, context_.project, context_.storepoint);
    if (!resolved.missingActivities.empty()) {
      return false;
    }
    node.op = binary->op();
    node.tag = &binary->tag();
    node.literal = std::move(resolved.value);
  }
  close(node.unary ? Kind::Unary : Kind::Binary);
  // The field's getter, as activity_data_get finds it for the tag.
  const auto* field = std::get_if<ActivityDataTag>(node.tag);
  const auto* target = field ? std::get_if<ActivityDataTarget>(field) : nullptr;
  if (const ActivityField* row = target ? find_activity_field(*target) : nullptr) {
    node.target = *target;
    node.read = row->read;
    decide(node, row->kind);
  }
  return true;
}

void CompiledCriteria::decide(Node& node, ActivityDataKind kind) {
  std::size_t values = 0;
  std::optional<ActivityData> (*datum)(std::size_t) = nullptr;
  switch (kind) {
  case ActivityDataKind::Bool: values = 2, datum = few_valued_datum<bool>; break;
  case ActivityDataKind::ActivityType: values = activity_type_count, datum = few_valued_datum<ActivityType>; break;
  case ActivityDataKind::ConstraintType:
    values = constraint_type_count, datum = few_valued_datum<ConstraintType>;
    break;
  default: return;
  }
  if ((!node.unary && !is_six_way(node.op)) || values + 1 > node.decided.size()) {
    return;
  }
  node.decided[0] = outcome(node, std::nullopt);
  for (std::size_t number = 0; number < values; ++number) {
    node.decided[number + 1] = outcome(node, datum(number));
  }
  node.decidedKind = kind;
  node.decidedCount = static_cast<std::uint8_t>(values + 1);
  node.kind = Kind::Decided;
}

CriteriaResult CompiledCriteria::outcome(const Node& node, const std::optional<ActivityData>& value) {
  if (node.unary) {
    return unary_criteria_outcome(node.unaryOp, value, *node.criteria);
  }
  return compare_criteria_operands(value, node.literal, node.op, *node.criteria);
}

std::optional<ActivityData> CompiledCriteria::readValue(const Node& node, const Activity& activity) const {
  if (node.read == nullptr) {
    return criteria_tag_value(*node.tag, activity, context_);
  }
  DataContext context = context_;
  context.activity = &activity;
  return node.read(activity, context);
}

std::uint8_t CompiledCriteria::readSlot(const Node& node, const Activity& activity, CriteriaReads& reads) const {
  if (reads.activity_ != &activity) {
    reads.activity_ = &activity;
    if (++reads.generation_ == 0) {
      reads.reads_.fill({});
      reads.generation_ = 1;
    }
  }
  CriteriaReads::Read& read = reads.reads_[static_cast<std::size_t>(node.target)];
  if (read.generation != reads.generation_) {
    const std::optional<std::size_t> slot = decided_slot(node.decidedKind, readValue(node, activity), node.decidedCount);
    read.generation = reads.generation_;
    read.slot = slot ? static_cast<std::uint8_t>(*slot) : undecided_slot;
  }
  return read.slot;
}

CriteriaResult CompiledCriteria::decidedOutcome(const Node& node, const Activity& activity,
                                                CriteriaReads& reads) const {
  // Every criterion of the context on one field reads it once an activity:
  // the value's slot is kept.
  const CriteriaReads::Read& kept = reads.reads_[static_cast<std::size_t>(node.target)];
  const std::uint8_t slot = reads.activity_ == &activity && kept.generation == reads.generation_
                                ? kept.slot
                                : readSlot(node, activity, reads);
  if (slot != undecided_slot) {
    return node.decided[slot];
  }
  return outcome(node, readValue(node, activity));
}

CriteriaResult CompiledCriteria::passes(const Activity& activity, CriteriaReads& reads) const {
  return evaluate(0, activity, reads);
}

CriteriaResult CompiledCriteria::evaluate(std::size_t index, const Activity& activity, CriteriaReads& reads) const {
  const Node& node = nodes_[index];
  switch (node.kind) {
  case Kind::AllOf:
  case Kind::AnyOf: {
    std::size_t child = index + 1;
    const auto next = [&]() -> std::optional<CriteriaResult> {
      if (child >= node.end) {
        return std::nullopt;
      }
      const Node& evaluated = nodes_[child];
      const std::size_t at = std::exchange(child, evaluated.end);
      // Leaves of few-valued fields, the most common, without a call.
      return evaluated.kind == Kind::Decided ? decidedOutcome(evaluated, activity, reads)
                                             : evaluate(at, activity, reads);
    };
    return node.kind == Kind::AllOf ? reduce_all_of(next) : reduce_any_of(next, node.criteria);
  }
  case Kind::Not: {
    CriteriaResult result = evaluate(index + 1, activity, reads);
    if (const bool* flag = std::get_if<bool>(&result)) {
      return !*flag;
    }
    return result;
  }
  case Kind::Pass: return true;
  case Kind::Unary: return node.criteria->passes(activity, context_);
  case Kind::Binary: return outcome(node, readValue(node, activity));
  case Kind::Decided: return decidedOutcome(node, activity, reads);
  }
  return true;
}

} // namespace tvx

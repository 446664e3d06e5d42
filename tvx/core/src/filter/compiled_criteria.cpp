/*
 * Tests activities against a flattened form of a criteria tree, with answers on few-valued fields
 * worked out in advance. compile walks the tree through add, which lays nodes out parent first,
 * and decide stores a leaf's outcome for each possible value; makeTable then merges these into one
 * table if the leaves allow it. passes looks up the table, or walks the nodes when there is none
 * or a value has no slot. Field reads are shared through the caller's CriteriaReads. Nodes point
 * into the source tree, which must outlive the compiled form.
 */
#include "tvx/core/filter/compiled_criteria.hpp"

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"

#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/container_reduction.hpp"
#include "tvx/core/filter/criteria_literal.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"

#include <algorithm>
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
    // The number is the enumerator's own value, so the enumerators have to run from 0 without gaps
    // up to the count.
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
  // The count includes the slot for absence. A flag has a count of 3: true is number 1 and takes
  // slot 2, while a number 2 would need slot 3 and gets nothing.
  return number + 1 < count ? std::optional<std::size_t>(number + 1) : std::nullopt;
}

std::optional<std::size_t> decided_slot(ActivityDataKind kind, const std::optional<ActivityData>& datum,
                                        std::size_t count) {
  // Slot 0 means an absent value, which has a stored outcome like any other. Returning nothing is
  // different: it says no stored outcome applies.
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
  // Relies on the six operators being numbered in a row; one inserted between them would be taken
  // for one of these.
  return static_cast<std::int32_t>(op) >= static_cast<std::int32_t>(BinaryCriteriaOperator::DoesNotEqual) &&
         static_cast<std::int32_t>(op) <= static_cast<std::int32_t>(BinaryCriteriaOperator::IsLessThanOrEqualTo);
}

// The blankness of the relationship lists, read as flags.
std::optional<ActivityData> predecessors_blank(const Activity& activity, const DataContext& /*context*/) {
  // Has the signature of a field getter, unused context included, so that Node::read can point to
  // it. The result is dereferenced untested, which requires a target that relationship_list_blank
  // answers.
  return ActivityData(*relationship_list_blank(ActivityDataTarget::Predecessors, activity));
}

std::optional<ActivityData> successors_blank(const Activity& activity, const DataContext& /*context*/) {
  return ActivityData(*relationship_list_blank(ActivityDataTarget::Successors, activity));
}

// The target is written when the answer is true and is otherwise left as it was.
bool is_relationship_list(const CriteriaDataTag& tag, ActivityDataTarget& target) {
  const auto* field = std::get_if<ActivityDataTag>(&tag);
  const auto* named = field ? std::get_if<ActivityDataTarget>(field) : nullptr;
  if (named == nullptr ||
      (*named != ActivityDataTarget::Predecessors && *named != ActivityDataTarget::Successors)) {
    return false;
  }
  target = *named;
  return true;
}

} // namespace

std::optional<CompiledCriteria> CompiledCriteria::compile(const Criteria& criteria, const DataContext& context) {
  CompiledCriteria compiled(context);
  // When some part has no compiled form the whole tree is given up, and the caller has to evaluate
  // the criteria itself. makeTable comes last because it needs every node in place.
  if (!compiled.add(criteria)) {
    return std::nullopt;
  }
  compiled.makeTable();
  return compiled;
}

bool CompiledCriteria::add(const Criteria& criteria) {
  // The node is kept by index because adding children can reallocate the vector and leave a
  // reference dangling. After a failure the nodes added so far remain, and compile discards them.
  const std::size_t index = nodes_.size();
  nodes_.emplace_back().criteria = &criteria;
  const auto close = [&](Kind kind) {
    nodes_[index].kind = kind;
    // The end is one past the node's last descendant, so it can be set once the children are in.
    // The walk uses it to step over a whole subtree.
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
    // A negation of nothing passes for every activity and is kept as a leaf without children.
    if (negation->negated() == nullptr) {
      return close(Kind::Pass);
    }
    return add(*negation->negated()) && close(Kind::Not);
  }
  const auto* unary = dynamic_cast<const UnaryCriteria*>(&criteria);
  const auto* binary = dynamic_cast<const BinaryCriteria*>(&criteria);
  const auto* literal = binary ? std::get_if<IndirectData>(&binary->value()) : nullptr;
  // A comparison is compiled when its right side is a literal; any other right side leaves the
  // tree uncompiled.
  if (unary == nullptr && literal == nullptr) {
    return false;
  }
  // Holding a reference is fine from here on, as a leaf adds no further nodes.
  Node& node = nodes_[index];
  if (unary != nullptr) {
    node.unary = true;
    node.unaryOp = unary->op();
    node.tag = &unary->tag();
  } else {
    // The literal is resolved once, here, which ties the compiled form to this project and
    // storepoint.
    ResolvedLiteral resolved = resolve_literal(*literal, context_.project, context_.storepoint);
    if (!resolved.missingActivities.empty()) {
      return false;
    }
    node.op = binary->op();
    node.tag = &binary->tag();
    node.literal = std::move(resolved.value);
  }
  // The general kind has to be set before decide runs, because decide replaces it with Decided and
  // a later close would undo that.
  close(node.unary ? Kind::Unary : Kind::Binary);
  // The tree asks the relationship indexes whether these lists are empty
  // rather than reading them: so does the compiled test, as a flag.
  ActivityDataTarget list{};
  if (node.unary && (node.unaryOp == UnaryCriteriaOperator::IsNull || node.unaryOp == UnaryCriteriaOperator::IsNotNull) &&
      is_relationship_list(*node.tag, list)) {
    node.blankList = true;
    node.target = list;
    node.read = list == ActivityDataTarget::Predecessors ? predecessors_blank : successors_blank;
    decide(node, ActivityDataKind::Bool);
    return true;
  }
  // The field's getter, as activity_data_get finds it for the tag.
  const auto* field = std::get_if<ActivityDataTag>(node.tag);
  const auto* target = field ? std::get_if<ActivityDataTarget>(field) : nullptr;
  // Without a row for the tag, read stays null and readValue goes through the tag instead.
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
  // One place more than the number of values is needed, for absence. A node that does not fit
  // keeps its general kind and is worked out per activity.
  if ((!node.unary && !is_six_way(node.op)) || values + 1 > node.decided.size()) {
    return;
  }
  // For a flag compared by Equals with true, slot 0 (absent) holds false, slot 1 (false) holds
  // false and slot 2 (true) holds true. The node's operator and literal must be set before this.
  node.decided[0] = outcome(node, std::nullopt);
  for (std::size_t number = 0; number < values; ++number) {
    node.decided[number + 1] = outcome(node, datum(number));
  }
  node.decidedKind = kind;
  node.decidedCount = static_cast<std::uint8_t>(values + 1);
  node.kind = Kind::Decided;
}

CriteriaResult CompiledCriteria::outcome(const Node& node, const std::optional<ActivityData>& value) {
  if (node.blankList) {
    const bool* flag = value ? std::get_if<bool>(&*value) : nullptr;
    // A value that is absent or not a flag counts as a blank list.
    const bool blank = flag == nullptr || *flag;
    return node.unaryOp == UnaryCriteriaOperator::IsNull ? blank : !blank;
  }
  if (node.unary) {
    return unary_criteria_outcome(node.unaryOp, value, *node.criteria);
  }
  return compare_criteria_operands(value, node.literal, node.op, *node.criteria);
}

std::optional<ActivityData> CompiledCriteria::readValue(const Node& node, const Activity& activity) const {
  if (node.read == nullptr) {
    return criteria_tag_value(*node.tag, activity, context_);
  }
  // The activity is set on a copy, since the getter expects it in the context and this method may
  // not change the shared one.
  DataContext context = context_;
  context.activity = &activity;
  return node.read(activity, context);
}

std::uint8_t CompiledCriteria::readSlot(const Node& node, const Activity& activity, CriteriaReads& reads) const {
  // Moving to another activity raises the generation, which makes all kept slots stale at once
  // without clearing them. Activities are told apart by address, so a change to the current one
  // goes unnoticed.
  if (reads.activity_ != &activity) {
    reads.activity_ = &activity;
    // When the counter wraps to 0 the entries are cleared and counting restarts at 1, so that a
    // very old entry cannot match a new generation.
    if (++reads.generation_ == 0) {
      reads.reads_.fill({});
      reads.generation_ = 1;
    }
  }
  CriteriaReads::Read& read = reads.reads_[static_cast<std::size_t>(node.target)];
  if (read.generation != reads.generation_) {
    const std::optional<std::size_t> slot = decided_slot(node.decidedKind, readValue(node, activity), node.decidedCount);
    read.generation = reads.generation_;
    // A value without a slot is remembered as well, so the attempt is not repeated for this
    // activity.
    read.slot = slot ? static_cast<std::uint8_t>(*slot) : undecided_slot;
  }
  return read.slot;
}

std::uint8_t CompiledCriteria::keptSlot(const Node& node, const Activity& activity, CriteriaReads& reads) const {
  // Every criterion of the context on one field reads it once an activity:
  // the value's slot is kept.
  const CriteriaReads::Read& kept = reads.reads_[static_cast<std::size_t>(node.target)];
  // Both tests are needed: the generation alone would accept slots that belong to the previous
  // activity, as it is raised in readSlot and not here.
  return reads.activity_ == &activity && kept.generation == reads.generation_ ? kept.slot
                                                                              : readSlot(node, activity, reads);
}

CriteriaResult CompiledCriteria::decidedOutcome(const Node& node, const Activity& activity,
                                                CriteriaReads& reads) const {
  const std::uint8_t slot = keptSlot(node, activity, reads);
  if (slot != undecided_slot) {
    return node.decided[slot];
  }
  // No outcome was stored for this value, so it is read again and compared directly.
  return outcome(node, readValue(node, activity));
}

CriteriaResult CompiledCriteria::passes(const Activity& activity, CriteriaReads& reads) const {
  if (!table_.empty()) {
    std::size_t at = 0;
    for (const TableField& field : tableFields_) {
      const std::uint8_t slot = keptSlot(nodes_[field.node], activity, reads);
      if (slot == undecided_slot) {
        // One value without a slot makes the table unusable for this activity, and the tree is
        // walked from its root.
        return evaluate(0, activity, reads);
      }
      // The slots act as digits of a number whose places are the strides. Two fields with 3 slots
      // each have strides 1 and 3, so slots 2 and 1 give entry 2 * 1 + 1 * 3 = 5.
      at += static_cast<std::size_t>(slot) * field.stride;
    }
    return table_[at];
  }
  return evaluate(0, activity, reads);
}

// The walk is shared by passes and makeTable, which differ in how a leaf is answered. Using one
// walk keeps table entries in agreement with direct evaluation.
template <class Leaf> CriteriaResult CompiledCriteria::evaluateTree(std::size_t index, const Leaf& leaf) const {
  const Node& node = nodes_[index];
  switch (node.kind) {
  case Kind::AllOf:
  case Kind::AnyOf: {
    std::size_t child = index + 1;
    // Children are evaluated when the reduction asks for the next one, so a reduction that stops
    // early leaves the rest unread.
    const auto next = [&]() -> std::optional<CriteriaResult> {
      if (child >= node.end) {
        return std::nullopt;
      }
      const Node& evaluated = nodes_[child];
      // The position moves to the end of the child's subtree, which skips grandchildren: they
      // belong to the child and are visited by its own call.
      const std::size_t at = std::exchange(child, evaluated.end);
      const bool container = evaluated.kind == Kind::AllOf || evaluated.kind == Kind::AnyOf || evaluated.kind == Kind::Not;
      return container ? evaluateTree(at, leaf) : leaf(at);
    };
    return node.kind == Kind::AllOf ? reduce_all_of(next) : reduce_any_of(next, node.criteria);
  }
  case Kind::Not: {
    CriteriaResult result = evaluateTree(index + 1, leaf);
    // Negation applies to a flag; an error has no opposite and is passed on unchanged.
    if (const bool* flag = std::get_if<bool>(&result)) {
      return !*flag;
    }
    return result;
  }
  default: return leaf(index);
  }
}

CriteriaResult CompiledCriteria::evaluate(std::size_t index, const Activity& activity, CriteriaReads& reads) const {
  return evaluateTree(index, [&](std::size_t at) -> CriteriaResult {
    const Node& node = nodes_[at];
    switch (node.kind) {
    case Kind::Decided: return decidedOutcome(node, activity, reads);
    case Kind::Unary: return node.criteria->passes(activity, context_);
    case Kind::Binary: return outcome(node, readValue(node, activity));
    default: return true; // Kind::Pass
    }
  });
}

void CompiledCriteria::makeTable() {
  std::size_t size = 1;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    Node& node = nodes_[i];
    if (node.kind == Kind::Unary || node.kind == Kind::Binary) {
      // A leaf without stored outcomes rules out a table. passes goes by whether the table is
      // empty, so fields gathered so far have no effect.
      return;
    }
    if (node.kind != Kind::Decided) {
      continue;
    }
    // Leaves on the same field share one digit of the index. Separate digits would enlarge the
    // table with combinations that cannot occur, such as one flag being both true and false.
    const auto same = std::find_if(tableFields_.begin(), tableFields_.end(),
                                   [&](const TableField& field) { return nodes_[field.node].target == node.target; });
    if (same != tableFields_.end()) {
      node.tableField = static_cast<std::uint8_t>(same - tableFields_.begin());
      continue;
    }
    // The table needs the product of all slot counts, so each new field multiplies it. Past the
    // limit no table is made and passes walks the nodes.
    if (size * node.decidedCount > max_table_size) {
      tableFields_.clear();
      return;
    }
    node.tableField = static_cast<std::uint8_t>(tableFields_.size());
    // The stride is the product of the counts before this field, so it has to be stored before
    // size is multiplied.
    tableFields_.push_back(TableField{static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(size)});
    size *= node.decidedCount;
  }
  // Each entry is the tree evaluated with each field's slot that of the
  // entry's place.
  table_.reserve(size);
  for (std::size_t at = 0; at < size; ++at) {
    table_.push_back(evaluateTree(0, [&](std::size_t index) -> CriteriaResult {
      const Node& node = nodes_[index];
      if (node.kind != Kind::Decided) {
        return true; // Kind::Pass
      }
      const TableField& field = tableFields_[node.tableField];
      // Reverses the index sum in passes: with strides 1 and 3 and counts of 3, entry 5 gives 5 /
      // 1 % 3 = 2 and 5 / 3 % 3 = 1.
      return node.decided[(at / field.stride) % node.decidedCount];
    }));
  }
}

} // namespace tvx

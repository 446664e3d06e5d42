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

// The few-valued fields (flags, activity and constraint types) that
// compiled criteria read of one activity, each read once while several
// criteria of one context ask about it, as a row's bar filters do; read
// anew for another activity. One per context, for an unchanged model.
class CriteriaReads {
public:
  CriteriaReads() = default;

private:
  friend class CompiledCriteria;
  // Zeroed by the array's value initialisation (no member initialisers:
  // they would be needed inside this class's definition).
  struct Read {
    std::uint32_t generation;
    std::uint8_t slot; // CompiledCriteria's slot of the value read
  };
  const Activity* activity_ = nullptr;
  std::uint32_t generation_ = 0;
  std::array<Read, activity_data_target_count> reads_{};
};

// A criteria tree of the common forms made ready for many activities of an
// unchanged model, as bars' filters are asked once an activity: "All of",
// "Any of" and "Not" over unary criteria and binary criteria comparing a
// field of the activity with a literal. The literals are resolved once and
// the fields read from their getters, without the tree's virtual calls and
// the pass's look-ups, and a test of a few-valued field is an outcome
// worked out once per value; each node is evaluated as the tree would
// evaluate it, children in the same order and as far, so every result
// (errors and their criteria included) and every record logged is the
// tree's. "Is Null" and "Is Not Null" of the predecessor and successor
// lists are few-valued too: the list's blankness, asked of the
// relationship indexes. A tree of few-valued tests alone on a few fields
// is one table of outcomes by the fields' values, worked out at compile
// time: an activity costs the reads of those fields, all of them (the tree
// may stop before some; their getters give the same result either way).
class CompiledCriteria {
public:
  // The tree compiled for evaluations in `context` (the project, storepoint
  // and layout of a filter pass). Nothing when a node has another form, or
  // a literal names activities the storepoint lacks (a warning the tree
  // logs at each evaluation): the tree is then evaluated as it is.
  static std::optional<CompiledCriteria> compile(const Criteria& criteria, const DataContext& context);

  // What criteria.passes(activity, context) gives within a filter pass of
  // the context; `reads` keeps what it read of the activity.
  CriteriaResult passes(const Activity& activity, CriteriaReads& reads) const;

private:
  friend class CompiledCriteriaSet; // shares the outcome tables and their fields' reads
  enum class Kind : std::uint8_t { AllOf, AnyOf, Not, Pass, Unary, Binary, Decided };
  // The slot of a few-valued field's value that no outcome was worked out
  // for (another alternative, a number past the enumeration).
  static constexpr std::uint8_t undecided_slot = 0xFF;
  struct Node {
    Kind kind = Kind::Pass;
    std::uint32_t end = 0;              // one past the node's subtree
    const Criteria* criteria = nullptr; // the node evaluated, and the owner of its errors
    bool unary = false;                 // a unary criterion (else a binary one)
    bool blankList = false;             // "Is (Not) Null" of a relationship list, read as its blankness
    UnaryCriteriaOperator unaryOp = UnaryCriteriaOperator::IsTrue;
    BinaryCriteriaOperator op = BinaryCriteriaOperator::Equals;
    const CriteriaDataTag* tag = nullptr;
    ActivityDataTarget target = ActivityDataTarget{};
    ActivityFieldReader read = nullptr; // for a field of the table; else the tag is read
    std::optional<ActivityData> literal;
    // For a few-valued field (a flag, an activity or constraint type) under
    // a unary operator, an ordering or an equality, none of which logs:
    // the outcome for no value (slot 0) and for each value v (slot 1 + v).
    ActivityDataKind decidedKind = ActivityDataKind::Bool;
    std::uint8_t decidedCount = 0;
    std::array<CriteriaResult, 9> decided{};
    std::uint8_t tableField = 0; // the node's field among table fields
  };
  // A field the outcome table is indexed by: a node reading it, and the
  // step between its slots in the table.
  struct TableField {
    std::uint32_t node = 0;
    std::uint32_t stride = 0;
  };
  // The most outcomes a table holds: beyond it the tree is evaluated.
  static constexpr std::size_t max_table_size = 256;

  explicit CompiledCriteria(const DataContext& context) : context_(context) {}
  bool add(const Criteria& criteria);
  static void decide(Node& node, ActivityDataKind kind);
  // The outcome of a node's test for a value read, as the tree works it out.
  static CriteriaResult outcome(const Node& node, const std::optional<ActivityData>& value);
  std::optional<ActivityData> readValue(const Node& node, const Activity& activity) const;
  std::uint8_t readSlot(const Node& node, const Activity& activity, CriteriaReads& reads) const;
  std::uint8_t keptSlot(const Node& node, const Activity& activity, CriteriaReads& reads) const;
  CriteriaResult decidedOutcome(const Node& node, const Activity& activity, CriteriaReads& reads) const;
  // Evaluates the subtree at `index`, its containers here and its other
  // nodes through `leaf` (given a node's index).
  template <class Leaf> CriteriaResult evaluateTree(std::size_t index, const Leaf& leaf) const;
  CriteriaResult evaluate(std::size_t index, const Activity& activity, CriteriaReads& reads) const;
  // Works out the outcome table when every test is few-valued and the
  // fields' slots are few enough; else leaves none.
  void makeTable();

  DataContext context_;
  std::vector<Node> nodes_; // in prefix order
  std::vector<TableField> tableFields_;
  std::vector<CriteriaResult> table_; // by the sum of each field's slot times its stride
};

} // namespace tvx

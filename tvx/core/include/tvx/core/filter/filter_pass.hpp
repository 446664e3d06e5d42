#pragma once

#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/expression/evaluation_result.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_literal.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tvx {

class ActivityExpression;
class ActivityExpressionPass;
class ContainerCriteria;
struct AstNode;
class Filter;
class Layout;

// One filtering pass over a storepoint: what its criteria would otherwise
// work out again for every activity is worked out once and kept for the
// pass. Literal operands are resolved once per storepoint change count; the deep
// predecessors and successors of an activity named by a deep-path criterion
// are gathered once into a hash set; an expression operand binds its context
// once (ActivityExpressionPass). Make one per pass over an unchanged
// model; it owns what it keeps and must not outlive the model it read.
class FilterPass {
public:
  // The context names the project, storepoint and layout of the pass.
  explicit FilterPass(const DataContext& context);
  ~FilterPass();
  FilterPass(const FilterPass&) = delete;
  FilterPass& operator=(const FilterPass&) = delete;

  // The filter's outcome for the activity within this pass.
  CriteriaResult passes(const Filter& filter, const Activity& activity);
  CriteriaResult passes(const Criteria& criteria, const Activity& activity);

  // The literal resolved in the storepoint and project.
  const ResolvedLiteral& resolved(const IndirectData& literal, const Project* project, const Storepoint* storepoint);

  // The expression's value for the activity shown in the layout.
  EvaluationResult evaluate(const ActivityExpression& expression, const Activity& activity, const Layout* layout);

  // Whether `activity` is among the deep predecessors (successors) of `of`.
  bool isDeepPredecessor(const Activity& of, const Activity& activity);
  bool isDeepSuccessor(const Activity& of, const Activity& activity);
  // For an "Any of" whose children all are deep-path expressions of one
  // direction naming activities of the storepoint (a quick filter's path
  // part): whether the activity is in the union of their deep sets, which
  // one walk gathers once for the pass. Nothing for any other container.
  std::optional<bool> deepUnionMember(const ContainerCriteria& container, const Activity& activity);

private:
  struct LiteralKey {
    const IndirectData* literal;
    const Project* project;
    const Storepoint* storepoint;
    friend bool operator==(const LiteralKey&, const LiteralKey&) = default;
  };
  struct LiteralKeyHash {
    std::size_t operator()(const LiteralKey& key) const noexcept;
  };
  struct CachedLiteral {
    std::uint32_t revision = 0;
    ResolvedLiteral resolved;
  };
  using ActivitySet = std::unordered_set<const Activity*>;

  const ActivitySet& deepSet(const Activity& of, bool predecessors);

  // An expression's pass, found by its tree (which the pass keeps alive)
  // and layout; a filter has few expressions.
  struct ExpressionPass {
    const AstNode* root;
    const Layout* layout;
    std::unique_ptr<ActivityExpressionPass> pass;
  };

  DataContext context_;
  std::vector<ExpressionPass> expressions_;
  std::unordered_map<LiteralKey, CachedLiteral, LiteralKeyHash> literals_;
  // The entries last found, by the literal's address: a pass asks for the
  // same few literals for every activity, and the map's entries stay put.
  struct RecentLiteral {
    LiteralKey key{nullptr, nullptr, nullptr};
    CachedLiteral* entry = nullptr;
  };
  static constexpr int recent_literal_bits = 6;
  std::array<RecentLiteral, std::size_t{1} << recent_literal_bits> recentLiterals_{};
  std::unordered_map<const Activity*, ActivitySet> deepPredecessors_;
  std::unordered_map<const Activity*, ActivitySet> deepSuccessors_;
  struct DeepUnion {
    bool eligible = false;
    ActivitySet members;
  };
  std::unordered_map<const ContainerCriteria*, DeepUnion> deepUnions_;
};

// The expression's value for the context's activity (within its filter pass
// when it has one): what expression operands of criteria evaluate.
EvaluationResult evaluate_criteria_expression(const ActivityExpression& expression, const Activity& activity,
                                              const DataContext& context);

} // namespace tvx

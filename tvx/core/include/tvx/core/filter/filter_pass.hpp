#pragma once

#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/criteria_literal.hpp"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace tvx {

class Filter;

// One filtering pass over a storepoint: what its criteria would otherwise
// work out again for every activity is worked out once and kept for the
// pass. Literal operands are resolved once per storepoint revision; the deep
// predecessors and successors of an activity named by a deep-path criterion
// are gathered once into a hash set. Make one per pass over an unchanged
// model; it owns what it keeps and must not outlive the model it read.
class FilterPass {
public:
  // The context names the project, storepoint and layout of the pass.
  explicit FilterPass(const DataContext& context);
  FilterPass(const FilterPass&) = delete;
  FilterPass& operator=(const FilterPass&) = delete;

  // The filter's outcome for the activity within this pass.
  CriteriaResult passes(const Filter& filter, const Activity& activity);
  CriteriaResult passes(const Criteria& criteria, const Activity& activity);

  // The literal resolved in the storepoint and project.
  const ResolvedLiteral& resolved(const IndirectData& literal, Project* project, Storepoint* storepoint);

  // Whether `activity` is among the deep predecessors (successors) of `of`.
  bool isDeepPredecessor(const Activity& of, const Activity& activity);
  bool isDeepSuccessor(const Activity& of, const Activity& activity);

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

  DataContext context_;
  std::unordered_map<LiteralKey, CachedLiteral, LiteralKeyHash> literals_;
  std::unordered_map<const Activity*, ActivitySet> deepPredecessors_;
  std::unordered_map<const Activity*, ActivitySet> deepSuccessors_;
};

} // namespace tvx

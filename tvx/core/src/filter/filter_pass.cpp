/*
 * Keeps what criteria need again and again while one context is applied to many activities:
 * resolved literals, expression passes and deep predecessor or successor sets. The pass enters
 * itself in its context, and passes() hands on a copy of that context with the current activity
 * filled in, through which criteria find their way back here. Entries are keyed by address, so the
 * objects behind them have to stay alive and in place as long as the pass is used. Literals are
 * checked against the storepoint's change count; the deep sets and unions stay as first built.
 */
#include "tvx/core/filter/filter_pass.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_expression_pass.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <functional>

namespace tvx {

std::size_t FilterPass::LiteralKeyHash::operator()(const LiteralKey& key) const noexcept {
  const std::size_t a = std::hash<const void*>{}(key.literal);
  const std::size_t b = std::hash<const void*>{}(key.storepoint);
  const std::size_t c = std::hash<const void*>{}(key.project);
  // Two of the hashes get different multipliers, since a plain XOR would give swapped pointers the
  // same hash and let equal ones cancel out.
  return a ^ (b * 0x9e3779b97f4a7c15ULL) ^ (c * 0xc2b2ae3d27d4eb4fULL);
}

FilterPass::FilterPass(const DataContext& context) : context_(context) { context_.filterPass = this; }

FilterPass::~FilterPass() = default;

CriteriaResult FilterPass::passes(const Filter& filter, const Activity& activity) {
  DataContext context = context_;
  context.activity = &activity;
  return filter.passes(activity, context);
}

CriteriaResult FilterPass::passes(const Criteria& criteria, const Activity& activity) {
  DataContext context = context_;
  context.activity = &activity;
  return criteria.passes(activity, context);
}

const ResolvedLiteral& FilterPass::resolved(const IndirectData& literal, const Project* project,
                                            const Storepoint* storepoint) {
  // Without a storepoint the revision is 0 throughout, so the literal is resolved once per key.
  const std::uint32_t revision = storepoint ? storepoint->changeCount() : 0;
  const LiteralKey key{&literal, project, storepoint};
  // Criteria lie apart by their allocation's size: the address is mixed
  // before it picks the slot.
  const std::uint64_t mixed = reinterpret_cast<std::uintptr_t>(&literal) * 0x9E37'79B9'7F4A'7C15ull;
  // The top bits of the product pick the slot: were recent_literal_bits 4, the shift would be 60
  // and the index 0 to 15. The array needs a slot for each such index.
  RecentLiteral& recent = recentLiterals_[mixed >> (64 - recent_literal_bits)];
  // Different literals can fall into one slot, and one literal can be asked for with another
  // project or storepoint, so the whole key is compared. A displaced entry is still in literals_.
  if (recent.entry == nullptr || !(recent.key == key)) {
    auto [entry, added] = literals_.try_emplace(key);
    if (added) {
      entry->second.resolved = resolve_literal(literal, project, storepoint);
      entry->second.revision = revision;
    }
    // The slot points into literals_, so that map has to leave its elements in place when it
    // grows.
    recent = RecentLiteral{key, &entry->second};
  }
  CachedLiteral& cached = *recent.entry;
  // A changed storepoint shows up as another revision, and the literal is resolved again in the
  // same entry. References returned earlier then see the new value.
  if (cached.revision != revision) {
    cached.resolved = resolve_literal(literal, project, storepoint);
    cached.revision = revision;
  }
  return cached.resolved;
}

EvaluationResult FilterPass::evaluate(const ActivityExpression& expression, const Activity& activity,
                                      const Layout* layout) {
  const AstNode* root = expression.root().get();
  // Passes are matched by tree and layout, so expressions that share one tree also share its pass,
  // while the same tree under another layout gets its own.
  for (ExpressionPass& known : expressions_) {
    if (known.root == root && known.layout == layout) {
      return known.pass->evaluate(activity);
    }
  }
  // A tree that never compiled has no pass to share.
  if (!root) {
    return expression.evaluate(activity, layout);
  }
  ExpressionPass& added =
      expressions_.emplace_back(ExpressionPass{root, layout, std::make_unique<ActivityExpressionPass>(expression, layout)});
  return added.pass->evaluate(activity);
}

EvaluationResult evaluate_criteria_expression(const ActivityExpression& expression, const Activity& activity,
                                              const DataContext& context) {
  if (context.filterPass) {
    return context.filterPass->evaluate(expression, activity, context.layout);
  }
  return expression.evaluate(activity, context.layout);
}

bool FilterPass::isDeepPredecessor(const Activity& of, const Activity& activity) {
  return deepSet(of, true).contains(&activity);
}

bool FilterPass::isDeepSuccessor(const Activity& of, const Activity& activity) {
  return deepSet(of, false).contains(&activity);
}

const FilterPass::ActivitySet& FilterPass::deepSet(const Activity& of, bool predecessors) {
  auto& sets = predecessors ? deepPredecessors_ : deepSuccessors_;
  // The empty set is stored first and filled once. An activity without a storepoint keeps the
  // empty set, so nothing is found in it.
  auto [entry, added] = sets.try_emplace(&of);
  if (added && of.getStorepoint()) {
    const Storepoint& storepoint = *of.getStorepoint();
    const std::vector<const Activity*> reached =
        predecessors ? storepoint.allPredecessors(of.getUuid()) : storepoint.allSuccessors(of.getUuid());
    entry->second.reserve(reached.size());
    entry->second.insert(reached.begin(), reached.end());
  }
  return entry->second;
}

// Answers an any-of container made up of deep paths in one direction from a single set, the union
// of their reaches. An empty result means that the container is not of this kind and the caller
// has to find the answer another way. The verdict falls on the first call and holds for the rest
// of the pass; if the context has no storepoint, it rests on that of the first activity.
std::optional<bool> FilterPass::deepUnionMember(const ContainerCriteria& container, const Activity& activity) {
  auto [entry, added] = deepUnions_.try_emplace(&container);
  DeepUnion& found = entry->second;
  if (added) {
    const Storepoint* storepoint = context_.storepoint ? context_.storepoint : activity.getStorepoint();
    std::vector<const Activity*> named;
    std::optional<DeepPathDirection> direction;
    bool eligible = storepoint != nullptr && container.op() == ContainerReduceOperator::AnyOf &&
                    !container.children().empty();
    for (const auto& child : container.children()) {
      if (!eligible) {
        break;
      }
      const auto* expression = dynamic_cast<const ExpressionCriteria*>(child.get());
      const Activity* of = expression != nullptr ? expression->deepPathActivity(*storepoint) : nullptr;
      // A non-null activity proves that the child is an expression with a deep path, so it is
      // tested before deepPath() is read. The first child sets the direction: predecessors of A
      // and of B merge, but a successors child among them rules the union out.
      eligible = of != nullptr && (!direction || *direction == expression->deepPath()->direction);
      if (eligible) {
        direction = expression->deepPath()->direction;
        named.push_back(of);
      }
    }
    found.eligible = eligible;
    if (eligible) {
      // The direction is set here, because an eligible container has at least one child and each
      // accepted child sets it.
      const std::vector<const Activity*> reached = *direction == DeepPathDirection::Predecessors
                                                       ? storepoint->allPredecessorsOfAny(named)
                                                       : storepoint->allSuccessorsOfAny(named);
      found.members.reserve(reached.size());
      found.members.insert(reached.begin(), reached.end());
    }
  }
  if (!found.eligible) {
    return std::nullopt;
  }
  return found.members.contains(&activity);
}

} // namespace tvx

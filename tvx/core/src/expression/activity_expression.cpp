#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_expression_pass.hpp"

#include "context_bindings.hpp"
#include "evaluation_steps.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/expression/expression_context.hpp"
#include "tvx/core/expression/node_type_name.hpp"
#include "tvx/core/expression/value_from_activity_data.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

std::string_view activity_expression_prelude() { return activity_expression_context().prelude; }

ActivityExpressionResult compile_activity_expression(std::string_view text) {
  if (text.empty()) {
    return ExpressionParseError{"Expression cannot be empty"};
  }
  const ExpressionContext& context = activity_expression_context();
  return compile_as<ActivityExpression>(text, context.prelude, context_scope_chain(context));
}

std::optional<ActivityExpression> activity_expression_if_valid(const ActivityExpressionResult& result) {
  return expression_if_valid(result);
}

namespace {

// Whether the value of the tree may differ from one activity to another of
// the same storepoint in an unchanged model: it reads a member of an
// activity, names "This Activity" or "Baseline" other than to open their
// members, calls a method without a storepoint or resource owner, reads the
// clock ("Today"), or has a name that was not resolved beforehand.
bool reads_the_activity(const AstNode& node, const ResolvedSymbols& resolved, bool opened) {
  const bool named = std::holds_alternative<Identifier>(node.variant()) || std::holds_alternative<Call>(node.variant());
  const Symbol* symbol = resolved.find(node);
  if (named && !symbol) {
    return true;
  }
  if (symbol) {
    const bool reads = std::visit(
        [opened](const auto& kind) {
          using Kind = std::decay_t<decltype(kind)>;
          if constexpr (std::is_same_v<Kind, TypedSymbol>) {
            return !opened && (kind.name == "This Activity" || kind.name == "Baseline");
          } else if constexpr (std::is_same_v<Kind, MethodOverloadSet>) {
            return kind.owner_type != "__storepoint_type" && kind.owner_type != "__resource_type";
          } else {
            return std::is_same_v<Kind, ActivitySymbol> || std::is_same_v<Kind, MethodSymbol> ||
                   std::is_same_v<Kind, ComputedValueSymbol>;
          }
        },
        *symbol);
    if (reads) {
      return true;
    }
  }
  const auto* with = std::get_if<With>(&node.variant());
  bool reads = false;
  for_each_child(node, [&](const std::unique_ptr<AstNode>& child) {
    reads = reads || (child && reads_the_activity(*child, resolved, with && child.get() == with->scope.get()));
  });
  return reads;
}

// The member of "This Activity" that the text names alone, as a bar's
// "[Early Start]" does: the prelude's with-expressions enclose one name of
// an activity member, and the innermost object of the activity type they
// open is "This Activity". Null for any other text.
const ActivitySymbol* member_read_alone(const AstNode* root, const ResolvedSymbols* resolved) {
  if (!root || !resolved) {
    return nullptr;
  }
  const AstNode* node = root;
  const AstNode* activityObject = nullptr;
  while (const auto* with = std::get_if<With>(&node->variant())) {
    const Symbol* symbol = resolved->find(*node);
    if (!symbol || !std::holds_alternative<StructSymbol>(*symbol) || !with->scope || !with->body) {
      return nullptr;
    }
    if (node_type_name(*with->scope) == "__activity_type") {
      activityObject = with->scope.get();
    }
    node = with->body.get();
  }
  const Symbol* symbol = std::holds_alternative<Identifier>(node->variant()) ? resolved->find(*node) : nullptr;
  const auto* member = symbol ? std::get_if<ActivitySymbol>(symbol) : nullptr;
  const Symbol* object = member && activityObject ? resolved->find(*activityObject) : nullptr;
  const auto* typed = object ? std::get_if<TypedSymbol>(object) : nullptr;
  return typed && typed->name == "This Activity" ? member : nullptr;
}

} // namespace

// What an evaluation binds at its entry: "This Activity" and "Baseline"
// first (set for each activity), then the objects of the storepoint and the
// layout (bound again when the storepoint changes), and the prelude that
// opens their members. Outside the anonymous namespace, since the pass's
// state holds one.
class ActivityBindings {
public:
  // `readsMemberDirectly`: a text that names one member of the activity
  // alone is read straight from its getter, in the context and with the
  // conversion the bound tree would use (a pass reads bars' dates so); a
  // one-off evaluation walks the tree, and the pass is checked against it.
  ActivityBindings(const ActivityExpression& expression, const Layout* layout, bool readsMemberDirectly)
      : root_(expression.root()), layout_(layout), gantt_(dynamic_cast<const GanttLayout*>(layout)),
        baseline_(layout ? layout->getBaseline() : nullptr),
        prelude_(root_.get(), expression.scopes(), resolved_symbols(root_)) {
    if (readsMemberDirectly) {
      if (const ActivitySymbol* member = member_read_alone(root_.get(), resolved_symbols(root_))) {
        const auto* target = std::get_if<ActivityDataTarget>(&member->tag);
        const ActivityField* field = target ? find_activity_field(*target) : nullptr;
        const ValueConversion conversion = value_conversion(member->type);
        member_ = DirectMember{member->tag, field ? field->read : nullptr, conversion,
                               conversion.convert == value_conversion("date").convert};
      }
    }
  }

  // For a text naming one date member alone, the date that value_date
  // takes from evaluate()'s value, read without making the value: true
  // then. False for any other text, and when the getter throws (evaluate
  // gives the error).
  bool readDate(const Activity& activity, std::optional<DateTime>& date) {
    if (!member_ || !member_->date) {
      return false;
    }
    bindStorepointOf(activity);
    DataContext context = entryContext_;
    context.activity = &activity;
    const DirectMember& member = *member_;
    try {
      // Absent, or of another alternative, the value holds no date (an
      // empty optional date, or the text of a mismatch).
      const std::optional<ActivityData> datum =
          member.read ? member.read(activity, context) : activity_data_get(member.tag, context);
      const DateTime* read = datum ? std::get_if<DateTime>(&*datum) : nullptr;
      date = read ? std::optional<DateTime>(*read) : std::nullopt;
      return true;
    } catch (...) {
      return false;
    }
  }

  EvaluationResult evaluate(const Activity& activity) {
    bindStorepointOf(activity);
    if (member_) {
      DataContext context = entryContext_;
      context.activity = &activity;
      const DirectMember& member = *member_;
      return guarded_evaluation([&] {
        return value_result(
            member.conversion(member.read ? member.read(activity, context) : activity_data_get(member.tag, context)));
      });
    }
    // Bindings that serve many activities find out once whether the text
    // reads the activity at all; one that does not has one value per
    // storepoint.
    if (sharing_ == Sharing::Unknown && ++evaluations_ > 1) {
      const ResolvedSymbols* resolved = resolved_symbols(root_);
      sharing_ = root_ && resolved && !reads_the_activity(*root_, *resolved, false) ? Sharing::PerStorepoint
                                                                                    : Sharing::PerActivity;
    }
    if (sharing_ == Sharing::PerStorepoint && storepointValue_) {
      return *storepointValue_;
    }
    bound_.values[0].second = TvxObject<const Activity>{&activity};
    bound_.values[1].second = TvxObject<const Activity>{comparedActivity(activity)};
    // The names of bound_ change only when the storepoint is bound again.
    EvaluationResult result = evaluatedNames_ ? prelude_.evaluateWithSameNames(bound_) : prelude_.evaluate(bound_);
    evaluatedNames_ = true;
    if (sharing_ == Sharing::PerStorepoint) {
      storepointValue_ = result;
    }
    return result;
  }

private:
  // Binds the objects of the activity's storepoint unless they are bound
  // (the test inline: it is made for every activity).
  void bindStorepointOf(const Activity& activity) {
    Storepoint* storepoint = activity.getStorepoint();
    if (!storepointBound_ || storepoint != storepoint_) {
      bindStorepoint(storepoint);
    }
  }

  // Kept out of line: it runs once per storepoint.
  [[gnu::noinline]] void bindStorepoint(Storepoint* storepoint) {
    bound_.values.clear();
    bound_.bind("This Activity", TvxObject<const Activity>{nullptr});
    bound_.bind("Baseline", TvxObject<const Activity>{nullptr});
    bind_storepoint_context(bound_, storepoint, layout_);
    storepoint_ = storepoint;
    storepointBound_ = true;
    storepointValue_.reset();
    evaluatedNames_ = false;
    entryContext_ = make_data_context(ValueScopeChain{&bound_});
  }

  // The activity's counterpart in the layout's baseline: as a Gantt layout
  // matches it, by UUID in any other layout; null when there is none.
  const Activity* comparedActivity(const Activity& activity) const {
    if (!baseline_) {
      return nullptr;
    }
    return gantt_ ? gantt_->findComparedActivity(activity, *baseline_) : baseline_->findActivity(activity.getUuid());
  }

  // The tree is kept alive for the prelude, which points into it.
  std::shared_ptr<const AstNode> root_;
  const Layout* layout_;
  const GanttLayout* gantt_;
  const Storepoint* baseline_;
  OpenedPrelude prelude_;
  ValueScope bound_;
  const Storepoint* storepoint_ = nullptr;
  bool storepointBound_ = false;
  // Whether the prelude has evaluated bound_ since its names were bound.
  bool evaluatedNames_ = false;
  enum class Sharing { Unknown, PerActivity, PerStorepoint };
  Sharing sharing_ = Sharing::Unknown;
  std::size_t evaluations_ = 0;
  std::optional<EvaluationResult> storepointValue_;
  // The member read directly, with the context objects the storepoint's
  // entry binds (the activity set for each read).
  struct DirectMember {
    ActivityDataTag tag;
    ActivityFieldReader read; // null for data other than a field of the table
    ValueConversion conversion;
    bool date = false; // converted as a date (or an optional one)
  };
  std::optional<DirectMember> member_;
  DataContext entryContext_;
};

EvaluationResult ActivityExpression::evaluate(const Activity& activity, const Layout* layout) const {
  return ActivityBindings(*this, layout, false).evaluate(activity);
}

struct ActivityExpressionPass::State {
  ActivityBindings bindings;
};

ActivityExpressionPass::ActivityExpressionPass(const ActivityExpression& expression, const Layout* layout)
    : state_(std::make_unique<State>(State{ActivityBindings(expression, layout, true)})) {}

ActivityExpressionPass::~ActivityExpressionPass() = default;

EvaluationResult ActivityExpressionPass::evaluate(const Activity& activity) {
  return state_->bindings.evaluate(activity);
}

bool ActivityExpressionPass::readDate(const Activity& activity, std::optional<DateTime>& date) {
  return state_->bindings.readDate(activity, date);
}

} // namespace tvx

/*
 * Checks expression evaluation from source text to value or error text. The first half works on
 * small scopes built here, whose functions add, fail or throw in known ways, and runs the same
 * tree by name lookup, by resolved symbols and through a prepared prelude, expecting equal
 * results. The second half builds a project with two storepoints and two layouts and evaluates
 * activity and layout expressions against it. Tables of text and expected outcome drive much of
 * it, and both fixtures compile a text before evaluating it. The scopes must outlive the
 * expressions compiled against them, because chains hold their addresses.
 */
#include "tvx/core/expression/expression_evaluator.hpp"

#include "expression/evaluation_outcome.hpp"
#include "expression/test_scopes.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/gregorian/greg_year.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace tvx {
namespace {

using testing::at;

using testing::error_of;
using testing::Outcome;
using testing::value_of;

// Compares a raw result with an expected outcome. The asserts come first because std::get throws
// on the wrong alternative, and a failed one leaves only this helper, so the caller's loop goes on
// to its next case.
void expect_result(const EvaluationResult& result, const Outcome& expected, const std::string& text) {
  if (expected.value) {
    // The error message is read only when the assertion fails, which is just when the result holds
    // an error.
    ASSERT_FALSE(is_error(result)) << text << ": " << std::get<EvaluationError>(result).message;
    EXPECT_EQ(std::get<Value>(result), *expected.value) << text;
  } else {
    ASSERT_TRUE(is_error(result)) << text;
    EXPECT_EQ(std::get<EvaluationError>(result).message, expected.error) << text;
  }
}

IntrinsicResult text_of(std::string text) { return Value{Scalar<std::string>{std::move(text)}}; }

// The argument types are written out at the call, as in function<Value, Value>, and fix the
// signature of the std::function. The type_identity_t keeps the body out of template deduction, so
// a plain lambda can convert to it. Names and types need one entry for each argument, in the same
// order.
template <class... Arguments>
FunctionSymbol function(std::string_view name, std::vector<std::string_view> names,
                        std::vector<std::string_view> types, std::string_view result,
                        std::type_identity_t<std::function<IntrinsicResult(const Arguments&...)>> body) {
  return FunctionSymbol{name, FunctionCallable{std::move(body)}, std::move(names), std::move(types), result};
}

// A storepoint type of our own whose method shows which object is "self"
// and which argument it got.
Scope make_own_types() {
  // The struct and its member scope carry the same name, which is also the type name that the
  // global symbols "sp", "sp2" and "nosp" refer to. A change to one must be made to the others.
  StructSymbol storepoint("__storepoint_type");
  storepoint.members->name = "__storepoint_type";
  insert_symbol(*storepoint.members, StorepointSymbol{"Storepoint Name", StorepointDataTag::Name, "string"});
  insert_symbol(*storepoint.members, StorepointSymbol{"Data Date", StorepointDataTag::DataDate, "date"});
  insert_symbol(*storepoint.members,
                MethodSymbol{"Named",
                             MethodCallable{std::in_place_index<1>,
                                            [](const Value& self, const Value& suffix) -> IntrinsicResult {
                                              // A null reference still holds the right
                                              // alternative, so the pointer inside needs its own
                                              // check. The expression "with (nosp) Named(\"\")"
                                              // ends here with "no storepoint".
                                              const auto* object = std::get_if<TvxObject<Storepoint>>(&self);
                                              if (!object || !object->object) {
                                                return EvaluateIntrinsicError{"no storepoint"};
                                              }
                                              // The suffix is read without a check because the
                                              // declared parameter type is "string". With
                                              // "Current" as self and "!" as suffix this gives
                                              // "Current!".
                                              return text_of(object->object->getName() +
                                                             std::get<Scalar<std::string>>(suffix).value);
                                            }},
                             {"suffix"},
                             {"string"},
                             "string"});
  Scope scope;
  insert_symbol(scope, std::move(storepoint));
  return scope;
}

// Declares the names and their types only; the fixture binds the values. The name "unbound" gets
// no value there, so it compiles and then fails in evaluation.
Scope make_own_globals() {
  Scope scope;
  for (const auto& [name, type] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"i", "integer"},
           {"s", "string"},
           {"d", "date"},
           {"dq", "date?"},
           {"sp", "__storepoint_type"},
           {"sp2", "__storepoint_type"},
           {"nosp", "__storepoint_type"},
           {"unbound", "integer"}}) {
    insert_symbol(scope, TypedSymbol{name, type});
  }
  // Joins the arguments in parameter order, so swapped arguments would show in the text: 14 and
  // "ab" give "14ab".
  insert_symbol(scope, function<Value, Value>("pair", {"a", "b"}, {"integer", "string"}, "string",
                                              [](const Value& a, const Value& b) -> IntrinsicResult {
                                                return text_of(fmt::format("{}{}", std::get<Scalar<int>>(a).value,
                                                                           std::get<Scalar<std::string>>(b).value));
                                              }));
  insert_symbol(scope, function<Value>("twice", {"x"}, {"integer"}, "integer", [](const Value& x) -> IntrinsicResult {
                  return Value{Scalar<int>{2 * std::get<Scalar<int>>(x).value}};
                }));
  // This and "failtext" return different messages, so that an expression calling both shows which
  // one was evaluated first. Their result types differ so that they fit the two parameters of
  // "pair".
  insert_symbol(scope, function<>("fail", {}, {}, "integer",
                                  []() -> IntrinsicResult { return EvaluateIntrinsicError{"boom"}; }));
  insert_symbol(scope, function<>("failtext", {}, {}, "string",
                                  []() -> IntrinsicResult { return EvaluateIntrinsicError{"late"}; }));
  // The two throwing bodies cover different paths: a date exception is reported as a fixed text,
  // while the runtime error of "broken" is reported with its own message.
  insert_symbol(scope, function<>("far", {}, {}, "date", []() -> IntrinsicResult {
                  throw boost::gregorian::bad_year();
                }));
  insert_symbol(scope, function<>("broken", {}, {}, "date", []() -> IntrinsicResult {
                  throw std::runtime_error("broken body");
                }));
  // Answers with the plain date although it is typed optional.
  insert_symbol(scope, function<Value, Value>("later", {"a", "b"}, {"date?", "date"}, "date?",
                                              [](const Value&, const Value& b) -> IntrinsicResult { return b; }));
  // The two overloads differ only in parameter type and ignore the argument's value, so the answer
  // 1 or 2 tells which one was chosen.
  insert_symbol(scope, FunctionOverloadSet{"pick",
                                           {function<Value>("pick", {"n"}, {"integer"}, "integer",
                                                            [](const Value&) -> IntrinsicResult {
                                                              return Value{Scalar<int>{1}};
                                                            }),
                                            function<Value>("pick", {"t"}, {"string"}, "integer",
                                                            [](const Value&) -> IntrinsicResult {
                                                              return Value{Scalar<int>{2}};
                                                            })}});
  // A fixed date instead of the clock keeps the expected value in the table constant.
  insert_symbol(scope, ComputedValueSymbol{"Today", [] { return IntrinsicResult{Value{Scalar<DateTime>{at(2024, 5, 6)}}}; },
                                           "date"});
  return scope;
}

class ExpressionEvaluatorTest : public ::testing::Test {
protected:
  // The order of the binds matters: ValuesChangedUnderTheSameNames overwrites the values at
  // positions 0 and 1 and expects "i" and "s" there. New names belong after them.
  ExpressionEvaluatorTest() : current("Current", BaseUnit::Days, nullptr), other("Other", BaseUnit::Days, nullptr) {
    current.setDataDate(at(2024, 3, 4));
    bound.bind("i", Scalar<int>{7});
    bound.bind("s", Scalar<std::string>{"ab"});
    bound.bind("d", Scalar<DateTime>{at(2024, 3, 1)});
    // An empty optional is a bound value, unlike a missing binding: "dq + 1" reports an empty
    // value, while "unbound" reports that no value is bound.
    bound.bind("dq", Scalar<std::optional<DateTime>>{});
    bound.bind("sp", TvxObject<Storepoint>{&current});
    bound.bind("sp2", TvxObject<Storepoint>{&other});
    // The name is bound, but to a null reference, so failures appear when a member is used and not
    // when the name is looked up.
    bound.bind("nosp", TvxObject<Storepoint>{});
  }

  // Evaluates the text in several ways that must agree and returns the resolved result for the
  // caller to compare with its table. A case added to a table is thereby checked on each of these
  // paths.
  EvaluationResult evaluate(const std::string& text) {
    // Static, so the scopes are built once and stay alive while expressions point to them.
    static const Scope globals = make_own_globals();
    static const Scope types = make_own_types();
    const ExpressionResult compiled = compile_expression(text, "", ScopeChain{&globals, &types});
    // Index 2 is the compiled expression; the other alternatives are errors. The failure is
    // recorded here, and an error result lets the calling loop continue.
    if (compiled.index() != 2) {
      ADD_FAILURE() << text << " does not compile";
      return error_result("");
    }
    // Names resolved at compile time and names looked up give the same.
    const Expression& expression = std::get<Expression>(compiled);
    EvaluationResult lookedUp = evaluate_tree(expression.root().get(), expression.scopes(), bound);
    EvaluationResult resolved =
        evaluate_tree(expression.root().get(), expression.scopes(), bound, resolved_symbols(expression.root()));
    // Without a symbol table the run above would have no resolved names to work with, and the
    // comparison would prove little.
    EXPECT_NE(resolved_symbols(expression.root()), nullptr);
    EXPECT_EQ(lookedUp, resolved) << text;
    // So do names bound to slots once for many evaluations, the first
    // evaluation and the next, and after the prepared tree moved.
    OpenedPrelude prelude(expression.root().get(), expression.scopes(), resolved_symbols(expression.root()));
    EXPECT_EQ(prelude.evaluate(bound), lookedUp) << text << " bound";
    // The second run on the same prelude would show state left behind by the first.
    EXPECT_EQ(prelude.evaluate(bound), lookedUp) << text << " bound again";
    OpenedPrelude moved(std::move(prelude));
    EXPECT_EQ(moved.evaluate(bound), lookedUp) << text << " moved";
    // Both sides were compared above, so either result could be returned when the checks pass.
    return resolved;
  }

  // The bound scope keeps pointers to both storepoints. Declared after them, it is destroyed
  // before them.
  Storepoint current;
  Storepoint other;
  ValueScope bound;
};

// The numbers follow from the fixture's i = 7 and s = "ab". For example "i * 2 + 1" is 14 + 1 =
// 15, and "twice(i) > 10 && i < 8" compares 14 with 10 and 7 with 8, so it is true.
TEST_F(ExpressionEvaluatorTest, NodesAndSymbols) {
  const std::pair<std::string, Outcome> cases[] = {
      {"true", value_of(Scalar<bool>{true})},
      {"1.5", value_of(Scalar<double>{1.5})},
      {"\"x\"", value_of(Scalar<std::string>{"x"})},
      {"3w", value_of(Scalar<BaseSpan>{BaseSpan{3, BaseUnit::Weeks}})},
      {"i * 2 + 1", value_of(Scalar<int>{15})},
      {"-i", value_of(Scalar<int>{-7})},
      {"+i", value_of(Scalar<int>{7})},
      {"s + \"c\"", value_of(Scalar<std::string>{"abc"})},
      {"d + 2", value_of(Scalar<DateTime>{at(2024, 3, 3)})},
      {"Today", value_of(Scalar<DateTime>{at(2024, 5, 6)})},
      {"twice(i) > 10 && i < 8", value_of(Scalar<bool>{true})},
      // The first written argument binds the first parameter.
      {"pair(twice(i), s)", value_of(Scalar<std::string>{"14ab"})},
      {"pick(1)", value_of(Scalar<int>{1})},
      {"pick(\"t\")", value_of(Scalar<int>{2})},
      // A body answering a plain value for an optional type gives the optional.
      {"later(dq, d)", value_of(Scalar<std::optional<DateTime>>{at(2024, 3, 1)})},
      {"sp.[Storepoint Name]", value_of(Scalar<std::string>{"Current"})},
      {"with (sp) [Data Date]", value_of(Scalar<DateTime>{at(2024, 3, 4)})},
      {"with (sp) Named(\"!\")", value_of(Scalar<std::string>{"Current!"})},
      // The inner object of a type shadows the outer one; outer names stay visible.
      {"with (sp) with (sp2) Named(s)", value_of(Scalar<std::string>{"Otherab"})},
      {"with (sp) sp2.[Storepoint Name] + [Storepoint Name]", value_of(Scalar<std::string>{"OtherCurrent"})},
  };
  // The text is passed on as the label, so a failure names its case.
  for (const auto& [text, expected] : cases) {
    expect_result(evaluate(text), expected, text);
  }
}

// An error in an operand or argument becomes the result of the whole expression. The messages are
// compared as full strings, including upper and lower case, so rewording one in the evaluator
// means changing it here as well.
TEST_F(ExpressionEvaluatorTest, ErrorsEndTheEvaluation) {
  const std::pair<std::string, Outcome> cases[] = {
      {"fail()", error_of("boom")},
      {"twice(fail())", error_of("boom")},
      // Arguments are evaluated last written first.
      {"pair(fail(), failtext())", error_of("late")},
      // Binary operators evaluate both sides, left first; no short-circuit.
      {"fail() > 1 || failtext() = \"\"", error_of("boom")},
      {"true || fail() > 1", error_of("boom")},
      {"i / (i - 7)", error_of("Division by zero")},
      // An operator over literals alone is computed once for many.
      {"i / (7 - 7)", error_of("Division by zero")},
      // A comparison the pair of spans refuses, behind one that holds.
      {"i > 1 && 1m > 30d", error_of("Cannot use '>' on differing types")},
      {"i > 1 && (i = 7) = (1m < 30d)", error_of("Cannot use '<' on differing types")},
      {"dq + 1", error_of("Value is empty")},
      {"unbound", error_of("Internal Error: no value bound for 'unbound'")},
      {"pick", error_of("Internal error: Cannot evaluate a function overload set")},
      {"nosp.[Storepoint Name]",
       error_of("Internal Error: 'self' is not a TvxObject<Storepoint> for type '__storepoint_type'")},
      {"with (nosp) Named(\"\")", error_of("no storepoint")},
      // Exceptions of a body become error texts at the entry.
      {"far()", error_of("Date out of range")},
      {"broken()", error_of("broken body")},
  };
  for (const auto& [text, expected] : cases) {
    expect_result(evaluate(text), expected, text);
  }
}

// Calls the evaluator directly with hand-made chains, to reach states such as a member with no
// object opened around it, a null tree or a name that resolves nowhere.
TEST_F(ExpressionEvaluatorTest, SymbolsWithoutTheirBindings) {
  static const Scope types = make_own_types();
  const ScopeChain scopes{&types};
  // This chain has the fixture's values but no scope for an opened object, so a lookup of 'self'
  // finds nothing.
  const ValueScopeChain empty{&bound};
  // The reference points into the static scope and stays valid through the test.
  const Scope& members = *std::get<StructSymbol>(types.symbols.at("__storepoint_type")).members;
  expect_result(evaluate_symbol(scopes, empty, members.symbols.at("Data Date")),
                error_of("Internal Error: no 'self' of type '__storepoint_type'"), "member without self");
  // With no scopes in the chain the type of 'self' cannot be found, so the error speaks of type
  // information and not of a missing value.
  expect_result(evaluate_symbol(ScopeChain{}, empty, members.symbols.at("Named")),
                error_of("Internal Error: no 'self' type information for Named"), "method outside its type");
  expect_result(evaluate_symbol(scopes, empty, types.symbols.at("__storepoint_type")),
                error_of("Internal Error: Cannot evaluate a struct"), "struct");
  expect_result(evaluate_tree(nullptr, scopes, bound), error_of("Expression cannot be empty"), "no tree");
  // A tree checked against other scopes names what this chain lacks.
  const Expression expression = std::get<Expression>(compile_expression("1 + 1"));
  // The node is built by hand because compiling an unknown name would give an error instead of a
  // tree.
  AstNode name{Identifier{"nowhere", "nowhere"}};
  expect_result(evaluate_tree(&name, expression.scopes(), bound), error_of("Could not resolve symbol 'nowhere'"),
                "unresolved");
}

// A prepared tree whose names were resolved in a chain that lacks some, or
// evaluated with values that lack some, gives what looking them up by name
// gives: names that resolve nowhere, values bound nowhere, and a bound
// scope that changes between evaluations.
TEST_F(ExpressionEvaluatorTest, BoundSlotsGiveWhatLookUpsByNameGive) {
  // The expression uses an object, two global values, a function and a member, so a single tree
  // covers several kinds of slot.
  static const Scope globals = make_own_globals();
  static const Scope types = make_own_types();
  const ScopeChain full{&globals, &types};
  const ScopeChain typesOnly{&types};
  const Expression expression =
      std::get<Expression>(compile_expression("with (sp) i + twice(i) > 1 && [Storepoint Name] = s", "", full));
  const AstNode* root = expression.root().get();

  // Resolved in a chain without the globals: "i", "twice" and "s" do not
  // resolve, and the object "sp" opened first does not either.
  const ResolvedSymbols partial(*root, typesOnly);
  // The prelude gets the address of the partial table, which is declared first and so outlives it.
  // Opening "sp" comes before the body, hence the error names 'sp' although "i" is missing too.
  OpenedPrelude unresolved(root, typesOnly, &partial);
  EXPECT_EQ(unresolved.evaluate(bound), evaluate_tree(root, typesOnly, bound));
  expect_result(unresolved.evaluate(bound), error_of("Could not resolve symbol 'sp'"), "unresolved");

  OpenedPrelude prelude(root, full, resolved_symbols(expression.root()));
  // With i = 7 the left side is 7 + 14 = 21 > 1, but "Current" differs from "ab", so the result is
  // false.
  expect_result(prelude.evaluate(bound), value_of(Scalar<bool>{false}), "bound");
  // This local hides the fixture's storepoint of the same name. It binds three names in an order
  // unlike the fixture's, so positions remembered from the previous evaluation do not fit. Now 1 +
  // 2 = 3 > 1 and the names match, which gives true.
  ValueScope other;
  other.bind("s", Scalar<std::string>{"Current"});
  other.bind("i", Scalar<int>{1});
  other.bind("sp", TvxObject<Storepoint>{&current});
  expect_result(prelude.evaluate(other), value_of(Scalar<bool>{true}), "another scope");
  // The same scope bound again in another order, then without a name.
  other.values.clear();
  // The same scope object now has its names at other positions, so its address alone cannot tell
  // that the slots still fit. With i = 0 the comparison 0 > 1 fails.
  other.bind("sp", TvxObject<Storepoint>{&current});
  other.bind("i", Scalar<int>{0});
  other.bind("s", Scalar<std::string>{"Current"});
  expect_result(prelude.evaluate(other), value_of(Scalar<bool>{false}), "rebound");
  // The order is now "sp", "i", "s", so this removes "i" and moves "s" into its position. A stale
  // slot would read the text as the integer.
  other.values.erase(other.values.begin() + 1);
  EXPECT_EQ(prelude.evaluate(other), evaluate_tree(root, full, other));
  expect_result(prelude.evaluate(other), error_of("Internal Error: no value bound for 'i'"), "unbound");
  // Removes "sp", leaving only "s". The object is opened before the body is evaluated, so the
  // error changes from 'i' to 'sp'.
  other.values.erase(other.values.begin());
  expect_result(prelude.evaluate(other), error_of("Internal Error: no value bound for 'sp'"), "no object");
}

// Covers the lookup rules of value scopes by themselves, without compiling anything.
TEST(ValueScope, FirstBindingWinsAndLookupsGoInnermostFirst) {
  ValueScope outer;
  EXPECT_TRUE(outer.bind("x", Scalar<int>{1}));
  // A name that is already bound is refused, and the return value reports it.
  EXPECT_FALSE(outer.bind("x", Scalar<int>{2}));
  // The scope's name is the type of the object it stands for; find_self uses it to choose the
  // scope whose "self" is wanted.
  ValueScope inner{"__activity_type", {}};
  inner.bind("x", Scalar<int>{3});
  inner.bind("self", Scalar<int>{4});
  const ValueScopeChain chain{&outer, &inner};
  // Both scopes bind "x". The last scope in the chain is the innermost, so 3 is found and not 1.
  EXPECT_EQ(*find_value(chain, "x"), Value{Scalar<int>{3}});
  EXPECT_EQ(find_value(chain, "y"), nullptr);
  EXPECT_EQ(*find_self(chain, "__activity_type"), Value{Scalar<int>{4}});
  // A "self" exists, but in the scope of another type, so the lookup gives null.
  EXPECT_EQ(find_self(chain, "__layout_type"), nullptr);
  // The data context takes only objects of the matching kind.
  ValueScope context;
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  context.bind("This Storepoint", TvxObject<Storepoint>{&storepoint});
  context.bind("This Project", Scalar<int>{1});
  const DataContext data = make_data_context(ValueScopeChain{&context});
  EXPECT_EQ(data.storepoint, &storepoint);
  // The name is bound, but to an integer, so the project stays null, just as the activity does
  // with no binding at all.
  EXPECT_EQ(data.project, nullptr);
  EXPECT_EQ(data.activity, nullptr);
}

// The entries bind the context objects of a project: an activity of the
// current storepoint, its counterpart in the baseline, the storepoint the
// current one was updated from.
class ContextEvaluationTest : public ::testing::Test {
protected:
  // The baseline is created before the update because the update records its UUID as parent. The
  // counterpart is a copy of the activity, which keeps the UUID that the tests use to find it in
  // the baseline. The second activity is not copied, so it has no counterpart.
  ContextEvaluationTest() : gantt(generate_uuid(), "Gantt"), network(generate_uuid(), "Network") {
    project.setTitle("Plant");
    baseline = project.createStorepoint("Baseline", false);
    current = project.createStorepoint("Update", false);
    current->setParentUuid(baseline->getUuid());
    current->setDataDate(at(2024, 3, 4));
    baseline->setDataDate(at(2024, 1, 8));
    activity = current->createActivity(Activity("A100", current));
    activity->setEarlyStart(at(2024, 3, 5, 8));
    Activity counterpart = *activity;
    counterpart.setStorepoint(baseline);
    baseline->createActivity(std::move(counterpart));
    lone = current->createActivity(Activity("A200", current));
    // The casts give both pointers one type, which the braced list needs.
    for (Layout* layout : {static_cast<Layout*>(&gantt), static_cast<Layout*>(&network)}) {
      layout->setStorepoint(current);
      layout->setBaseline(baseline);
    }
  }

  static ScopeChain chain(const Scope& context) {
    return ScopeChain{&testing::test_global_scope(), &testing::test_object_types(), &context};
  }

  // Compiles the text anew on each call. The layout may be null, which stands for an evaluation
  // outside any layout; the activity is required.
  EvaluationResult evaluate(const std::string& text, const Activity& of, const Layout* layout) {
    const auto compiled =
        compile_as<ActivityExpression>(text, activity_expression_prelude(), chain(testing::test_activity_context()));
    if (compiled.index() != 2) {
      ADD_FAILURE() << text << " does not compile";
      return error_result("");
    }
    return std::get<ActivityExpression>(compiled).evaluate(of, layout);
  }

  // The raw pointers below refer to objects created through the project. It is declared first, so
  // the layouts that were given those pointers are destroyed before it.
  Project project;
  Storepoint* baseline = nullptr;
  Storepoint* current = nullptr;
  Activity* activity = nullptr;
  Activity* lone = nullptr;
  GanttLayout gantt;
  NetworkLayout network;
};

// The expected values come from the fixture. The previous storepoint is reached through the parent
// UUID, so its data date is January 8, while the plain data date is March 4 and lies before the
// early start on March 5. The actual start was not set, so it is an empty optional.
TEST_F(ContextEvaluationTest, ActivityExpressionsSeeTheirContext) {
  const std::pair<std::string, Outcome> cases[] = {
      {"Id", value_of(Scalar<std::string>{"A100"})},
      {"[This Activity].Id", value_of(Scalar<std::string>{"A100"})},
      {"[Early Start]", value_of(Scalar<DateTime>{at(2024, 3, 5, 8)})},
      {"[Actual Start]", value_of(Scalar<std::optional<DateTime>>{})},
      {"[Actual Start] + 1d", error_of("Value is empty")},
      {"[Storepoint Name]", value_of(Scalar<std::string>{"Update"})},
      {"[Data Date] < [Early Start]", value_of(Scalar<bool>{true})},
      {"[Baseline Storepoint].[Storepoint Name]", value_of(Scalar<std::string>{"Baseline"})},
      {"[Previous Storepoint].[Data Date]", value_of(Scalar<DateTime>{at(2024, 1, 8)})},
      {"[Project Name]", value_of(Scalar<std::string>{"Plant"})},
      {"[Layout Name]", value_of(Scalar<std::string>{"Gantt"})},
      {"Baseline.Id", value_of(Scalar<std::string>{"A100"})},
  };
  for (const auto& [text, expected] : cases) {
    expect_result(evaluate(text, *activity, &gantt), expected, text);
  }
  // In a network layout the counterpart is matched by UUID too.
  expect_result(evaluate("Baseline.Id", *activity, &network), value_of(Scalar<std::string>{"A100"}), "network");
}

// Separates two outcomes: naming an absent object succeeds with a null reference, while reading a
// member of it is an error.
TEST_F(ContextEvaluationTest, MissingObjectsAreNullReferences) {
  // No counterpart: the object is a null reference, its members fail.
  expect_result(evaluate("Baseline", *lone, &gantt), value_of(TvxObject<const Activity>{}), "Baseline");
  expect_result(evaluate("Baseline.Id", *lone, &gantt),
                error_of("Internal Error: 'self' is not a TvxObject<const Activity> for type '__activity_type'"),
                "Baseline.Id");
  // The baseline storepoint records no earlier one.
  Activity& first = *baseline->findActivity(activity->getUuid());
  // This activity is the counterpart inside the baseline, so its own storepoint is the one without
  // a parent.
  expect_result(evaluate("[Previous Storepoint]", first, &gantt), value_of(TvxObject<Storepoint>{}), "previous");
  // Without a layout there is no baseline and no layout name.
  expect_result(evaluate("[Baseline Storepoint]", *activity, nullptr), value_of(TvxObject<Storepoint>{}), "none");
  // Unlike the baseline, the layout name is a member read, so the missing layout gives an error
  // and not a null reference.
  expect_result(evaluate("[Layout Name]", *activity, nullptr),
                error_of("Internal Error: 'self' is not a TvxObject<Layout> for type '__layout_type'"), "no layout");
}

// Reuses one prelude while only the values change, so a result kept from an earlier step would
// show. Errors stand between values to check that evaluation recovers.
TEST_F(ExpressionEvaluatorTest, ValuesChangedUnderTheSameNames) {
  static const Scope globals = make_own_globals();
  static const Scope types = make_own_types();
  const ScopeChain full{&globals, &types};
  const Expression expression = std::get<Expression>(
      compile_expression("with (sp) (i / (i - 7) > 0) = (s < \"b\") && [Storepoint Name] != s", "", full));
  const AstNode* root = expression.root().get();
  OpenedPrelude prelude(root, full, resolved_symbols(expression.root()));
  // Each evaluation after the first vouches for the names; the values
  // move each node between an error and either boolean.
  const struct {
    // For 8 and "a", 8 / 1 > 0 and "a" < "b" are both true, hence equal, and the name differs from
    // "a": true. For 6 and "c", 6 / -1 > 0 and "c" < "b" are both false, which is equal again:
    // true. For 8 and "Current" the last comparison fails, so the result is false.
    int i;
    const char* s;
    Outcome expected;
  } steps[] = {
      {8, "a", value_of(Scalar<bool>{true})},      {7, "a", error_of("Division by zero")},
      {8, "c", value_of(Scalar<bool>{false})},     {6, "c", value_of(Scalar<bool>{true})},
      {8, "Current", value_of(Scalar<bool>{false})}, {7, "c", error_of("Division by zero")},
      {8, "a", value_of(Scalar<bool>{true})},
  };
  bool first = true;
  for (const auto& step : steps) {
    // Only the values are replaced. Names and positions must stay as they were, because
    // evaluateWithSameNames relies on the caller for that.
    bound.values[0].second = Scalar<int>{step.i};
    bound.values[1].second = Scalar<std::string>{step.s};
    // The first step needs the full evaluate, which matches the names to this scope before the
    // shorter call may be used.
    const EvaluationResult result = first ? prelude.evaluate(bound) : prelude.evaluateWithSameNames(bound);
    first = false;
    // A fresh lookup by name is the reference, so a wrong slot shows even if the table were wrong
    // too.
    EXPECT_EQ(result, evaluate_tree(root, full, bound)) << step.i << step.s;
    expect_result(result, step.expected, std::to_string(step.i) + step.s);
  }
}

// Evaluates one expression for two activities in turn, and checks that a copy goes on working
// after the object it was copied from is gone.
TEST_F(ContextEvaluationTest, EvaluationsDoNotShareState) {
  const auto compiled = compile_as<ActivityExpression>("Id + [Storepoint Name]", activity_expression_prelude(),
                                                       chain(testing::test_activity_context()));
  ASSERT_EQ(compiled.index(), 2u);
  auto copy = std::make_optional(std::get<ActivityExpression>(compiled));
  const ActivityExpression kept = *copy;
  // Destroys the source of the copy before the first evaluation.
  copy.reset();
  const EvaluationResult first = kept.evaluate(*activity, &gantt);
  expect_result(kept.evaluate(*lone, &gantt), value_of(Scalar<std::string>{"A200Update"}), "other activity");
  // The evaluation for the other activity came between, so a leftover "A200" would make this
  // differ.
  EXPECT_EQ(kept.evaluate(*activity, &gantt), first);
  expect_result(first, value_of(Scalar<std::string>{"A100Update"}), "first");
}

// A layout expression has no activity, so the data date and previous storepoint come from the
// storepoint set on the layout, here the update.
TEST_F(ContextEvaluationTest, LayoutExpressionsSeeTheLayoutsStorepoint) {
  const std::pair<std::string, Outcome> cases[] = {
      {"[Data Date]", value_of(Scalar<DateTime>{at(2024, 3, 4)})},
      {"[Project Name] + [Layout Name]", value_of(Scalar<std::string>{"PlantGantt"})},
      {"[Previous Storepoint].[Storepoint Name]", value_of(Scalar<std::string>{"Baseline"})},
  };
  for (const auto& [text, expected] : cases) {
    const auto compiled =
        compile_as<LayoutExpression>(text, layout_expression_prelude(), chain(testing::test_layout_context()));
    // This assert stands in the test body, so a text that does not compile ends the test and the
    // remaining cases do not run.
    ASSERT_EQ(compiled.index(), 2u) << text;
    expect_result(std::get<LayoutExpression>(compiled).evaluate(gantt), expected, text);
  }
}

} // namespace
} // namespace tvx

/*
 * Checks the types, errors and tree changes that semantic analysis produces for expressions given
 * as text. The helper analysed parses a text, runs the analysis on a copy of the scope chain and
 * renders the outcome as one string, and expect_cases compares that string with a table of
 * expectations. Analysis rewrites the tree in place by wrapping operands in ImplicitCast and
 * AssertNonNull nodes, so the string lists these after the type. The later tests call the analysis
 * directly to look at recorded overloads, repeated runs and the tree left by a failure.
 */
#include "tvx/core/expression/semantic_analysis.hpp"

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/expression_parser.hpp"
#include "tvx/core/expression/layout_expression.hpp"
#include "tvx/core/expression/node_type_name.hpp"

#include "expression/ast_text.hpp"
#include "expression/test_scopes.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::ast_text;

// The nodes the analysis inserted, with the type each carries, depth first.
void collect_inserted(const AstNode& node, std::string& out) {
  // A node is written before its children, so a cast around an assertion appears first. For sp +
  // iq the output names the ImplicitCast and then the AssertNonNull inside it.
  if (const auto* cast = std::get_if<ImplicitCast>(&node)) {
    out += fmt::format(" ImplicitCast {}: {}", cast->type, ast_text(*cast->operand));
  } else if (const auto* assertion = std::get_if<AssertNonNull>(&node)) {
    out += fmt::format(" AssertNonNull {}: {}", assertion->type, ast_text(*assertion->operand));
  }
  // Descends below inserted nodes too, since an inserted node may wrap another one.
  for_each_child(node, [&](const std::unique_ptr<AstNode>& child) { collect_inserted(*child, out); });
}

// "type" (then "|" and the inserted nodes, if any) or "error: " and the
// message.
std::string analysed(ScopeChain chain, std::string_view text) {
  // A parse failure is returned as text, so a misspelt case shows up as a mismatch and not as an
  // exception.
  ExpressionParseResult parsed = parse_expression(text);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    return "parse error: " + *error;
  }
  // The analysis changes this tree in place, so the same root is inspected again afterwards for
  // its type and the inserted nodes.
  AstNode& root = *std::get<0>(parsed);
  const std::size_t depth = chain.size();
  const SemanticResult result = analyse_expression(root, chain);
  // Stands before the error return on purpose: the chain must have its old length after a failed
  // analysis as well as after a successful one.
  EXPECT_EQ(chain.size(), depth) << "the chain is left as it was given: " << text;
  if (const auto* error = std::get_if<SemanticError>(&result)) {
    return "error: " + error->message;
  }
  const std::string_view type = std::get<std::string_view>(result);
  // The returned type must agree with the type recorded in the tree, because later users of the
  // tree see only the latter.
  EXPECT_EQ(type, node_type_name(root)) << text;
  std::string inserted;
  collect_inserted(root, inserted);
  // Gives for example "bool | ImplicitCast span: 3", or just "bool" when nothing was inserted.
  return std::string(type) + (inserted.empty() ? "" : " |" + inserted);
}

struct AnalysisCase {
  std::string_view text;
  // Must match the output of analysed character for character, including the order of the inserted
  // nodes.
  std::string expected;
};

// The base chain for tests without a context object: global names and object types. It holds
// addresses, so the scopes have to outlive it.
ScopeChain global_chain() { return {&testing::test_global_scope(), &testing::test_object_types()}; }

// The prelude is put in front of each text before parsing. Because analysed takes the chain by
// value, no case can see scopes left over from another.
void expect_cases(const ScopeChain& chain, const std::vector<AnalysisCase>& cases, std::string_view prelude = {}) {
  for (const AnalysisCase& c : cases) {
    const std::string text = std::string(prelude) + std::string(c.text);
    // Prints the case without the prelude, which would otherwise bury the part that differs.
    EXPECT_EQ(analysed(chain, text), c.expected) << "text: " << c.text;
  }
}

// Brackets are only a way of writing a name: [Today] and Today resolve alike, and the error for an
// unknown name leaves them out. Lookup is case sensitive, so "today" fails.
TEST(SemanticAnalysis, LiteralsAndNames) {
  expect_cases(global_chain(), {
                                   {"true", "bool"},
                                   {"1", "integer"},
                                   {"1.5", "number"},
                                   {"\"x\"", "string"},
                                   {"3w", "span"},
                                   {"i", "integer"},
                                   {"[iq]", "integer?"},
                                   {"[Today]", "date"},
                                   {"Today", "date"},
                                   {"today", "error: Could not resolve symbol 'today'"},
                                   {"[no such name]", "error: Could not resolve symbol 'no such name'"},
                                   {"f", "function"},
                                   {"max", "function"},
                                   {"__activity_type", "__activity_type"},
                               });
}

TEST(SemanticAnalysis, LogicalOperators) {
  // Both sides must be exactly bool, and no null assertion is inserted to rescue an optional. The
  // word forms share the messages of the symbols, so "b and bq" is reported with '&&'.
  expect_cases(global_chain(),
               {
                   {"b || b", "bool"},
                   {"b or true", "bool"},
                   {"b && b", "bool"},
                   {"b and (1 = 1)", "bool"},
                   // The evaluator refuses optional truth values.
                   {"bq || bq", "error: Cannot use '||' with 'bool?' and 'bool?' (both sides must be boolean)"},
                   {"b and bq", "error: Cannot use '&&' with 'bool' and 'bool?' (both sides must be boolean)"},
                   {"i && b", "error: Cannot use '&&' with 'integer' and 'bool' (both sides must be boolean)"},
                   {"sp || 1", "error: Cannot use '||' with 'span' and 'integer' (both sides must be boolean)"},
               });
}

// Comparisons accept an optional beside a plain value of the same type without asserting it, since
// an empty side still has a defined result.
TEST(SemanticAnalysis, ComparisonOperators) {
  // Casts appear where the evaluator would refuse the pair. It compares an integer with a plain
  // span itself, so "sp > 3" needs no cast, but it refuses an integer beside an optional span, so
  // "spq = 3" wraps the 3. The cast keeps the optionality of the integer side: iq becomes span?,
  // while 3 becomes span.
  expect_cases(global_chain(),
               {
                   {"i = i", "bool"},
                   {"iq = i", "bool"},
                   {"s != sq", "bool"},
                   {"u = u", "bool"},
                   {"c <= cq", "bool"},
                   {"p > pq", "bool"},
                   {"b < b", "bool"},
                   {"d < dq", "bool"},
                   {"a = a", "bool"},
                   {"aq != a", "bool"},
                   {"pr = pr", "bool"},
                   {"i = n", "error: Cannot use '=' between types 'integer' and 'number'"},
                   {"d >= s", "error: Cannot use '>=' between types 'date' and 'string'"},
                   {"iq < nq", "error: Cannot use '<' between types 'integer?' and 'number?'"},
                   // Objects are compared by identity and not ordered; lists
                   // are not compared.
                   {"a > a", "error: Cannot use '>' between types '__activity_type' and '__activity_type'"},
                   {"ca <= ca", "error: Cannot use '<=' between types '__cost_account_type' and '__cost_account_type'"},
                   {"al = al", "error: Cannot use '=' between types '[__activity_type]' and '[__activity_type]'"},
                   {"f = f", "error: Cannot use '=' between types 'function' and 'function'"},
                   // An integer beside a span counts days: the operators
                   // compare it with a plain span themselves, and it is
                   // converted beside an optional one.
                   {"sp > 3", "bool"},
                   {"3 <= sp", "bool"},
                   {"i != sp", "bool"},
                   {"spq = 3", "bool | ImplicitCast span: 3"},
                   // An optional integer becomes an optional span or percent.
                   {"iq = sp", "bool | ImplicitCast span?: iq"},
                   {"sp = iq", "bool | ImplicitCast span?: iq"},
                   {"iq < spq", "bool | ImplicitCast span?: iq"},
                   // An integer beside a percent counts percent.
                   {"p > 50", "bool | ImplicitCast percent: 50"},
                   {"i = pq", "bool | ImplicitCast percent: i"},
                   {"pq >= iq", "bool | ImplicitCast percent?: iq"},
                   {"c = 5", "error: Cannot use '=' between types 'currency' and 'integer'"},
               });
}

TEST(SemanticAnalysis, MembershipOperators) {
  // The list stands to the left of contains and to the right of in, and swapping the sides is an
  // error. Either side may be optional without an assertion, but the element type must match that
  // of the list.
  expect_cases(global_chain(),
               {
                   {"al contains a", "bool"},
                   {"al contains aq", "bool"},
                   {"alq contains a", "bool"},
                   {"a in al", "bool"},
                   {"aq in alq", "bool"},
                   {"a contains al", "error: Cannot use 'contains' between types '__activity_type' and '[__activity_type]'"},
                   {"al in a", "error: Cannot use 'in' between types '[__activity_type]' and '__activity_type'"},
                   {"al contains r", "error: Cannot use 'contains' between types '[__activity_type]' and '__resource_type'"},
                   {"al contains al", "error: Cannot use 'contains' between types '[__activity_type]' and '[__activity_type]'"},
                   {"i in al", "error: Cannot use 'in' between types 'integer' and '[__activity_type]'"},
               });
}

// Unlike comparisons, arithmetic needs real values. Optional operands are wrapped in AssertNonNull
// first, and the operator is then chosen by the plain types, so "iq + 1" has type integer and not
// integer?.
TEST(SemanticAnalysis, AdditionAndSubtraction) {
  // Operand order matters: "d + 7" moves a date by seven days, but "7 + d" is refused. For sp + iq
  // the assertion goes inside the cast, because the value must be known to exist before it becomes
  // a span. Plus casts the integer beside a span, whereas minus leaves it alone and still gives a
  // span.
  expect_cases(global_chain(),
               {
                   {"1 + 2", "integer"},
                   {"1 + 2.5", "error: Cannot use '+' between types 'integer' and 'number'"},
                   {"n + n", "number"},
                   {"s + \"x\"", "string"},
                   {"d + 7", "date"},
                   {"d + sp", "date"},
                   {"7 + d", "error: Cannot use '+' between types 'integer' and 'date'"},
                   {"sp + 2", "span | ImplicitCast span: 2"},
                   {"2 + sp", "span | ImplicitCast span: 2"},
                   {"iq + 1", "integer | AssertNonNull integer: iq"},
                   {"dq + spq", "date | AssertNonNull date: dq AssertNonNull span: spq"},
                   // Asserted first, then converted.
                   {"sp + iq", "span | ImplicitCast span: AssertNonNull(iq) AssertNonNull integer: iq"},
                   {"d + d", "error: Cannot use '+' between types 'date' and 'date'"},
                   {"b + b", "error: Cannot use '+' between types 'bool' and 'bool'"},
                   {"a + a", "error: Cannot use '+' between types '__activity_type' and '__activity_type'"},
                   // Amounts add to amounts, percentages to percentages.
                   {"c + c", "currency"},
                   {"cq + c", "currency | AssertNonNull currency: cq"},
                   {"c + 1", "error: Cannot use '+' between types 'currency' and 'integer'"},
                   {"c + p", "error: Cannot use '+' between types 'currency' and 'percent'"},
                   {"p + p", "percent"},
                   {"p + 1", "percent | ImplicitCast percent: 1"},
                   {"pq + iq", "percent | AssertNonNull percent: pq ImplicitCast percent: AssertNonNull(iq) AssertNonNull integer: iq"},
                   {"5 - 2", "integer"},
                   {"n - n", "number"},
                   {"d - 1", "date"},
                   {"d - sp", "date"},
                   // Spans and integers meet as spans of days.
                   {"sp - 2", "span"},
                   {"2 - sp", "span"},
                   {"spq - sp", "span | AssertNonNull span: spq"},
                   {"s - s", "error: Cannot use '-' between types 'string' and 'string'"},
                   {"d - d", "error: Cannot use '-' between types 'date' and 'date'"},
                   {"1 - d", "error: Cannot use '-' between types 'integer' and 'date'"},
                   {"c - c", "currency"},
                   {"c - n", "error: Cannot use '-' between types 'currency' and 'number'"},
                   {"p - 1", "percent | ImplicitCast percent: 1"},
               });
}

// Messages name the types after null assertion, so "dq * 2" complains about 'date' and not
// 'date?'. Scaling an amount works only with the amount on the left: "c * 2" is a currency, "2 *
// c" an error.
TEST(SemanticAnalysis, MultiplicationAndDivision) {
  // Division by a literal integer zero is caught here, before the operand types are checked: "s /
  // 0" reports the zero although a string cannot be divided at all. Names are resolved earlier
  // still, so "x / 0" reports x. Parentheses do not hide the zero, but 0.0 passes. In "2 * p" the
  // 2 is cast to a percent, which the evaluator turns into 0.02.
  expect_cases(global_chain(),
               {
                   {"2 * 3", "integer"},
                   {"n * 2.0", "number"},
                   {"nq * n", "number | AssertNonNull number: nq"},
                   {"sp * sp", "span"},
                   {"sp * 2", "span"},
                   {"2 * sp", "span | ImplicitCast span: 2"},
                   // Dates are not multiplied.
                   {"d * sp", "error: Cannot use '*' between types 'date' and 'span'"},
                   {"d * 2", "error: Cannot use '*' between types 'date' and 'integer'"},
                   {"dq * 2", "error: Cannot use '*' between types 'date' and 'integer'"},
                   // An amount scales by a count or a factor; a percentage
                   // by a percentage (an integer counting percent).
                   {"c * 2", "currency"},
                   {"c * 1.5", "currency"},
                   {"cq * nq", "currency | AssertNonNull currency: cq AssertNonNull number: nq"},
                   {"2 * c", "error: Cannot use '*' between types 'integer' and 'currency'"},
                   {"c * c", "error: Cannot use '*' between types 'currency' and 'currency'"},
                   {"c * p", "error: Cannot use '*' between types 'currency' and 'percent'"},
                   {"p * p", "percent"},
                   {"2 * p", "percent | ImplicitCast percent: 2"},
                   {"p * 1.5", "error: Cannot use '*' between types 'percent' and 'number'"},
                   {"s * 2", "error: Cannot use '*' between types 'string' and 'integer'"},
                   {"6 / 3", "integer"},
                   {"n / 2.0", "number"},
                   {"sp / sp", "span"},
                   {"sp / 2", "span | ImplicitCast span: 2"},
                   {"2 / sp", "span | ImplicitCast span: 2"},
                   {"n / 0", "error: Divide by zero"},
                   {"s / 0", "error: Divide by zero"},
                   {"x / 0", "error: Could not resolve symbol 'x'"},
                   {"n / 0.0", "number"},
                   {"i / (0)", "error: Divide by zero"},
                   {"c / 2", "currency"},
                   {"c / n", "currency"},
                   {"c / c", "error: Cannot use '/' between types 'currency' and 'currency'"},
                   {"p / 2", "error: Cannot use '/' between types 'percent' and 'integer'"},
                   {"2 / p", "error: Cannot use '/' between types 'integer' and 'percent'"},
               });
}

TEST(SemanticAnalysis, UnaryOperators) {
  // Unary operators insert no assertion, so the analysis is stricter than the evaluators.
  // evaluate_negate accepts an optional integer that holds a value, yet "-iq" is refused here, and
  // "+s" is refused although evaluate_positive returns any kind unchanged.
  expect_cases(global_chain(), {
                                   {"-i", "integer"},
                                   {"-n", "number"},
                                   {"-sp", "span"},
                                   {"+c", "currency"},
                                   {"+i", "integer"},
                                   {"-(1 + 2)", "integer"},
                                   {"-c", "currency"},
                                   {"-iq", "error: Cannot use unary '-' with type 'integer?'"},
                                   {"-p", "error: Cannot use unary '-' with type 'percent'"},
                                   {"+s", "error: Cannot use unary '+' with type 'string'"},
                                   {"+a", "error: Cannot use unary '+' with type '__activity_type'"},
                                   {"-x", "error: Could not resolve symbol 'x'"},
                               });
}

// Parameters must match by exact type: an argument is neither cast nor asserted. That is why ymd
// refuses iq for an integer, and why max accepts (dq, d) but not (d, dq).
TEST(SemanticAnalysis, Calls) {
  // A function with one signature reports what is wrong, the count first and then the parameter.
  // One with several overloads reports only that none matches. In the max(dq, d) + 1 row the call
  // prints as Call(max, d, dq), showing the reversed storage of arguments.
  expect_cases(global_chain(),
               {
                   {"f(1, \"x\")", "number"},
                   // Arguments are stored last first: position 0 is still
                   // the first argument of the text.
                   {"f(\"x\", 1)", "error: function 'f' expects type 'integer' for parameter 0, 'string' given"},
                   {"f(1, 2)", "error: function 'f' expects type 'string' for parameter 1, 'integer' given"},
                   {"f(1)", "error: function 'f' expects 2 arguments (a, b), 1 given"},
                   {"f(1, \"x\", 2)", "error: function 'f' expects 2 arguments (a, b), 3 given"},
                   {"now()", "date"},
                   {"now(1)", "error: function 'now' expects 0 arguments (), 1 given"},
                   {"ymd(2024, 1, 1)", "date"},
                   {"ymd(2024, 1, iq)", "error: function 'ymd' expects type 'integer' for parameter 2, 'integer?' given"},
                   {"ymd(2024, 1.0, 1)", "error: function 'ymd' expects type 'integer' for parameter 1, 'number' given"},
                   {"pick(1, \"x\")", "string"},
                   {"pick(\"x\", 1)", "integer"},
                   {"pick(1, 1)", "error: No overload of 'pick' matches argument types"},
                   {"pick(1)", "error: No overload of 'pick' matches argument types"},
                   {"max(d, dq)", "error: No overload of 'max' matches argument types"},
                   {"max(dq, d)", "date?"},
                   {"max(1, 2) + 1", "integer"},
                   {"max(dq, d) + 1", "date | AssertNonNull date: Call(max, d, dq)"},
                   {"g(1)", "error: Could not resolve symbol 'g'"},
                   // Arguments are analysed first, the last of the text first.
                   {"g(x)", "error: Could not resolve symbol 'x'"},
                   {"f(x, y)", "error: Could not resolve symbol 'y'"},
                   {"f(1, \"a\" - \"b\")", "error: Cannot use '-' between types 'string' and 'string'"},
                   // Only functions and methods are called.
                   {"i(1)", "error: 'i' is not a function"},
                   {"Today()", "error: 'Today' is not a function"},
                   {"__activity_type(1)", "error: '__activity_type' is not a function"},
               });
}

// The analysis stores in the Call node which overload it picked, as an index from 0. Pick takes
// (integer, string) at 0 and (string, integer) at 1. A function without overloads records 0.
TEST(SemanticAnalysis, CallsRecordTheChosenOverload) {
  const struct {
    std::string_view text;
    std::uint32_t overload;
  } cases[] = {{"pick(1, \"x\")", 0}, {"pick(\"x\", 1)", 1}, {"max(1.0, 2.0)", 1}, {"max(dq, d)", 3}, {"f(1, \"x\")", 0}};
  for (const auto& c : cases) {
    ExpressionParseResult parsed = parse_expression(c.text);
    AstNode& root = *std::get<0>(parsed);
    // Built for each case because the analysis takes the chain by reference and may alter it while
    // it runs.
    ScopeChain chain = global_chain();
    // Index 0 is the type and index 1 the error. The check is fatal because the overload means
    // nothing after a failed analysis.
    ASSERT_EQ(analyse_expression(root, chain).index(), 0u) << c.text;
    EXPECT_EQ(std::get<Call>(root).overload, c.overload) << c.text;
  }
}

// A dot and a with scope resolve names differently. After a dot only the members of the object
// count, so "a.Today" fails, while "with (a) Today" still reaches the global name.
TEST(SemanticAnalysis, MembersAndWithScopes) {
  // Members are not looked up through an optional: "aq.Id" is an error, not an inserted assertion.
  // With nested scopes the members of both objects are visible, so [Project Name] and Id resolve
  // in one body. Hiding goes by name alone: inside "with (a)" max is the integer member, and
  // calling it fails even though a global function max exists.
  expect_cases(global_chain(),
               {
                   {"a.Id", "string"},
                   {"a.[Early Start]", "date"},
                   {"a.[Actual Start] + 1", "date | AssertNonNull date: Dot(a, [Actual Start])"},
                   {"a.max", "integer"},
                   // A member sees the object's members only.
                   {"a.Today", "error: Could not resolve symbol 'Today'"},
                   {"a.Nope", "error: Could not resolve symbol 'Nope'"},
                   {"d.Id", "error: Cannot access members of type date; the type has no members"},
                   {"n.Id", "error: Cannot access members of type number; the type has no members"},
                   {"aq.Id", "error: Cannot access members of type __activity_type?; the type has no members"},
                   {"al.Id", "error: Cannot access members of type [__activity_type]; the type has no members"},
                   {"f.Id", "error: Cannot access members of type function; the type has no members"},
                   {"x.Id", "error: Could not resolve symbol 'x'"},
                   {"with (a) [Early Start] + 1", "date"},
                   {"with (a) Id + s", "string"},
                   {"with (a) Today", "date"},
                   // A member hides the outer name of the same spelling.
                   {"with (a) max", "integer"},
                   {"with (a) max(1, 2)", "error: 'max' is not a function"},
                   {"with (pr) with (a) [Project Name] + Id", "string"},
                   {"with (a) Nope", "error: Could not resolve symbol 'Nope'"},
                   {"with (d) 1", "error: Cannot access members of type date; the type has no members"},
                   {"with (x) 1", "error: Could not resolve symbol 'x'"},
               });
}

// Analyses the texts as an activity expression sees them, with the activity context as a third
// scope and the prelude in front.
TEST(SemanticAnalysis, ActivityContextPrelude) {
  const ScopeChain chain{&testing::test_global_scope(), &testing::test_object_types(),
                         &testing::test_activity_context()};
  // Inserted nodes are collected from the whole tree, prelude included, so a row that expects a
  // bare type also shows that the prelude needed no cast or assertion. The cast in "[Total Float]
  // < 5" is the one an optional span calls for; a plain span would be compared without it.
  // Activity takes a string or a uuid, so an integer matches no overload, whereas Resource has one
  // signature and names the offending parameter.
  expect_cases(
      chain,
      {
          {"[Early Start] + 7", "date"},
          {"Id", "string"},
          {"[Storepoint Name]", "string"},
          {"[Project Name] + [Layout Name]", "string"},
          {"[Early Start] > [Data Date]", "bool"},
          {"Baseline.[Early Start]", "date"},
          {"[Baseline Storepoint].[Data Date]", "date"},
          {"[Previous Storepoint].[Storepoint Name]", "string"},
          {"[Total Float] < 5", "bool | ImplicitCast span: 5"},
          {"[Actual Start] + 1", "date | AssertNonNull date: [Actual Start]"},
          {"Today", "date"},
          {"[This Activity].Today", "error: Could not resolve symbol 'Today'"},
          {"Activity(\"A1\")", "__activity_type"},
          {"Activity(u)", "__activity_type"},
          {"Activity(\"A1\").[Early Start]", "date"},
          {"Activity(\"A1\").[Deep Predecessors] contains [This Activity]", "bool"},
          // Arguments of a method called by name see the whole chain.
          {"Activity(Id).[Early Start]", "date"},
          {"Activity([Baseline].Id)", "__activity_type"},
          {"Activity(1)", "error: No overload of 'Activity' matches argument types"},
          {"Resource(\"R\")", "__resource_type"},
          {"Resource()", "error: function 'Resource' expects 1 arguments, 0 given"},
          {"Resource(1)", "error: function 'Resource' expects type 'string' for parameter 0, 'integer' given"},
          {"[Physical Percent Complete] > 50", "bool | ImplicitCast percent: 50"},
          {"[Budgeted Cost] * 2", "currency"},
          {"[Resource Name]", "error: Could not resolve symbol 'Resource Name'"},
      },
      activity_expression_prelude());
}

TEST(SemanticAnalysis, LayoutContextPrelude) {
  const ScopeChain chain{&testing::test_global_scope(), &testing::test_object_types(),
                         &testing::test_layout_context()};
  // A layout has no current activity, so Id and [This Activity] must not resolve. Looking up an
  // activity by its id still works, and its members are then reached with a dot.
  expect_cases(chain,
               {
                   {"[Data Date] + 4w", "date"},
                   {"[Layout Name]", "string"},
                   {"Activity(\"A1\").Id", "string"},
                   {"Id", "error: Could not resolve symbol 'Id'"},
                   {"[This Activity]", "error: Could not resolve symbol 'This Activity'"},
               },
               layout_expression_prelude());
}

// A second run over the same tree is refused only if the first one inserted something. "sp + 2"
// then contains a cast, which the analysis does not accept as input, while "i + 1" was left
// unchanged and passes again.
TEST(SemanticAnalysis, ATreeIsAnalysedOnce) {
  const struct {
    std::string_view text;
    // Empty when the second run is expected to succeed.
    std::string second;
  } cases[] = {
      {"sp + 2", "Internal Error: Found ImplicitCast during semantic analysis"},
      {"iq + 1", "Internal Error: Found AssertNonNull during semantic analysis"},
      {"i + 1", ""},
  };
  for (const auto& c : cases) {
    ExpressionParseResult parsed = parse_expression(c.text);
    AstNode& root = *std::get<0>(parsed);
    ScopeChain chain = global_chain();
    ASSERT_EQ(analyse_expression(root, chain).index(), 0u) << c.text;
    // Runs on the tree already changed by the first call, with the same chain.
    const SemanticResult again = analyse_expression(root, chain);
    if (c.second.empty()) {
      EXPECT_EQ(again.index(), 0u) << c.text;
    } else {
      ASSERT_EQ(again.index(), 1u) << c.text;
      EXPECT_EQ(std::get<SemanticError>(again).message, c.second) << c.text;
    }
  }
}

// Assertions are inserted before the operand types are checked and are not taken back when the
// check fails. After the error for cq + p the tree still holds the assertion around cq, so a
// failed tree differs from the parsed one and should not be taken for it.
TEST(SemanticAnalysis, AFailedOperatorKeepsItsNullAssertions) {
  ExpressionParseResult parsed = parse_expression("cq + p");
  AstNode& root = *std::get<0>(parsed);
  ScopeChain chain = global_chain();
  ASSERT_EQ(analyse_expression(root, chain).index(), 1u);
  EXPECT_EQ(ast_text(root), "Add(AssertNonNull(cq), p)");
}

// Deep nesting has to pass the recursive analysis without an error: first a sum of 120 additions,
// then 100 nested with scopes.
TEST(SemanticAnalysis, DeepTreesWithinTheParserBound) {
  std::string text;
  for (int i = 0; i < 120; ++i) {
    text += "1 + ";
  }
  text += "i";
  EXPECT_EQ(analysed(global_chain(), text), "integer");
  // The name d is looked up from inside 100 scopes of the same activity and still has to reach the
  // global date. The depth check in analysed also confirms that the chain returns to its starting
  // length.
  std::string nested = "d";
  for (int i = 0; i < 100; ++i) {
    nested = "with (a) " + nested;
  }
  EXPECT_EQ(analysed(global_chain(), nested), "date");
}

} // namespace
} // namespace tvx

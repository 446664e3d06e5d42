/*
 * Tests how a typed text becomes a compiled expression: the context's prelude is put in front, the
 * joined text is parsed, and the tree is checked against a chain of scopes. The result is a parse
 * error, a semantic error or an expression, in that order of variant positions, which the tests
 * use as 0, 1 and 2. Some tests go through the program's own contexts; others pass the prelude and
 * a test scope chain to compile_as, so that the names in reach are known.
 */
#include "tvx/core/expression/compiled_expression.hpp"

#include "expression/test_scopes.hpp"

#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/expression_context.hpp"
#include "tvx/core/expression/layout_expression.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

ScopeChain test_chain(const Scope& context) {
  // The chain keeps the address of the context, so the scope passed in must outlive it; a
  // temporary would leave a dangling pointer. The context stands last, as in the program's own
  // chains.
  return ScopeChain{&testing::test_global_scope(), &testing::test_object_types(), &context};
}

// The result index and the error text or the result type of a text compiled
// in the test's activity or layout context.
template <class Kind>
std::pair<std::size_t, std::string> outcome(const CompileResult<Kind>& result) {
  // The position is returned with the text so that an error message and a type name cannot be
  // mistaken for each other in a comparison.
  if (const auto* parse = std::get_if<ExpressionParseError>(&result)) {
    return {0, parse->text};
  }
  if (const auto* semantic = std::get_if<ExpressionSemanticError>(&result)) {
    return {1, semantic->text};
  }
  return {2, std::string(node_type_name(std::get<Kind>(result)))};
}

TEST(CompiledExpression, ContextsAndTheirPreludes) {
  // The preludes end in a blank because the typed text follows directly. Their length shifts the
  // columns of parse errors: this one has 22 characters.
  EXPECT_EQ(project_expression_context().prelude, "with ([This Project]) ");
  EXPECT_EQ(layout_expression_context().prelude, "with ([This Project]) with ([This Layout]) with ([This Storepoint]) ");
  EXPECT_EQ(activity_expression_context().prelude,
            "with ([This Activity]) with ([This Project]) with ([This Layout]) with ([This Storepoint]) ");
  // The 91 characters explain column 94 in the parse error test below: 91 plus column 3 of the
  // typed text.
  EXPECT_EQ(resource_expression_context().prelude.size(), 91u);
  // These counts have to be changed whenever a name is added to or taken from a context.
  EXPECT_EQ(activity_expression_context().scope->symbols.size(), 7u);
  EXPECT_EQ(resource_expression_context().scope->symbols.size(), 6u);
  EXPECT_EQ(std::get<TypedSymbol>(layout_expression_context().scope->symbols.at("Previous Storepoint")).type,
            "__storepoint_type");
  // Built once: the same scope on every call.
  EXPECT_EQ(&activity_expression_context(), &activity_expression_context());
  const ScopeChain chain = context_scope_chain(activity_expression_context());
  // An ASSERT, since the next line reads the element at index 2. The context's scope is put in the
  // chain by address, not as a copy.
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[2], activity_expression_context().scope.get());
}

TEST(CompiledExpression, EmptyTextsAndParseErrors) {
  // Emptiness has to be judged on the typed text: with a prelude in front, the parsed text is not
  // empty even when the user wrote nothing.
  EXPECT_EQ(std::get<0>(compile_expression("")).text, "Expression cannot be empty");
  EXPECT_EQ(std::get<0>(compile_project_expression("")).text, "Expression cannot be empty");
  EXPECT_EQ(std::get<0>(compile_layout_expression("")).text, "Expression cannot be empty");
  EXPECT_EQ(std::get<0>(compile_activity_expression("")).text, "Expression cannot be empty");
  EXPECT_EQ(std::get<0>(compile_resource_expression("")).text, "Expression cannot be empty");
  // Blanks are not empty: the parser refuses them.
  EXPECT_EQ(std::get<0>(compile_expression("  ")).text, "Error in expression at 1:3");
  // Columns count from the start of the parsed text, prelude included.
  EXPECT_EQ(std::get<0>(compile_expression("1 +")).text, "Error in expression at 1:3");
  // The plus sign is at column 3 of the typed text and 22 prelude characters precede it, which
  // gives 25.
  EXPECT_EQ(std::get<0>(compile_project_expression("1 +")).text, "Error in expression at 1:25");
  EXPECT_EQ(std::get<0>(compile_resource_expression("1 +")).text, "Error in expression at 1:94");
}

// What a window shows of a syntax error counts the column in the text the
// user typed, whatever prelude the context puts in front of it; other
// messages pass unchanged.
TEST(CompiledExpression, TypedTextCountsTheColumnInTheUsersText) {
  struct Case {
    const char* context;
    ExpressionParseError error;
    std::string typed;
  };
  // Takes whichever result type the context gives. If a text compiled after all, std::get would
  // throw and the test would fail here instead of comparing a wrong message.
  const auto parse_error = [](auto result) { return std::get<ExpressionParseError>(result); };
  const std::vector<Case> cases = {
      {"plain", parse_error(compile_expression("1 +")), "Error in expression at 1:3"},
      {"project", parse_error(compile_project_expression("1 +")), "Error in expression at 1:3"},
      {"resource", parse_error(compile_resource_expression("1 +")), "Error in expression at 1:3"},
      {"layout", parse_error(compile_layout_expression("[Data Date] +")), "Error in expression at 1:13"},
      {"activity", parse_error(compile_activity_expression("[Original Duration] > 5 &&")),
       "Error in expression at 1:25"},
      {"activity, second line", parse_error(compile_activity_expression("[Id] = \"A\"\n&&")),
       "Error in expression at 2:1"},
      {"activity, empty", parse_error(compile_activity_expression("")), "Expression cannot be empty"},
      {"activity, blanks", parse_error(compile_activity_expression("  ")), "Internal error: More than one AST root"},
  };
  for (const Case& c : cases) {
    // On failure the untouched message is printed too, which shows the column before the prelude
    // was taken off.
    EXPECT_EQ(c.error.typedText(), c.typed) << c.context << ": " << c.error.text;
  }
}

TEST(CompiledExpression, PlainExpressionsKnowBuiltInNamesOnly) {
  const ExpressionResult sum = compile_expression("1 + 2");
  ASSERT_EQ(sum.index(), 2u);
  const Expression& expression = std::get<Expression>(sum);
  EXPECT_EQ(expression.source(), "1 + 2");
  EXPECT_EQ(expression.fullText(), "1 + 2");
  EXPECT_EQ(node_type_name(expression), "integer");
  // A plain expression has a single scope in its chain, against three for a context. That is why
  // the member name below cannot be resolved, which is a semantic error (index 1) and not a parse
  // error.
  EXPECT_EQ(expression.scopes().size(), 1u);
  EXPECT_EQ(outcome(compile_expression("[Early Start]")),
            std::make_pair(std::size_t{1}, std::string("Could not resolve symbol 'Early Start'")));
}

TEST(CompiledExpression, ContextsOpenTheirObjects) {
  const Scope& activity = testing::test_activity_context();
  const Scope& layout = testing::test_layout_context();
  const std::string_view activityPrelude = activity_expression_prelude();
  const std::string_view layoutPrelude = layout_expression_prelude();
  struct Case {
    std::string text;
    std::pair<std::size_t, std::string> inActivity;
    std::pair<std::size_t, std::string> inLayout;
  };
  const std::pair<std::size_t, std::string> unresolvedEarlyStart{1, "Could not resolve symbol 'Early Start'"};
  // The bare [Early Start] resolves in the activity context because the prelude opens [This
  // Activity]; the layout prelude opens no activity, so the same text fails there. Storepoint,
  // project and layout members are within reach of both.
  const Case cases[] = {
      {"[Early Start]", {2, "date"}, unresolvedEarlyStart},
      {"[This Activity].[Early Start]", {2, "date"}, {1, "Could not resolve symbol 'This Activity'"}},
      {"Baseline", {2, "__activity_type"}, {1, "Could not resolve symbol 'Baseline'"}},
      {"[Baseline Storepoint]", {2, "__storepoint_type"}, {2, "__storepoint_type"}},
      {"[Data Date]", {2, "date"}, {2, "date"}},
      {"[Previous Storepoint].[Data Date] + 1d", {2, "date"}, {2, "date"}},
      {"[Project Name] + [Layout Name]", {2, "string"}, {2, "string"}},
  };
  for (const Case& c : cases) {
    // The two compilations share the global scope and object types and differ in prelude, context
    // and result kind, so a difference between the columns comes from the context.
    EXPECT_EQ(outcome(compile_as<ActivityExpression>(c.text, activityPrelude, test_chain(activity))), c.inActivity)
        << c.text;
    EXPECT_EQ(outcome(compile_as<LayoutExpression>(c.text, layoutPrelude, test_chain(layout))), c.inLayout) << c.text;
  }
}

TEST(CompiledExpression, EqualByTextsAndSharingOneTree) {
  const ScopeChain chain = test_chain(testing::test_activity_context());
  const auto a = compile_as<ActivityExpression>("[Early Start]", activity_expression_prelude(), chain);
  const auto b = compile_as<ActivityExpression>("[Early Start]", activity_expression_prelude(), chain);
  // Differs from the others by one trailing blank, which does not change the meaning but does
  // change the text. Equality follows the text, so this one compares unequal.
  const auto c = compile_as<ActivityExpression>("[Early Start] ", activity_expression_prelude(), chain);
  // Guards the std::get<2> calls below, which would throw on an error result.
  ASSERT_TRUE(a.index() == 2 && b.index() == 2 && c.index() == 2);
  EXPECT_EQ(std::get<2>(a), std::get<2>(b));
  EXPECT_NE(std::get<2>(a), std::get<2>(c));
  const ActivityExpression copy = std::get<2>(a);
  // Compares the root pointers, not the contents: copying an expression shares the tree instead of
  // cloning it.
  EXPECT_EQ(copy.root(), std::get<2>(a).root());
  // The same text in another context differs in its parsed text.
  const auto inLayout = compile_as<LayoutExpression>("[Data Date]", layout_expression_prelude(),
                                                     test_chain(testing::test_layout_context()));
  const auto inActivity = compile_as<ActivityExpression>("[Data Date]", activity_expression_prelude(), chain);
  // fullText includes the prelude and source is just what was typed, so only the first tells the
  // two contexts apart.
  EXPECT_NE(std::get<2>(inLayout).fullText(), std::get<2>(inActivity).fullText());
  EXPECT_EQ(std::get<2>(inLayout).source(), std::get<2>(inActivity).source());
}

} // namespace
} // namespace tvx

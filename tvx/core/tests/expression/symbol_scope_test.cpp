/*
 * Checks how symbols are stored in scopes, found through a chain of scopes, named by type and
 * copied. The small helpers build a scope from typed symbols and reduce a lookup to a type name,
 * so that most lookups can be compared as plain strings. The larger scopes come from test_scopes,
 * and the last test parses and analyses expressions to see when a node gets its type.
 */
#include "tvx/core/expression/symbol_scope.hpp"

#include "tvx/core/expression/expression_parser.hpp"
#include "tvx/core/expression/node_type_name.hpp"
#include "tvx/core/expression/semantic_analysis.hpp"
#include "tvx/core/expression/symbol_type_name.hpp"

#include "expression/test_scopes.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tvx {
namespace {

Scope scope_of(std::initializer_list<TypedSymbol> symbols) {
  Scope scope;
  for (const TypedSymbol& symbol : symbols) {
    insert_symbol(scope, symbol);
  }
  return scope;
}

// A failed lookup gives null, which is turned into "none" before the symbol is dereferenced. The
// limit is how many scopes may be searched, counted from the innermost.
std::string found_type(const ScopeChain& chain, std::string_view name, std::int32_t limit = unlimited_scopes) {
  const Symbol* symbol = find_symbol(chain, name, limit);
  return symbol ? std::string(*symbol_type_name(*symbol)) : "none";
}

TEST(SymbolScope, InsertKeepsTheFirstSymbolOfAName) {
  Scope scope;
  EXPECT_TRUE(insert_symbol(scope, TypedSymbol{"x", "integer"}));
  // A repeated name is refused, not overwritten: the result is false and x stays an integer.
  EXPECT_FALSE(insert_symbol(scope, TypedSymbol{"x", "date"}));
  EXPECT_EQ(scope.symbols.size(), 1u);
  EXPECT_EQ(found_type({&scope}, "x"), "integer");
}

TEST(SymbolScope, LookupIsInnermostFirstWithinTheLimit) {
  const Scope outer = scope_of({{"x", "integer"}, {"outer only", "string"}});
  const Scope inner = scope_of({{"x", "date"}});
  // A chain lists its scopes from outer to inner, so the search starts at the back and the date x
  // hides the integer x.
  const ScopeChain chain{&outer, &inner};
  EXPECT_EQ(found_type(chain, "x"), "date");
  EXPECT_EQ(found_type(chain, "outer only"), "string");
  // With a limit of 1 only the inner scope is searched, which lacks this name. Limits of 0 and -1
  // search nothing; a negative limit does not mean unlimited.
  EXPECT_EQ(found_type(chain, "outer only", 1), "none");
  EXPECT_EQ(found_type(chain, "x", 1), "date");
  EXPECT_EQ(found_type(chain, "x", 0), "none");
  EXPECT_EQ(found_type(chain, "x", -1), "none");
  EXPECT_EQ(found_type({}, "x"), "none");
}

TEST(SymbolScope, NamesAreExactBytes) {
  // Neither case nor blanks are adjusted: "today" and "This Activity " with its trailing blank
  // both miss.
  const ScopeChain chain{&testing::test_global_scope(), &testing::test_object_types(),
                         &testing::test_activity_context()};
  EXPECT_EQ(found_type(chain, "Today"), "date");
  EXPECT_EQ(found_type(chain, "today"), "none");
  EXPECT_EQ(found_type(chain, "This Activity"), "__activity_type");
  EXPECT_EQ(found_type(chain, "This Activity "), "none");
}

TEST(SymbolTypeName, ByKind) {
  const Scope& global = testing::test_global_scope();
  const Scope& types = testing::test_object_types();
  const Scope& storepointMembers = *std::get<StructSymbol>(types.symbols.at("__storepoint_type")).members;
  const Scope& activityMembers = *std::get<StructSymbol>(types.symbols.at("__activity_type")).members;
  // Overload sets are named like single callables: max and f are both "function", Activity and
  // Resource both "method". An object type gives its own name, and a value its declared type with
  // any question mark kept.
  const struct {
    const Scope* scope;
    std::string_view name;
    std::string_view expected;
  } cases[] = {
      {&global, "max", "function"},
      {&global, "f", "function"},
      {&global, "Today", "date"},
      {&global, "iq", "integer?"},
      {&types, "__storepoint_type", "__storepoint_type"},
      {&storepointMembers, "Activity", "method"},
      {&storepointMembers, "Resource", "method"},
      {&storepointMembers, "Data Date", "date"},
      {&activityMembers, "Actual Start", "date?"},
      {&testing::test_activity_context(), "This Activity", "__activity_type"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(symbol_type_name(c.scope->symbols.at(c.name)), c.expected) << c.name;
  }
}

TEST(SymbolTypeName, StripQuestionMarkRemovesOneAtMost) {
  EXPECT_EQ(strip_question_mark("integer?"), "integer");
  EXPECT_EQ(strip_question_mark("integer"), "integer");
  EXPECT_EQ(strip_question_mark("?"), "");
  EXPECT_EQ(strip_question_mark("??"), "?");
  EXPECT_EQ(strip_question_mark(""), "");
}

TEST(SymbolCopy, ObjectTypesCopyTheirMembersDeeply) {
  // The original sits on the heap so that it can be destroyed before the copy is read. The copy
  // must therefore own its members or keep them alive itself.
  auto source = std::make_unique<Symbol>(std::get<StructSymbol>(testing::test_object_types().symbols.at("__storepoint_type")));
  Symbol copy = *source;
  source.reset();
  const Scope& members = *std::get<StructSymbol>(copy).members;
  // The four are Storepoint Name, Data Date, Activity and Resource; adding a member in
  // make_object_types changes this count and the ones below.
  EXPECT_EQ(members.symbols.size(), 4u);
  const auto& activity = std::get<MethodOverloadSet>(members.symbols.at("Activity"));
  ASSERT_EQ(activity.overloads.size(), 2u);
  EXPECT_EQ(activity.overloads[1].parameter_types.at(0), "string");

  Symbol second = copy;
  // Changing the second copy shows that the members are not shared: it grows to five while the
  // first copy stays at four.
  insert_symbol(*std::get<StructSymbol>(second).members, TypedSymbol{"extra", "integer"});
  EXPECT_EQ(members.symbols.size(), 4u);
  EXPECT_EQ(std::get<StructSymbol>(second).members->symbols.size(), 5u);
  EXPECT_EQ(std::get<StructSymbol>(second).members->name, "__storepoint_type");
}

TEST(NodeTypeName, LiteralsAndAnalysedNodes) {
  const struct {
    std::string_view text;
    std::string_view expected;
  } cases[] = {{"3", "integer"}, {"3.5", "number"}, {"\"x\"", "string"}, {"true", "bool"}, {"3d", "span"}};
  for (const auto& c : cases) {
    // Literals know their type straight from parsing, without analysis. Alternative 0 of the parse
    // result holds the tree.
    auto parsed = parse_expression(c.text);
    EXPECT_EQ(node_type_name(*std::get<0>(parsed)), c.expected) << c.text;
  }
  auto parsed = parse_expression("Today");
  // The root is owned by parsed, which has to outlive this reference.
  AstNode& root = *std::get<0>(parsed);
  // A name has no type until analysis finds it in the chain. Analysis then records the type on the
  // node itself, so the same root answers "date" below.
  EXPECT_EQ(node_type_name(root), "");
  ScopeChain chain{&testing::test_global_scope()};
  ASSERT_EQ(analyse_expression(root, chain).index(), 0u);
  EXPECT_EQ(node_type_name(root), "date");
}

} // namespace
} // namespace tvx

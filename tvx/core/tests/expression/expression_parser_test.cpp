/*
 * Pins down the grammar of parse_expression by parsing short texts and comparing the printed tree
 * or the error message. Most tests are tables of text and expected output that go through
 * expect_cases and parsed, so a wrong shape, precedence or position shows up as a readable
 * difference. Where the print hides something, such as the node kind, the argument order or empty
 * type fields, the tests open the tree directly. The last tests cover limits: nesting depth, the
 * destruction of very deep trees, odd bytes and large input.
 */
#include "tvx/core/expression/expression_parser.hpp"

#include "expression/ast_text.hpp"

#include <gtest/gtest.h>

#include "tvx/testing/log_capture.hpp"

#include <spdlog/common.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// The printed tree, or "error: " and the error text.
std::string parsed(std::string_view text) {
  // The result is a variant with the tree at index 0 and the error text at index 1. A null tree is
  // turned into text of its own, so it fails a comparison instead of being dereferenced.
  ExpressionParseResult result = parse_expression(text);
  if (auto* root = std::get_if<std::unique_ptr<AstNode>>(&result)) {
    return *root ? testing::ast_text(**root) : "null root";
  }
  return "error: " + std::get<std::string>(result);
}

struct ParseCase {
  std::string text;
  std::string expected;
};

// Uses EXPECT, so one failing row does not hide the rows after it.
void expect_cases(const std::vector<ParseCase>& cases) {
  for (const ParseCase& c : cases) {
    EXPECT_EQ(parsed(c.text), c.expected) << "text: " << c.text;
  }
}

// Lines and columns both count from 1: at(1, 3) is "error: Error in expression at 1:3".
std::string at(int line, int column) { return "error: Error in expression at " + std::to_string(line) + ":" + std::to_string(column); }

// Leading zeros do not mean octal, and true and false are accepted in any letter case. String
// contents are kept as written: a backslash followed by n stays two characters, a real line break
// is allowed, and neither # nor [ has a special meaning inside quotes.
TEST(ExpressionParser, Literals) {
  expect_cases({
      {"1", "1"},
      {"1.5", "1.5"},
      {"4.5", "4.5"},
      {"5.", "5.0"},
      {".5", "0.5"},
      {"007", "7"},
      {"2147483647", "2147483647"},
      {"3w", "3 weeks"},
      {"4d", "4 days"},
      {"5m", "5 months"},
      {"6y", "6 years"},
      {"2147483647d", "2147483647 days"},
      {"true", "true"},
      {"TRUE", "true"},
      {"True", "true"},
      {"FaLsE", "false"},
      {"\"a  b\"", "\"a  b\""},
      {"\"a#\\n\"", "\"a#\\n\""},
      {"\"\"", "\"\""},
      {"\"line\nbreak\"", "\"line\nbreak\""},
      {"\"[x]\"", "\"[x]\""},
  });
}

TEST(ExpressionParser, LiteralKindsAndIndexes) {
  struct KindCase {
    std::string text;
    std::size_t index;
  };
  // The numbers are positions in the AstNode variant: bool, int, double, string, span, identifier.
  // Reordering its alternatives breaks this test.
  for (const KindCase& c : std::vector<KindCase>{{"true", 0}, {"1", 1}, {"1.5", 2}, {"\"s\"", 3}, {"3w", 4}, {"a", 5}}) {
    ExpressionParseResult result = parse_expression(c.text);
    ASSERT_EQ(result.index(), 0u) << c.text;
    EXPECT_EQ(std::get<0>(result)->index(), c.index) << c.text;
  }
  ExpressionParseResult span = parse_expression("3w");
  EXPECT_EQ(std::get<BaseSpan>(*std::get<0>(span)), (BaseSpan{3, BaseUnit::Weeks}));
}

// The minus sign is an operator applied afterwards, so -2147483648 fails as well: the literal
// 2147483648 is converted on its own and exceeds the largest int, 2147483647. A lone "." passes
// the grammar as a number and fails only at conversion.
TEST(ExpressionParser, LiteralConversionErrors) {
  expect_cases({
      {"2147483648", "error: Internal error: internal error: could not convert text to integer"},
      {"-2147483648", "error: Internal error: internal error: could not convert text to integer"},
      {"2147483648d", "error: Internal error: internal error: could not convert text to integer for duration"},
      {".", "error: Internal error: internal error: could not convert text to floating point"},
      {"a + .", "error: Internal error: internal error: could not convert text to floating point"},
  });
}

TEST(ExpressionParser, LongNumberLiteralsAreReadByTheirFirst127Characters) {
  const std::string digits = "1" + std::string(129, '0'); // 130 digits
  // The text is 132 characters long. Its first 127 are a 1 and 126 zeros, hence 1e126 and not the
  // 1e129 of the full text.
  ExpressionParseResult result = parse_expression(digits + ".5");
  ASSERT_EQ(result.index(), 0u);
  EXPECT_DOUBLE_EQ(std::get<double>(*std::get<0>(result)), 1e126);
}

// Brackets allow any name, even an empty one, and keep inner spaces; the name ends at the first
// "]", so "[a#[b]" is one name. The printer adds brackets only where a plain name could not be
// written, which is why [trueStart] loses them.
TEST(ExpressionParser, Names) {
  expect_cases({
      {"Truth", "Truth"},
      {"tru", "tru"},
      {"falsy", "falsy"},
      {"_x1", "_x1"},
      {"[trueStart]", "trueStart"},
      {"[Project Start]", "[Project Start]"},
      {"[ Data Date ]", "[ Data Date ]"},
      {"[]", "[]"},
      {"[a#[b]", "[a#[b]"},
      {"Data-Date", "Subtract(Data, Date)"},
      {"with", "with"},
      {"or", "or"},
      {"a.true", "Dot(a, true)"},
  });
}

// Brackets are dropped from both name and text. The type fields leave the parser empty and the
// overload number is 0, so neither tells anything about a checked type or a chosen overload yet.
TEST(ExpressionParser, IdentifiersKeepNameAndTextEqualAndNodesUntyped) {
  ExpressionParseResult result = parse_expression("[This Activity].[Id] + f(a)");
  ASSERT_EQ(result.index(), 0u);
  const auto& add = std::get<BinaryOperator<Add>>(*std::get<0>(result));
  EXPECT_TRUE(add.type.empty());
  const auto& dot = std::get<Dot>(*add.left);
  EXPECT_EQ(std::get<Identifier>(*dot.object).name, "This Activity");
  EXPECT_EQ(std::get<Identifier>(*dot.object).text, "This Activity");
  EXPECT_EQ(std::get<Identifier>(*dot.member).name, "Id");
  EXPECT_TRUE(dot.type.empty());
  const auto& call = std::get<Call>(*add.right);
  EXPECT_EQ(call.overload, 0u);
  EXPECT_TRUE(call.type.empty());
}

TEST(ExpressionParser, OperatorsAndPrecedence) {
  expect_cases({
      {"1 + 2 * 3", "Add(1, Multiply(2, 3))"},
      {"a - b - c", "Subtract(Subtract(a, b), c)"},
      {"8 / 4 / 2", "Divide(Divide(8, 4), 2)"},
      {"a or b and c", "Or(a, And(b, c))"},
      {"a || b && c", "Or(a, And(b, c))"},
      {"a < b < c", "LessThan(LessThan(a, b), c)"},
      {"a <= b", "LessThanOrEqualTo(a, b)"},
      {"a > b", "GreaterThan(a, b)"},
      {"a >= b", "GreaterThanOrEqualTo(a, b)"},
      {"a != b", "DoesNotEqual(a, b)"},
      {"x contains y + 1", "Contains(x, Add(y, 1))"},
      {"x in y", "In(x, y)"},
      {"a == b", "Equals(a, b)"},
      {"a = b", "Equals(a, b)"},
      {"a = b < c", "Equals(a, LessThan(b, c))"},
      {"a=-1", "Equals(a, Negate(1))"},
      {"1 -- 2", "Subtract(1, Negate(2))"},
      {"- -1", "Negate(Negate(1))"},
      {"-5", "Negate(5)"},
      {"+a", "Positive(a)"},
      {"-a.b", "Dot(Negate(a), b)"},
      {"a order", "Or(a, der)"},
      {"x index", "In(x, dex)"},
      {"10d - 2d", "Subtract(10 days, 2 days)"},
      {"(1 + 2) * 3", "Multiply(Add(1, 2), 3)"},
      {"a * b + c * d / e", "Add(Multiply(a, b), Divide(Multiply(c, d), e))"},
  });
}

// The body of "with" reaches as far right as it can, so the + 4w belongs to it. The form is
// recognised at the start of the text, inside the parentheses of another "with" or right after
// one. Elsewhere, even after one leading space, "with (a)" reads as a call and the b in column 11
// is unexpected.
TEST(ExpressionParser, WithExpressions) {
  expect_cases({
      {"with (a) b", "With(a, b)"},
      {"with(a)b", "With(a, b)"},
      {"with (a) with (b) c", "With(a, With(b, c))"},
      {"with (with (a) b) c", "With(With(a, b), c)"},
      {"without(1)", "Call(without, 1)"},
      {"with ([This Activity]) with ([This Project]) [Data Date] + 4w",
       "With([This Activity], With([This Project], Add([Data Date], 4 weeks)))"},
      {"with (a)", "error: Internal error: More than one AST root"},
      {"with (a)   ", "error: Internal error: More than one AST root"},
      {"(with (a) b)", at(1, 11)},
      {" with (a) b", at(1, 11)},
  });
}

// Arguments print last first, as they are stored. Only a plain name can be called. In -f(x) the
// sign takes f before the call is applied, so the thing called is a negation and the text is
// refused.
TEST(ExpressionParser, CallsAndMembers) {
  expect_cases({
      {"f(a, b, c)", "Call(f, c, b, a)"},
      {"f()", "Call(f)"},
      {"f(a)", "Call(f, a)"},
      {"f (x)", "Call(f, x)"},
      {"f( a , b )", "Call(f, b, a)"},
      {"f(x, g(y), z)", "Call(f, z, Call(g, y), x)"},
      {"f(g(h(x)), y)", "Call(f, y, Call(g, Call(h, x)))"},
      {"a.b", "Dot(a, b)"},
      {"a .b", "Dot(a, b)"},
      {"[This Activity].[Id]", "Dot([This Activity], Id)"},
      {"f(x).y", "Dot(Call(f, x), y)"},
      {"a.b.c", "Dot(Dot(a, b), c)"},
      {"f(x)(y)", "error: Internal error: call on something that is not callable"},
      {"a.b(1)", "error: Internal error: call on something that is not callable"},
      {"1(2)", "error: Internal error: call on something that is not callable"},
      {"(a + b)(1)", "error: Internal error: call on something that is not callable"},
      {"-f(x)", "error: Internal error: call on something that is not callable"},
  });
}

// Code that matches arguments to parameters has to count from the back: for f(a, b, c), index 0 is
// c and index 2 is a.
TEST(ExpressionParser, CallArgumentsAreStoredLastFirst) {
  ExpressionParseResult result = parse_expression("f(a, b, c)");
  ASSERT_EQ(result.index(), 0u);
  const Call& call = std::get<Call>(*std::get<0>(result));
  EXPECT_EQ(call.name, "f");
  ASSERT_EQ(call.arguments.size(), 3u);
  EXPECT_EQ(std::get<Identifier>(*call.arguments[0]).name, "c");
  EXPECT_EQ(std::get<Identifier>(*call.arguments[2]).name, "a");
}

// A comment runs to the next \n. A lone \r does not end it, so in "# note\r2" the 2 is part of the
// comment and the error stands at the end of the text, column 9.
TEST(ExpressionParser, WhiteSpaceAndComments) {
  expect_cases({
      {"a # note\nor b", "Or(a, b)"},
      {"a # note\r\n+ 1", "Add(a, 1)"},
      {"\t1\v+\f2\r", "Add(1, 2)"},
      {"a # note only", "a"},
      {"a #", "a"},
      {"# only a note", at(1, 14)},
      {"# note\r2", at(1, 9)},
  });
}

// When an operand is missing, the position is that of the operator, not the end: "1 +" fails at
// column 3, where the + stands. Unclosed strings and brackets are reported just past the last
// character. Word operators and units must be lower case, unlike true and false.
TEST(ExpressionParser, SyntaxErrorPositions) {
  expect_cases({
      {"   ", at(1, 4)},
      {"1 +", at(1, 3)},
      {"a = = b", at(1, 3)},
      {"a < = b", at(1, 3)},
      {"A OR B", at(1, 3)},
      {"a AND b", at(1, 3)},
      {"x Contains y", at(1, 3)},
      {"a . b", at(1, 3)},
      {"f( )", at(1, 3)},
      {"f(a,)", at(1, 4)},
      {"f(,a)", at(1, 3)},
      {"( )", at(1, 3)},
      {"(a, b)", at(1, 3)},
      {"(a", at(1, 3)},
      {"4W", at(1, 2)},
      {"4 w", at(1, 3)},
      {"1.5d", at(1, 4)},
      {"1e5", at(1, 2)},
      {"trueStart", at(1, 5)},
      {"3abc", at(1, 2)},
      {"3.x", at(1, 3)},
      {"\"abc", at(1, 5)},
      {"[abc", at(1, 5)},
      {"a !", at(1, 3)},
      {"a b", at(1, 3)},
      {"with (", at(1, 7)},
      {"with (a b", at(1, 9)},
  });
}

// A column counts bytes, so the two-byte letter in the third row puts x in column 6, not 5. Line
// breaks inside a bracketed name count too, and text after a "with" is still measured from the
// start of the whole text.
TEST(ExpressionParser, LinesAndColumnsCountBytesFromTheStartOfTheText) {
  expect_cases({
      {"a +\n b c", at(2, 4)},
      {"a +\r\n b c", at(2, 4)},
      {"\"\xc3\xa9\" x", at(1, 6)},
      {"[line\nbreak] x", at(2, 8)},
      {"with ([This Activity]) 1 1", at(1, 26)},
  });
}

// Only text of length zero gives this message; blanks alone are a syntax error with a position.
TEST(ExpressionParser, EmptyTextIsItsOwnError) { EXPECT_EQ(parsed(""), "error: Empty expression"); }

TEST(ExpressionParser, ParseErrorsAreLoggedAsWarningsWithTheFullText) {
  tvx::testing::LogCapture log;
  EXPECT_EQ(parsed(""), "error: Empty expression");
  // Shows that the empty text logs nothing, so the one record counted at the end belongs to the
  // second parse.
  EXPECT_TRUE(log.records().empty());
  EXPECT_EQ(parsed("1 +"), at(1, 3));
  const std::vector<std::string> warnings = log.texts(LogLevel::warning);
  ASSERT_EQ(warnings.size(), 1u);
  // The rule's name is left out: it differs between compilers.
  EXPECT_TRUE(warnings[0].starts_with("Global parse error: tvx::parse_expression:1:3: parse error matching "))
      << warnings[0];
  EXPECT_TRUE(warnings[0].ends_with(" (1:3)")) << warnings[0];
  EXPECT_EQ(log.records().size(), 1u);
}

// Each text would drive a recursive parser or tree walk very deep. The depth error wins over a
// syntax error: the third row ends without an operand and still reports the depth.
TEST(ExpressionParser, DeepNestingGivesAnErrorNotACrash) {
  const std::size_t n = 100000;
  expect_cases({
      {std::string(n, '(') + "1" + std::string(n, ')'), "error: Expression nested too deeply"},
      {std::string(n, '-') + "1", "error: Expression nested too deeply"},
      {"1" + std::string(n, '+') , "error: Expression nested too deeply"},
  });
  std::string chain = "1";
  for (std::size_t i = 1; i < n; ++i) {
    chain += "+1";
  }
  EXPECT_EQ(parsed(chain), "error: Expression nested too deeply");
  // The arguments of a call lie side by side in the tree, yet a list this long is refused with the
  // same error.
  std::string arguments = "f(1";
  for (std::size_t i = 1; i < n; ++i) {
    arguments += ",1";
  }
  EXPECT_EQ(parsed(arguments + ")"), "error: Expression nested too deeply");
  std::string withs;
  for (std::size_t i = 0; i < n / 10; ++i) {
    withs += "with (a) ";
  }
  EXPECT_EQ(parsed(withs + "b"), "error: Expression nested too deeply");
}

TEST(ExpressionParser, NestingUpToTheBoundParses) {
  // The innermost literal counts as a level itself, so one pair of parentheses fewer than the
  // bound is the most that fits. The parentheses add no nodes, and the result prints as plain 1.
  const std::size_t inner = max_expression_depth - 1;
  EXPECT_EQ(parsed(std::string(inner, '(') + "1" + std::string(inner, ')')), "1");
  std::string chain = "1";
  // Starts at 1 because the chain already has one term. It ends with max_expression_depth terms,
  // which just fit, and one more "+1" is refused.
  for (std::size_t i = 1; i < max_expression_depth; ++i) {
    chain += "+1";
  }
  EXPECT_EQ(parsed(chain).substr(0, 6), "Add(Ad");
  EXPECT_EQ(parsed(chain + "+1"), "error: Expression nested too deeply");
}

TEST(ExpressionParser, DeepTreesAreDestroyedWithoutRecursion) {
  // Built by hand: the parser refuses trees this deep.
  auto root = std::make_unique<AstNode>(1);
  // Each step moves the old root into a new parent, giving 200000 nested nodes. Plain nested
  // unique_ptr destruction would use stack for every level and could exhaust it.
  for (int i = 0; i < 200000; ++i) {
    root = std::make_unique<AstNode>(UnaryOperator<Negate>{std::move(root)});
  }
  // Destroys the tree here, so that reaching the next line is the actual check.
  root.reset();
  SUCCEED();
}

TEST(ExpressionParser, AnyBytesGiveATreeOrAnError) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    bytes.push_back(static_cast<char>(i));
  }
  EXPECT_EQ(parse_expression(bytes).index(), 1u);
  // The length is passed explicitly, since a view made from the literal alone would stop at the
  // zero byte and hold just "a".
  EXPECT_EQ(parse_expression(std::string_view("a\0b", 3)).index(), 1u);
  EXPECT_EQ(parsed("\xff\xfe"), at(1, 1));
  EXPECT_EQ(parsed("\"\xff\xfe\""), "\"\xff\xfe\"");
  // Ten mebibytes of blanks show that skipped white space does not count towards the nesting
  // depth.
  const std::string large(10 * 1024 * 1024, ' ');
  EXPECT_EQ(parsed(large + "1"), "1");
}

} // namespace
} // namespace tvx

#pragma once

// The rules of the expression language, as PEGTL rules. Included by the
// parser's source file only, so that PEGTL is compiled in one place.
//
// The error positions depend on how PEGTL rewinds the input: a rule that
// has an action gets a rewind marker, one without keeps what its last
// alternative consumed. So actions belong exactly to the rules that build
// nodes (see expression_actions.hpp) and to no other; the depth bound works
// through the control hooks, which add no marker.

#include <tao/pegtl.hpp>

// The grammar and its actions keep their many short rule names in a
// namespace of their own.
namespace tvx::expression_grammar {

namespace peg = tao::pegtl;

// White space: the six space characters and "#" comments to the end of the
// line (a line feed, a carriage return and line feed, or the end of the text).
struct comment : peg::seq<peg::one<'#'>, peg::must<peg::until<peg::eolf>>> {};
struct ws : peg::sor<peg::space, comment> {};
struct wss : peg::star<ws> {};

struct logic1;
struct operand;
struct expr;

// Literals. Spans come before numbers and numbers before integers, so that
// the digits of "4w" and "4.5" are not taken as an integer.
struct span_literal : peg::seq<peg::plus<peg::digit>, peg::one<'d', 'w', 'm', 'y'>> {};
struct number_literal : peg::seq<peg::star<peg::digit>, peg::one<'.'>, peg::star<peg::digit>> {};
struct integer_literal : peg::plus<peg::digit> {};
struct boolean_literal : peg::sor<peg::istring<'t', 'r', 'u', 'e'>, peg::istring<'f', 'a', 'l', 's', 'e'>> {};
struct str : peg::star<peg::not_one<'"'>> {};
struct string_literal : peg::seq<peg::one<'"'>, peg::must<str>, peg::must<peg::one<'"'>>> {};

// Names: plain, or any bytes but "]" between brackets.
struct plain_name : peg::identifier {};
struct wsvar : peg::star<peg::not_one<']'>> {};
struct bracketed_name : peg::seq<peg::one<'['>, peg::must<wsvar>, peg::must<peg::one<']'>>> {};
struct name : peg::sor<plain_name, bracketed_name> {};

// Operands.
struct paren : peg::seq<peg::one<'('>, peg::must<logic1>, peg::must<peg::one<')'>>> {};
struct negate : peg::seq<peg::one<'-'>, operand> {};
struct positive : peg::seq<peg::one<'+'>, operand> {};
struct operand_alternative : peg::sor<paren, negate, positive, span_literal, number_literal, integer_literal,
                                      boolean_literal, string_literal, name> {};
struct operand : peg::seq<wss, operand_alternative, wss> {};

// Calls and member access. An argument's action runs once every argument
// after it has matched, so the argument stack fills last argument first.
struct arg : peg::seq<logic1, peg::star<peg::one<','>, arg>> {};
struct arg_list : peg::seq<peg::one<'('>, peg::must<peg::opt<arg>>, peg::must<peg::one<')'>>> {};
struct call_tail : peg::seq<wss, arg_list, wss> {};
struct dot_tail : peg::seq<wss, peg::one<'.'>, name, wss> {};
struct postfix_tail : peg::sor<call_tail, dot_tail> {};
struct postfix : peg::seq<operand, peg::star<postfix_tail>> {};

// Binary operators, loosest last. Each tail's action combines the node built
// so far with its right-hand side, so one level associates to the left.
struct multiply_tail : peg::seq<peg::one<'*'>, postfix> {};
struct divide_tail : peg::seq<peg::one<'/'>, postfix> {};
struct arith2_tail : peg::sor<multiply_tail, divide_tail> {};
struct arith2 : peg::seq<postfix, peg::star<arith2_tail>> {};

struct add_tail : peg::seq<peg::one<'+'>, arith2> {};
struct subtract_tail : peg::seq<peg::one<'-'>, arith2> {};
struct arith1_tail : peg::sor<add_tail, subtract_tail> {};
struct arith1 : peg::seq<arith2, peg::star<arith1_tail>> {};

// "<" before "<=" and ">" before ">=": "a <= b" first fails as "<" and is
// then read again as "<=".
struct less_than_tail : peg::seq<peg::one<'<'>, arith1> {};
struct less_than_or_equal_tail : peg::seq<peg::string<'<', '='>, arith1> {};
struct greater_than_tail : peg::seq<peg::one<'>'>, arith1> {};
struct greater_than_or_equal_tail : peg::seq<peg::string<'>', '='>, arith1> {};
struct contains_tail : peg::seq<peg::string<'c', 'o', 'n', 't', 'a', 'i', 'n', 's'>, arith1> {};
struct in_tail : peg::seq<peg::string<'i', 'n'>, arith1> {};
struct compare2_tail : peg::sor<less_than_tail, less_than_or_equal_tail, greater_than_tail,
                                greater_than_or_equal_tail, contains_tail, in_tail> {};
struct compare2 : peg::seq<arith1, peg::star<compare2_tail>> {};

struct equals_tail : peg::seq<peg::one<'='>, peg::opt<peg::one<'='>>, compare2> {};
struct does_not_equal_tail : peg::seq<peg::string<'!', '='>, compare2> {};
struct compare1_tail : peg::sor<equals_tail, does_not_equal_tail> {};
struct compare1 : peg::seq<compare2, peg::star<compare1_tail>> {};

struct and_tail : peg::seq<peg::sor<peg::string<'a', 'n', 'd'>, peg::string<'&', '&'>>, compare1> {};
struct logic2 : peg::seq<compare1, peg::star<and_tail>> {};

struct or_tail : peg::seq<peg::sor<peg::string<'o', 'r'>, peg::string<'|', '|'>>, logic2> {};
struct logic1 : peg::seq<logic2, peg::star<or_tail>> {};

// The with-expression: "with" as a whole word, the scope in parentheses,
// then the body. A body that fails leaves the scope's node behind.
struct with_keyword : peg::seq<peg::string<'w', 'i', 't', 'h'>, peg::not_at<peg::identifier_other>> {};
struct with_scope : peg::seq<wss, peg::one<'('>, peg::must<expr>, peg::must<peg::one<')'>>, wss> {};
struct with_expr;
struct with_body
    : peg::sor<with_expr, logic1, logic2, compare1, compare2, arith1, arith2, postfix, operand> {};
struct with_expr : peg::seq<with_keyword, with_scope, with_body> {};

struct expr : peg::sor<with_expr, logic1, logic2, compare1, compare2, arith1, arith2, postfix, operand> {};

struct grammar : peg::seq<peg::must<expr>, peg::must<peg::eof>> {};

} // namespace tvx::expression_grammar

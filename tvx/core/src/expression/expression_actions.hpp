/*
 * Builds an expression's tree bottom-up on a stack: literals and names push leaves, while
 * operators, calls, member accesses and with-expressions pop their operands and push one combined
 * node. The actions share one ParseState and rely on the grammar matching operands before the rule
 * that combines them. Depth is bounded twice, on finished subtrees by pushOver and on rules in
 * progress by depth_control, and both throw ExpressionTooDeep. Literals that cannot be converted
 * and misplaced calls or member accesses throw std::invalid_argument.
 */
#pragma once

// The parse actions: each builds nodes when its rule of expression_grammar.hpp
// has matched. Included by the parser's source file only.

#include "expression_grammar.hpp"

#include "tvx/core/expression/ast_node.hpp"
#include "tvx/core/expression/expression_parser.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::expression_grammar {

// Thrown when a text nests deeper than max_expression_depth.
struct ExpressionTooDeep {};

// The state of one parse. Actions push leaves onto `nodes` and combine the
// top entries; `arguments` collects the arguments of the call being built,
// last argument first. Each entry carries the depth of its subtree.
// `nesting` counts the recursive rules being matched.
struct ParseState {
  struct Entry {
    AstNode node;
    std::size_t depth = 1;
  };

  std::vector<Entry> nodes;
  std::vector<Entry> arguments;
  std::size_t nesting = 0;

  void pushLeaf(AstNode node) { nodes.push_back(Entry{std::move(node), 1}); }

  // Pushes a node built over children of the given subtree depth.
  void pushOver(AstNode node, std::size_t childDepth) {
    // The new node counts itself, so 1+1+1 has depth 3: each tail puts the tree so far under a new
    // operator. No nesting rule is involved in such a chain, so the count in depth_control would
    // not bound it.
    const std::size_t depth = childDepth + 1;
    if (depth > max_expression_depth) {
      throw ExpressionTooDeep{};
    }
    nodes.push_back(Entry{std::move(node), depth});
  }

  // The stack must not be empty, since back() on an empty vector is undefined. Callers rely on the
  // grammar or test first.
  Entry pop() {
    Entry entry = std::move(nodes.back());
    nodes.pop_back();
    return entry;
  }
};

inline std::unique_ptr<AstNode> make_child(AstNode&& node) { return std::make_unique<AstNode>(std::move(node)); }

// The decimal digits as a 32-bit count; none when they exceed its range.
inline std::optional<int> digits_value(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character that is no digit, so the end test refuses partial
  // reads. An empty text is reported through error, as is 2147483648 with a 32-bit int.
  if (error != std::errc{} || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// A rule without a specialisation runs no action, so it leaves the node stack as it is.
template <class Rule>
struct action : peg::nothing<Rule> {};

template <>
struct action<span_literal> {
  template <class Input>
  static void apply(const Input& in, ParseState& state) {
    const std::string_view text = in.string_view();
    // The last character is the unit letter and the rest is the count: "3w" gives 3 and Weeks. A
    // letter without a case below leaves the unit at days.
    const std::optional<int> count = digits_value(text.substr(0, text.size() - 1));
    if (!count) {
      throw std::invalid_argument("internal error: could not convert text to integer for duration");
    }
    BaseUnit unit = BaseUnit::Days;
    switch (text.back()) {
    case 'w':
      unit = BaseUnit::Weeks;
      break;
    case 'm':
      unit = BaseUnit::Months;
      break;
    case 'y':
      unit = BaseUnit::Years;
      break;
    default:
      break;
    }
    state.pushLeaf(BaseSpan{*count, unit});
  }
};

template <>
struct action<number_literal> {
  // Longer literals are read by their first 127 characters only.
  static constexpr std::size_t longest_read = 127;

  template <class Input>
  static void apply(const Input& in, ParseState& state) {
    const std::string_view text = in.string_view().substr(0, longest_read);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses a literal that is read only in part; a value outside double's range
    // comes back through error.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
      throw std::invalid_argument("internal error: could not convert text to floating point");
    }
    state.pushLeaf(value);
  }
};

template <>
struct action<integer_literal> {
  template <class Input>
  static void apply(const Input& in, ParseState& state) {
    const std::optional<int> value = digits_value(in.string_view());
    if (!value) {
      throw std::invalid_argument("internal error: could not convert text to integer");
    }
    state.pushLeaf(*value);
  }
};

template <>
struct action<boolean_literal> {
  template <class Input>
  static void apply(const Input& in, ParseState& state) {
    const std::string_view text = in.string_view();
    const auto is_word = [text](std::string_view word) {
      // Setting bit 0x20 lowers an ASCII capital ('T' 0x54 becomes 't' 0x74), so "TRUE" and "True"
      // both match. This form of std::equal also needs equal lengths, so "tru" does not match.
      return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                        [](char a, char b) { return (a | 0x20) == b; });
    };
    if (is_word("true")) {
      state.pushLeaf(true);
    } else if (is_word("false")) {
      state.pushLeaf(false);
    } else {
      throw std::invalid_argument("internal error: could not convert text to boolean");
    }
  }
};

template <>
struct action<str> {
  template <class Input>
  static void apply(const Input& in, ParseState& state) {
    // The node owns a copy of the matched text and does not point into the input.
    state.pushLeaf(in.string());
  }
};

// A plain name and the body of a bracketed name give the same node.
struct identifier_action {
  template <class Input>
  static void apply(const Input& in, ParseState& state) {
    state.pushLeaf(Identifier{in.string(), in.string()});
  }
};
template <>
struct action<plain_name> : identifier_action {};
template <>
struct action<wsvar> : identifier_action {};

template <class Tag>
struct binary_action {
  template <class Input>
  static void apply(const Input&, ParseState& state) {
    // Operands were pushed left to right, so the right one comes off first; swapping these pops
    // would turn 5 - 2 into 2 - 5.
    ParseState::Entry right = state.pop();
    ParseState::Entry left = state.pop();
    // Only the nodes are moved out of the entries, so their depths can still be read in the same
    // call.
    state.pushOver(BinaryOperator<Tag>{make_child(std::move(left.node)), make_child(std::move(right.node))},
                   std::max(left.depth, right.depth));
  }
};
template <>
struct action<or_tail> : binary_action<Or> {};
template <>
struct action<and_tail> : binary_action<And> {};
template <>
struct action<equals_tail> : binary_action<Equals> {};
template <>
struct action<does_not_equal_tail> : binary_action<DoesNotEqual> {};
template <>
struct action<greater_than_tail> : binary_action<GreaterThan> {};
template <>
struct action<greater_than_or_equal_tail> : binary_action<GreaterThanOrEqualTo> {};
template <>
struct action<less_than_tail> : binary_action<LessThan> {};
template <>
struct action<less_than_or_equal_tail> : binary_action<LessThanOrEqualTo> {};
template <>
struct action<contains_tail> : binary_action<Contains> {};
template <>
struct action<in_tail> : binary_action<In> {};
template <>
struct action<add_tail> : binary_action<Add> {};
template <>
struct action<subtract_tail> : binary_action<Subtract> {};
template <>
struct action<multiply_tail> : binary_action<Multiply> {};
template <>
struct action<divide_tail> : binary_action<Divide> {};

template <class Tag>
struct unary_action {
  template <class Input>
  static void apply(const Input&, ParseState& state) {
    ParseState::Entry operand = state.pop();
    state.pushOver(UnaryOperator<Tag>{make_child(std::move(operand.node))}, operand.depth);
  }
};
template <>
struct action<negate> : unary_action<Negate> {};
template <>
struct action<positive> : unary_action<Positive> {};

template <>
struct action<with_expr> {
  template <class Input>
  static void apply(const Input&, ParseState& state) {
    // The body is matched after the scope object and therefore lies on top of it.
    ParseState::Entry body = state.pop();
    ParseState::Entry scope = state.pop();
    state.pushOver(With{make_child(std::move(scope.node)), make_child(std::move(body.node))},
                   std::max(scope.depth, body.depth));
  }
};

template <>
struct action<arg> {
  template <class Input>
  static void apply(const Input&, ParseState& state) {
    // Taking each argument off the node stack leaves the call's name on top again for call_tail.
    state.arguments.push_back(state.pop());
  }
};

template <>
struct action<call_tail> {
  template <class Input>
  static void apply(const Input&, ParseState& state) {
    // The top node must be the name being called; when it is a number, for example, the text is
    // refused.
    if (state.nodes.empty() || !std::holds_alternative<Identifier>(state.nodes.back().node)) {
      throw std::invalid_argument("call on something that is not callable");
    }
    Call call{std::move(std::get<Identifier>(state.pop().node).name), {}};
    call.arguments.reserve(state.arguments.size());
    // Stays 0 for a call without arguments, which then gets depth 1 like a leaf.
    std::size_t depth = 0;
    for (ParseState::Entry& argument : state.arguments) {
      call.arguments.push_back(make_child(std::move(argument.node)));
      depth = std::max(depth, argument.depth);
    }
    // The list is shared by the whole parse; if it were not emptied, the next call would receive
    // these arguments too.
    state.arguments.clear();
    state.pushOver(std::move(call), depth);
  }
};

template <>
struct action<dot_tail> {
  template <class Input>
  static void apply(const Input&, ParseState& state) {
    // pop() does not test for an empty stack, so both operands are checked for here.
    if (state.nodes.size() < 2) {
      throw std::invalid_argument("member access without object and/or member");
    }
    ParseState::Entry member = state.pop();
    ParseState::Entry object = state.pop();
    state.pushOver(Dot{make_child(std::move(object.node)), make_child(std::move(member.node))},
                   std::max(object.depth, member.depth));
  }
};

// The rules through which the grammar recurses; the control below bounds
// how many of them are being matched inside one another.
template <class Rule>
inline constexpr bool nests = false;
template <>
inline constexpr bool nests<paren> = true;
template <>
inline constexpr bool nests<negate> = true;
template <>
inline constexpr bool nests<positive> = true;
template <>
inline constexpr bool nests<arg> = true;
template <>
inline constexpr bool nests<with_expr> = true;

template <class Rule>
struct depth_control : peg::normal<Rule> {};

// A rule gets this control by setting nests to true; a new recursive rule without that is not
// counted.
template <class Rule>
  requires nests<Rule>
struct depth_control<Rule> : peg::normal<Rule> {
  template <class Input>
  static void start(const Input&, ParseState& state) {
    // Raised before the test, so max_expression_depth nested rules pass and the next one throws.
    if (++state.nesting > max_expression_depth) {
      throw ExpressionTooDeep{};
    }
  }
  template <class Input>
  static void success(const Input&, ParseState& state) {
    --state.nesting;
  }
  template <class Input>
  static void failure(const Input&, ParseState& state) {
    // A rule that is tried and given up must lower the count too, or backtracking would use up the
    // limit without real nesting.
    --state.nesting;
  }
};

} // namespace tvx::expression_grammar

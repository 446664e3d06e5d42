/*
 * Prints a syntax tree as one line of text by visiting its nodes recursively. Printer turns leaves
 * into text and answers an empty string for other nodes, which tells ast_text to write the kind
 * name and descend into the children.
 */
#include "expression/ast_text.hpp"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace tvx::testing {

namespace {

// Node kinds by alternative index, from the first operator on.
constexpr std::array<std::string_view, ast_node_kind_count> kind_names{
    "",
    "",
    "",
    "",
    "",
    "",
    "Or",
    "And",
    "Equals",
    "DoesNotEqual",
    "GreaterThan",
    "GreaterThanOrEqualTo",
    "LessThan",
    "LessThanOrEqualTo",
    "Contains",
    "In",
    "Add",
    "Subtract",
    "Multiply",
    "Divide",
    "Negate",
    "Positive",
    "ImplicitCast",
    "AssertNonNull",
    "Call",
    "Dot",
    "With",
};

// Accepts ASCII letters, digits and underscores with no digit in front. Early_Start prints bare,
// while "Early Start", "2nd" and an empty name get brackets.
bool is_plain_name(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) {
    return false;
  }
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') {
      return false;
    }
  }
  return true;
}

struct Printer {
  std::string operator()(bool value) const { return value ? "true" : "false"; }
  std::string operator()(int value) const { return std::to_string(value); }
  std::string operator()(double value) const {
    std::string text = fmt::format("{}", value);
    // Keeps doubles apart from integers: a value formatted as "2" becomes "2.0", while "0.5" and
    // "1e+30" stay as they are.
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
  }
  std::string operator()(const std::string& value) const { return "\"" + value + "\""; }
  std::string operator()(const BaseSpan& span) const { return span_to_string(span); }
  std::string operator()(const Identifier& identifier) const {
    return is_plain_name(identifier.name) ? identifier.name : "[" + identifier.name + "]";
  }
  template <class Composite>
  std::string operator()(const Composite&) const {
    return {};
  }
};

} // namespace

std::string ast_text(const AstNode& node) {
  std::string text = std::visit(Printer{}, node.variant());
  // The first six alternatives are leaves without a kind name, so even an empty text is returned
  // as it is.
  if (!text.empty() || node.index() < 6) {
    return text;
  }
  text = std::string(kind_names[node.index()]) + "(";
  if (const auto* call = std::get_if<Call>(&node)) {
    text += call->name;
    if (!call->arguments.empty()) {
      text += ", ";
    }
  }
  bool first = true;
  for_each_child(node, [&](const std::unique_ptr<AstNode>& child) {
    if (!first) {
      text += ", ";
    }
    first = false;
    // A missing child stays visible as "null" instead of shifting the others.
    text += child ? ast_text(*child) : "null";
  });
  return text + ")";
}

} // namespace tvx::testing

#pragma once

#include "tvx/core/time/span.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tvx {

struct AstNode;

// The type name of a node that the semantic analysis has not annotated yet.
// A view of a constant empty text, so that comparing it costs nothing.
inline constexpr std::string_view untyped{""};

// Operator tags: empty types that make each operator its own alternative, so
// that the operator is known from the node's alternative index alone.
struct Or {};
struct And {};
struct Equals {};
struct DoesNotEqual {};
struct GreaterThan {};
struct GreaterThanOrEqualTo {};
struct LessThan {};
struct LessThanOrEqualTo {};
struct Contains {};
struct In {};
struct Add {};
struct Subtract {};
struct Multiply {};
struct Divide {};
struct Negate {};
struct Positive {};

// A plain name or the text between the brackets of a bracketed name (blanks
// kept). The parser sets `name` and `text` equal; symbols are looked up by
// `name`.
struct Identifier {
  std::string name;
  std::string text;
  std::string_view type = untyped;
};

template <class Tag>
struct BinaryOperator {
  std::unique_ptr<AstNode> left;
  std::unique_ptr<AstNode> right;
  std::string_view type = untyped;
};

template <class Tag>
struct UnaryOperator {
  std::unique_ptr<AstNode> operand;
  std::string_view type = untyped;
};

// Inserted by the semantic analysis only: the operand converted to `type`.
struct ImplicitCast {
  std::unique_ptr<AstNode> operand;
  std::string_view type = untyped;
};

// Inserted by the semantic analysis only: the optional operand known to hold
// a value; `type` is the operand's type without its "?".
struct AssertNonNull {
  std::unique_ptr<AstNode> operand;
  std::string_view type = untyped;
};

// A call of a named function. `arguments` are stored last argument first:
// element k of n binds to parameter n-1-k. `overload` is the signature the
// semantic analysis chose (0 from the parser).
struct Call {
  std::string name;
  std::vector<std::unique_ptr<AstNode>> arguments;
  std::string_view type = untyped;
  std::uint32_t overload = 0;
};

// Member access: `member` is always an Identifier.
struct Dot {
  std::unique_ptr<AstNode> object;
  std::unique_ptr<AstNode> member;
  std::string_view type = untyped;
};

// `body` is analysed and evaluated with the members of `scope` visible.
struct With {
  std::unique_ptr<AstNode> scope;
  std::unique_ptr<AstNode> body;
  std::string_view type = untyped;
};

// The alternatives in their fixed order: the semantic analysis and the
// evaluator dispatch on the index, and the five literals (0 to 4) share
// their order with the first five kinds of an expression value.
using AstNodeVariant =
    std::variant<bool,                                  // 0
                 int,                                   // 1
                 double,                                // 2
                 std::string,                           // 3
                 BaseSpan,                              // 4
                 Identifier,                            // 5
                 BinaryOperator<Or>,                    // 6
                 BinaryOperator<And>,                   // 7
                 BinaryOperator<Equals>,                // 8
                 BinaryOperator<DoesNotEqual>,          // 9
                 BinaryOperator<GreaterThan>,           // 10
                 BinaryOperator<GreaterThanOrEqualTo>,  // 11
                 BinaryOperator<LessThan>,              // 12
                 BinaryOperator<LessThanOrEqualTo>,     // 13
                 BinaryOperator<Contains>,              // 14
                 BinaryOperator<In>,                    // 15
                 BinaryOperator<Add>,                   // 16
                 BinaryOperator<Subtract>,              // 17
                 BinaryOperator<Multiply>,              // 18
                 BinaryOperator<Divide>,                // 19
                 UnaryOperator<Negate>,                 // 20
                 UnaryOperator<Positive>,               // 21
                 ImplicitCast,                          // 22
                 AssertNonNull,                         // 23
                 Call,                                  // 24
                 Dot,                                   // 25
                 With                                   // 26
                 >;

inline constexpr std::size_t ast_node_kind_count = std::variant_size_v<AstNodeVariant>;
static_assert(ast_node_kind_count == 27);

// One node of an expression's syntax tree. Each child lives on the heap and
// is owned by exactly one parent; nodes move, never copy. Destroying a node
// destroys its whole subtree without recursion, so trees of any depth are
// safe to drop.
struct AstNode : AstNodeVariant {
  using AstNodeVariant::AstNodeVariant;
  using AstNodeVariant::operator=;

  AstNode() = default;
  AstNode(AstNode&&) noexcept = default;
  AstNode& operator=(AstNode&&) noexcept = default;
  AstNode(const AstNode&) = delete;
  AstNode& operator=(const AstNode&) = delete;
  ~AstNode();

  const AstNodeVariant& variant() const { return *this; }
  AstNodeVariant& variant() { return *this; }
};

// Calls `visit` with each child slot of the node (a std::unique_ptr<AstNode>&)
// in order: left then right, the operand, object then member, scope then
// body, a call's arguments as stored. A literal or a name has none. Walkers
// use it so that they need not list the node kinds themselves.
template <class Node, class Visit>
  requires std::is_same_v<std::remove_const_t<Node>, AstNode>
void for_each_child(Node& node, Visit&& visit) {
  std::visit(
      [&](auto& kind) {
        if constexpr (requires { kind.left; }) {
          visit(kind.left);
          visit(kind.right);
        } else if constexpr (requires { kind.operand; }) {
          visit(kind.operand);
        } else if constexpr (requires { kind.object; }) {
          visit(kind.object);
          visit(kind.member);
        } else if constexpr (requires { kind.scope; }) {
          visit(kind.scope);
          visit(kind.body);
        } else if constexpr (requires { kind.arguments; }) {
          for (auto& argument : kind.arguments) {
            visit(argument);
          }
        }
      },
      node.variant());
}

} // namespace tvx

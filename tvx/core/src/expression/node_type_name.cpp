#include "tvx/core/expression/node_type_name.hpp"

#include "tvx/core/expression/value_type_names.hpp"

namespace tvx {

std::string_view node_type_name(const AstNode& node) {
  return std::visit(
      [&node](const auto& kind) -> std::string_view {
        if constexpr (requires { kind.type; }) {
          return kind.type;
        } else {
          // The literals share their order with the first value kinds.
          return value_kind_type_names[node.index()];
        }
      },
      node.variant());
}

} // namespace tvx

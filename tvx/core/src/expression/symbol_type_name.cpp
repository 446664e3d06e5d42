/*
 * Gives the type name an expression has when it names a symbol.
 */
#include "tvx/core/expression/symbol_type_name.hpp"

namespace tvx {

std::optional<std::string_view> symbol_type_name(const Symbol& symbol) {
  return std::visit(
      [](const auto& kind) -> std::optional<std::string_view> {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, FunctionSymbol> || std::is_same_v<Kind, FunctionOverloadSet>) {
          return function_type_name;
        } else if constexpr (std::is_same_v<Kind, MethodSymbol> || std::is_same_v<Kind, MethodOverloadSet>) {
          return method_type_name;
        } else if constexpr (std::is_same_v<Kind, StructSymbol>) {
          // A struct's type is its own name, which is how object_members in the semantic analysis
          // gets from a type back to the struct.
          return kind.name;
        } else {
          return kind.type;
        }
      },
      symbol);
}

} // namespace tvx

#include "tvx/core/expression/expression_object_types.hpp"

#include "tvx/core/expression/symbol_scope.hpp"

namespace tvx {

const Scope* expression_object_types() {
  // The object types and their members are added here as they are written.
  static const Scope scope{};
  return &scope;
}

} // namespace tvx

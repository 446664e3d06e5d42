#include "tvx/core/expression/global_scope.hpp"

#include "tvx/core/expression/symbol_scope.hpp"

namespace tvx {

const Scope* global_scope() {
  // The built-in functions are added here as they are written.
  static const Scope scope{};
  return &scope;
}

} // namespace tvx

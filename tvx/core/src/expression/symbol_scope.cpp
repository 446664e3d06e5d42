/*
 * Stores symbols by name in scopes and looks names up through a chain of them, innermost scope
 * first. A struct symbol owns the scope of its members, so copying one copies its members too.
 */
#include "tvx/core/expression/symbol_scope.hpp"

namespace tvx {

StructSymbol::StructSymbol(std::string_view typeName) : name(typeName), members(std::make_unique<Scope>()) {}

StructSymbol::StructSymbol(const StructSymbol& other)
    : name(other.name), members(other.members ? std::make_unique<Scope>(*other.members) : nullptr) {}

StructSymbol& StructSymbol::operator=(const StructSymbol& other) {
  if (this != &other) {
    // Built in full before anything changes, so a failed copy leaves this
    // symbol as it was.
    StructSymbol copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Moving leaves the source with null members, a state the copy constructor accepts.
StructSymbol::StructSymbol(StructSymbol&&) noexcept = default;
StructSymbol& StructSymbol::operator=(StructSymbol&&) noexcept = default;
StructSymbol::~StructSymbol() = default;

std::string_view symbol_name(const Symbol& symbol) {
  return std::visit([](const auto& kind) { return kind.name; }, symbol);
}

// The first symbol of a name stays: a duplicate changes nothing and returns false.
bool insert_symbol(Scope& scope, Symbol symbol) {
  const std::string_view name = symbol_name(symbol);
  return scope.symbols.try_emplace(name, std::move(symbol)).second;
}

const Symbol* find_symbol(const ScopeChain& chain, std::string_view name, std::int32_t limit) {
  // A limit of 1 searches the innermost scope only; zero or less finds nothing.
  for (auto scope = chain.rbegin(); scope != chain.rend() && limit > 0; ++scope, --limit) {
    if (const auto found = (*scope)->symbols.find(name); found != (*scope)->symbols.end()) {
      return &found->second;
    }
  }
  return nullptr;
}

} // namespace tvx

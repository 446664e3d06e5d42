#pragma once

#include "tvx/core/expression/symbol_scope.hpp"

#include <optional>
#include <string_view>

namespace tvx {

// The type names of names that denote something callable rather than a
// value.
inline constexpr std::string_view function_type_name{"function"};
inline constexpr std::string_view method_type_name{"method"};

// The type name a symbol gives the node that names it: "function" for a
// function or function overload set, "method" for a method or method
// overload set, its own name for an object type, its declared type
// otherwise. Present for every symbol that holds a kind; a valueless symbol
// throws std::bad_variant_access.
std::optional<std::string_view> symbol_type_name(const Symbol& symbol);

// The text without its last character when that is "?" (one at most).
constexpr std::string_view strip_question_mark(std::string_view type) {
  return !type.empty() && type.back() == '?' ? type.substr(0, type.size() - 1) : type;
}

} // namespace tvx

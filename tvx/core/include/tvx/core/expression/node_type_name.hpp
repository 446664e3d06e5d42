#pragma once

#include "tvx/core/expression/ast_node.hpp"

#include <string_view>

namespace tvx {

// The expression type name of a node: the fixed name of a literal ("bool",
// "integer", "number", "string", "span"), otherwise the type the semantic
// analysis recorded in the node (empty before it has run). Throws
// std::bad_variant_access for a valueless node.
std::string_view node_type_name(const AstNode& node);

} // namespace tvx

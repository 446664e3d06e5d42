#pragma once

#include "tvx/core/expression/ast_node.hpp"

#include <string>

namespace tvx::testing {

// A syntax tree as one line of text, for tables of parser cases:
// literals as written (true, 7, 0.5, "text", 3 weeks), names plain or in
// brackets when they need them, and every other node as Kind(children...),
// e.g. Add(1, Multiply(2, 3)). A call prints its name, then its arguments
// in stored order (last argument of the text first): Call(f, c, b, a).
std::string ast_text(const AstNode& node);

} // namespace tvx::testing

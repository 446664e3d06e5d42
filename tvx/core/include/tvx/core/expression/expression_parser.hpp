#pragma once

#include "tvx/core/expression/ast_node.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tvx {

// 0 the root of the syntax tree, 1 one line of error text for the user.
using ExpressionParseResult = std::variant<std::unique_ptr<AstNode>, std::string>;

// The deepest nesting a text may have: parentheses, signs, with-expressions
// and arguments inside one another, and the depth of the tree it builds. A
// deeper text gives the error "Expression nested too deeply" instead of
// exhausting the call stack here or in the passes that walk the tree.
inline constexpr std::size_t max_expression_depth = 256;

// Parses an expression's full text (the user's text after any prefix the
// caller puts in front). Errors: "Empty expression"; "Error in expression at
// {line}:{column}" for a syntax error, with the line and byte column from the
// start of the text (also logged as a warning); "Internal error: {}" for a
// literal that does not convert, a call of something other than a name, or
// pieces left over ("More than one AST root"); "Expression nested too
// deeply". Never throws.
ExpressionParseResult parse_expression(std::string_view text);

// A syntax error of parse_expression counted in the text the user typed,
// when the caller put `hidden` characters (a prelude without line breaks)
// in front of it: the column of an error on the first line loses them, so
// that it points into what the user sees. Any other text is returned as it
// is.
std::string parse_error_in_typed_text(std::string_view error, std::size_t hidden);

} // namespace tvx

#pragma once

#include "tvx/core/expression/evaluation_result.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tvx {

class Activity;
class Layout;

// An expression compiled in the activity context: filter bounds, bar points
// and labels, graph elements.
//
// The semantic pass and the evaluator of the expression language are not in
// place yet: for now a compiled expression keeps its texts only, every text
// that parses compiles, and nothing can be evaluated. The texts and the
// equality are already those of the finished expression: `source` is the
// text as given, `fullText` the activity context's prelude followed by it.
// Its result type is unknown (node_type_name gives the empty text), so
// readers that accept only certain types use none of these expressions.
class ActivityExpression {
public:
  const std::string& source() const { return source_; }
  const std::string& fullText() const { return fullText_; }

  // The value for the activity under the layout (may be null). Until the
  // evaluator is in place, the reason "Expressions cannot be evaluated yet".
  EvaluationResult evaluate(const Activity& activity, const Layout* layout) const;

  // Equal when both texts are equal, byte for byte.
  friend bool operator==(const ActivityExpression&, const ActivityExpression&) = default;

private:
  friend class ActivityExpressionCompiler;
  ActivityExpression(std::string source, std::string fullText)
      : source_(std::move(source)), fullText_(std::move(fullText)) {}

  std::string source_;
  std::string fullText_;
};

// A text that did not parse, with the parser's message.
struct ExpressionParseError {
  std::string text;
  friend bool operator==(const ExpressionParseError&, const ExpressionParseError&) = default;
};

// A text that parsed but failed the checks, with the check's message.
struct ExpressionSemanticError {
  std::string text;
  friend bool operator==(const ExpressionSemanticError&, const ExpressionSemanticError&) = default;
};

// The outcome of compiling: 0 parse error, 1 semantic error, 2 the compiled
// expression.
using ActivityExpressionResult = std::variant<ExpressionParseError, ExpressionSemanticError, ActivityExpression>;

// The text put in front of an activity expression before it is parsed, so
// that the members of the context objects can be named alone (91 characters).
std::string_view activity_expression_prelude();

// Compiles a text in the activity context. An empty text gives the parse
// error "Expression cannot be empty"; a text the parser refuses gives its
// message (a text of blanks is not empty, but does not parse). Never throws
// for bad text.
ActivityExpressionResult compile_activity_expression(std::string_view text);

// The compiled expression of a result, or nothing for an error.
std::optional<ActivityExpression> activity_expression_if_valid(const ActivityExpressionResult& result);

// The type name of the expression's result ("date", "span", "integer", with
// a trailing "?" for an optional type); empty while the type is unknown.
std::string_view node_type_name(const ActivityExpression& expression);

} // namespace tvx

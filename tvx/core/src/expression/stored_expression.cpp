/*
 * Writes each kind of expression as a prefix naming the kind plus its escaped source text, and
 * reads it back by compiling that text again. The five deserializers differ only in the prefix and
 * compile function they hand to read_stored. A last function takes a date out of expression text
 * by compiling and evaluating it.
 */
#include "tvx/core/expression/stored_expression.hpp"

#include "tvx/core/expression/colon_escaping.hpp"
#include "tvx/core/expression/expression_evaluator.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx {

namespace {

// A logged text is cut to this many bytes: a stored text may be of any
// length.
constexpr std::size_t logged_text_limit = 1024;

template <class Kind>
std::optional<Kind> read_stored(std::string_view text, std::string_view prefix,
                                CompileResult<Kind> (*compile)(std::string_view)) {
  // No prefix here begins with another one: "ProjectExpression:" does not start with
  // "Expression:", so a text of one kind is refused by the readers of the others.
  if (!text.starts_with(prefix)) {
    TVX_LOG_ERROR("invalid string deserializing Expression: {}", text.substr(0, logged_text_limit));
    return std::nullopt;
  }
  // Only the part after the prefix is unescaped, as the prefix is matched with its own colon in
  // place.
  const std::string source = unescape_colons(text.substr(prefix.size()));
  return expression_if_valid(compile(source));
}

// Has exactly the signature that read_stored takes as its compile pointer.
ExpressionResult compile_plain(std::string_view text) { return compile_expression(text); }

} // namespace

// Each prefix is written out twice, here and in the matching deserialize_v1; the two must stay
// equal or stored texts can no longer be read.
std::string serialize_v1(const Expression& expression) {
  return format_escaped("Expression:{}", expression.source());
}
std::string serialize_v1(const ProjectExpression& expression) {
  return format_escaped("ProjectExpression:{}", expression.source());
}
std::string serialize_v1(const LayoutExpression& expression) {
  return format_escaped("LayoutExpression:{}", expression.source());
}
std::string serialize_v1(const ActivityExpression& expression) {
  return format_escaped("ActivityExpression:{}", expression.source());
}
std::string serialize_v1(const ResourceExpression& expression) {
  return format_escaped("ResourceExpression:{}", expression.source());
}

template <>
std::optional<Expression> deserialize_v1<Expression>(std::string_view text) {
  return read_stored<Expression>(text, "Expression:", compile_plain);
}
template <>
std::optional<ProjectExpression> deserialize_v1<ProjectExpression>(std::string_view text) {
  return read_stored<ProjectExpression>(text, "ProjectExpression:", compile_project_expression);
}
template <>
std::optional<LayoutExpression> deserialize_v1<LayoutExpression>(std::string_view text) {
  return read_stored<LayoutExpression>(text, "LayoutExpression:", compile_layout_expression);
}
template <>
std::optional<ActivityExpression> deserialize_v1<ActivityExpression>(std::string_view text) {
  return read_stored<ActivityExpression>(text, "ActivityExpression:", compile_activity_expression);
}
template <>
std::optional<ResourceExpression> deserialize_v1<ResourceExpression>(std::string_view text) {
  return read_stored<ResourceExpression>(text, "ResourceExpression:", compile_resource_expression);
}

std::optional<boost::gregorian::date> date_from_expression_text(std::string_view text) {
  const std::optional<Expression> expression = expression_if_valid(compile_expression(text));
  if (!expression) {
    return std::nullopt;
  }
  const auto* call = std::get_if<Call>(&expression->root()->variant());
  // Only a direct call of date is accepted; any other root gives nullopt, even if it would
  // evaluate to a date.
  if (!call || call->name != "date") {
    return std::nullopt;
  }
  // The value scope is empty, so the evaluation gets no values from outside the expression.
  const EvaluationResult result =
      evaluate_tree(expression->root().get(), expression->scopes(), ValueScope{},
                    resolved_symbols(expression->root()));
  // An error result makes the inner get_if null, and the outer one passes that null on, so errors
  // and values of other types both end in nullopt. Special times, such as not_a_date_time, have no
  // usable calendar day.
  const auto* date = std::get_if<Scalar<boost::posix_time::ptime>>(std::get_if<Value>(&result));
  if (!date || date->value.is_special()) {
    return std::nullopt;
  }
  // The time of day is dropped.
  return date->value.date();
}

} // namespace tvx

/*
 * Builds a criteria tree from XML elements. load_criteria picks a reader from a table by the
 * element's name, and the readers for not and container criteria call load_criteria again for
 * their children. A null result means the element did not read; the text passed along as why then
 * holds the first reason met, while the errors are logged where they occur. A container is the
 * exception to failure spreading upwards, since it drops unreadable children and stays.
 */
#include "tvx/convert/project_file/criteria_reader.hpp"

#include "tvx/convert/project_file/criteria_operand_text.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <array>
#include <string>
#include <string_view>

namespace tvx {
namespace {

// The first failure met is the reason a criteria tree does not read: an
// outer reader's failure follows from an inner one's.
void note_failure(std::string& why, std::string_view text) {
  // For a not criteria around an unknown element, the unknown type is noted first, and the later
  // text about the sub-criteria no longer replaces it.
  if (why.empty()) {
    why = text;
  }
}

// The messages name "unary" data tags for every attribute: they are the
// file format's own texts.
std::optional<CriteriaDataTag> read_data_tag(const tinyxml2::XMLElement& element, const char* attribute,
                                             std::string& why) {
  const auto text = attribute_text(element, attribute);
  if (!text) {
    TVX_LOG_ERROR("Could not get unary data tag");
    note_failure(why, "Could not get unary data tag");
    return std::nullopt;
  }
  std::optional<CriteriaDataTag> tag = deserialize_v1<CriteriaDataTag>(*text);
  if (!tag) {
    TVX_LOG_ERROR("Could not create unary data tag");
    note_failure(why, "Could not create unary data tag");
  }
  return tag;
}

// The operand may be a literal or an expression. The messages are those of read_data_tag, so the
// text alone does not tell which attribute failed.
std::optional<CriteriaValue> read_operand(const tinyxml2::XMLElement& element, const char* attribute,
                                          std::string& why) {
  const auto text = attribute_text(element, attribute);
  if (!text) {
    TVX_LOG_ERROR("Could not get unary data tag");
    note_failure(why, "Could not get unary data tag");
    return std::nullopt;
  }
  std::optional<CriteriaValue> operand = deserialize_criteria_operand(*text);
  if (!operand) {
    TVX_LOG_ERROR("Could not create unary data tag");
    note_failure(why, "Could not create unary data tag");
  }
  return operand;
}

std::optional<BinaryCriteriaOperator> read_binary_operator(const tinyxml2::XMLElement& element, std::string& why) {
  const auto text = attribute_text(element, tqd::operator_);
  if (!text) {
    TVX_LOG_ERROR("Could not get binary operator");
    note_failure(why, "Could not get binary operator");
    return std::nullopt;
  }
  const std::optional<BinaryCriteriaOperator> op = binary_criteria_operator_from_name(*text);
  if (!op) {
    TVX_LOG_ERROR("Could not create binary operator");
    note_failure(why, "Could not create binary operator");
  }
  return op;
}

// The data tag is read before the operator, so when both are bad the reason names the tag.
std::unique_ptr<Criteria> read_unary(const tinyxml2::XMLElement& element, std::string& why) {
  auto tag = read_data_tag(element, tqd::data_tag, why);
  if (!tag) {
    return nullptr;
  }
  const auto text = attribute_text(element, tqd::operator_);
  if (!text) {
    TVX_LOG_ERROR("Could not get unary operator");
    note_failure(why, "Could not get unary operator");
    return nullptr;
  }
  const std::optional<UnaryCriteriaOperator> op = unary_criteria_operator_from_string(*text);
  if (!op) {
    TVX_LOG_ERROR("Could not create unary operator");
    note_failure(why, "Could not create unary operator");
    return nullptr;
  }
  return std::make_unique<UnaryCriteria>(std::move(*tag), *op);
}

// The tested field and the operator of binary and ranged criteria.
struct LeftSide {
  CriteriaDataTag tag;
  BinaryCriteriaOperator op;
};

std::optional<LeftSide> read_left_side(const tinyxml2::XMLElement& element, std::string& why) {
  auto tag = read_data_tag(element, tqd::left_data_tag, why);
  if (!tag) {
    return std::nullopt;
  }
  const auto op = read_binary_operator(element, why);
  if (!op) {
    return std::nullopt;
  }
  return LeftSide{std::move(*tag), *op};
}

std::unique_ptr<Criteria> read_binary(const tinyxml2::XMLElement& element, std::string& why) {
  auto left = read_left_side(element, why);
  // The operand is read only after the left side succeeded, which keeps a second error out of the
  // log. A value therefore implies a left side, and the one test below covers both.
  auto value = left ? read_operand(element, tqd::right_data_tag, why) : std::nullopt;
  if (!value) {
    return nullptr;
  }
  return std::make_unique<BinaryCriteria>(std::move(left->tag), left->op, std::move(*value));
}

std::unique_ptr<Criteria> read_ranged(const tinyxml2::XMLElement& element, std::string& why) {
  auto left = read_left_side(element, why);
  auto lower = left ? read_operand(element, tqd::right_begin_data_tag, why) : std::nullopt;
  // Each step depends on the one before, so a present upper bound proves that the lower bound and
  // the left side are present too.
  auto upper = lower ? read_operand(element, tqd::right_end_data_tag, why) : std::nullopt;
  if (!upper) {
    return nullptr;
  }
  return std::make_unique<BinaryRangedCriteria>(std::move(left->tag), left->op, std::move(*lower), std::move(*upper));
}

std::unique_ptr<Criteria> read_not(const tinyxml2::XMLElement& element, std::string& why) {
  // Only the first child element is negated; further ones are ignored.
  const tinyxml2::XMLElement* child = element.FirstChildElement();
  if (!child) {
    TVX_LOG_ERROR("Could not get sub-criteria for not criteria");
    note_failure(why, "Could not get sub-criteria for not criteria");
    return nullptr;
  }
  // The caller's why is handed down, so the reason from the innermost reader is the one that
  // survives.
  std::unique_ptr<Criteria> negated = load_criteria(*child, why);
  if (!negated) {
    TVX_LOG_ERROR("Could not create sub-criteria for not criteria");
    note_failure(why, "Could not create sub-criteria for not criteria");
    return nullptr;
  }
  return std::make_unique<NotCriteria>(std::move(negated));
}

// Fails only on its own operator. A container without children, or one whose children all failed
// to read, is still returned.
std::unique_ptr<Criteria> read_container(const tinyxml2::XMLElement& element, std::string& why) {
  const auto text = attribute_text(element, tqd::reduce_operator);
  if (!text) {
    TVX_LOG_ERROR("Could not get container reduce operator");
    note_failure(why, "Could not get container reduce operator");
    return nullptr;
  }
  const std::optional<ContainerReduceOperator> op = container_reduce_operator_from_keyword(*text);
  if (!op) {
    TVX_LOG_ERROR("Could not create container reduce operator");
    note_failure(why, "Could not create container reduce operator");
    return nullptr;
  }
  auto container = std::make_unique<ContainerCriteria>(*op);
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    // A child that does not read is left out; the container stands.
    std::string childWhy;
    // The child's reason goes into a text of its own and is dropped. Written to why, it would stay
    // there although the container reads, and would keep a later, real failure from being noted.
    if (std::unique_ptr<Criteria> node = load_criteria(*child, childWhy)) {
      container->addChild(std::move(node));
    } else {
      TVX_LOG_ERROR("Could not create sub-criteria. Will skip and attempt to keep container criteria.");
    }
  }
  return container;
}

std::unique_ptr<Criteria> read_expression(const tinyxml2::XMLElement& element, std::string& why) {
  const auto text = attribute_text(element, tqd::expression);
  if (!text) {
    TVX_LOG_ERROR("No \"expression\" attribute in expression_criteria");
    note_failure(why, "No \"expression\" attribute in expression_criteria");
    return nullptr;
  }
  ActivityExpressionResult result = compile_activity_expression(*text);
  // Both error alternatives are ruled out before std::get below, which throws if the variant holds
  // another type.
  if (const auto* parse_error = std::get_if<ExpressionParseError>(&result)) {
    TVX_LOG_ERROR("Criteria expression string '{}' could not be parsed: {}", *text, parse_error->text);
    note_failure(why, fmt::format("its expression could not be parsed: {}", parse_error->text));
    return nullptr;
  }
  if (const auto* semantic_error = std::get_if<ExpressionSemanticError>(&result)) {
    TVX_LOG_ERROR("Criteria expression string '{}' has semantic error: {}", *text, semantic_error->text);
    note_failure(why, fmt::format("its expression has a semantic error: {}", semantic_error->text));
    return nullptr;
  }
  auto& expression = std::get<ActivityExpression>(result);
  // A criteria has to decide yes or no, so an expression that compiles but yields another type,
  // such as a number, is refused here, when the file is read.
  if (node_type_name(expression) != "bool") {
    TVX_LOG_ERROR("Criteria expression string '{}' does not evaluate to boolean", *text);
    note_failure(why, "its expression does not evaluate to boolean");
    return nullptr;
  }
  return std::make_unique<ExpressionCriteria>(std::move(expression));
}

// Ties an element name to its reader. A reader returns null on failure and notes the reason in its
// second argument.
struct CriteriaKind {
  std::string_view name;
  std::unique_ptr<Criteria> (*read)(const tinyxml2::XMLElement&, std::string&);
};

// Names are compared exactly, including case. A new kind of criteria needs a reader with the
// common signature, a row here and a larger array size.
constexpr std::array<CriteriaKind, 6> criteria_kinds{{
    {"unary_criteria", read_unary},
    {"binary_criteria", read_binary},
    {"binary_ranged_criteria", read_ranged},
    {"not_criteria", read_not},
    {"container_criteria", read_container},
    {"expression_criteria", read_expression},
}};

} // namespace

// Pass an empty why: a text already in it would be kept in place of the new reason. On success it
// is left as it came, even when a container skipped children.
std::unique_ptr<Criteria> load_criteria(const tinyxml2::XMLElement& element, std::string& why) {
  const std::string_view name = element.Name();
  for (const CriteriaKind& kind : criteria_kinds) {
    if (kind.name == name) {
      return kind.read(element, why);
    }
  }
  TVX_LOG_ERROR("Unknown criteria type '{}' when loading criteria", name);
  note_failure(why, fmt::format("Unknown criteria type '{}' when loading criteria", name));
  return nullptr;
}

// For callers that need only the tree; the reason is discarded here, but the errors are still
// logged.
std::unique_ptr<Criteria> load_criteria(const tinyxml2::XMLElement& element) {
  std::string why;
  return load_criteria(element, why);
}

} // namespace tvx

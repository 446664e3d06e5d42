/*
 * Writes a project's filters as nested XML elements: the section, one element per filter, and
 * below it the criteria tree, which is written by recursion. Element scopes are C++ objects, so
 * the nesting in the file follows the nesting of blocks and calls. Within an element the
 * attributes are written before any child, and a change here must keep that order.
 */
#include "tvx/convert/project_file/filters_writer.hpp"

#include "tvx/convert/project_file/criteria_operand_text.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/binary_ranged_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/not_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx {

namespace {

// A null attribute means that there is nothing extra to write.
void write_extra_criteria_attribute(ProjectXmlPrinter& printer, const XmlExtraAttribute* attribute) {
  if (attribute != nullptr) {
    printer.attribute(attribute->name, attribute->value);
  }
}

} // namespace

// The concrete type is found by trying one cast after another. The extra attribute goes on the
// outermost element only, because the recursive calls for children do not pass it on. A null
// `criteria` fails every cast and ends in the last branch, which logs and writes nothing.
void write_criteria(ProjectXmlPrinter& printer, const Criteria* criteria, const XmlExtraAttribute* rootAttribute) {
  if (const auto* unary = dynamic_cast<const UnaryCriteria*>(criteria)) {
    XmlElementScope element(printer, tqd::unary_criteria);
    printer.attribute(tqd::data_tag, serialize_v1(unary->tag()));
    printer.attribute(tqd::operator_, unary_criteria_operator_string(unary->op()));
    write_extra_criteria_attribute(printer, rootAttribute);
  } else if (const auto* binary = dynamic_cast<const BinaryCriteria*>(criteria)) {
    XmlElementScope element(printer, tqd::binary_criteria);
    printer.attribute(tqd::left_data_tag, serialize_v1(binary->tag()));
    printer.attribute(tqd::operator_, binary_criteria_operator_string(binary->op()));
    printer.attribute(tqd::right_data_tag, serialize_criteria_operand(binary->value()));
    write_extra_criteria_attribute(printer, rootAttribute);
  } else if (const auto* ranged = dynamic_cast<const BinaryRangedCriteria*>(criteria)) {
    XmlElementScope element(printer, tqd::binary_ranged_criteria);
    printer.attribute(tqd::left_data_tag, serialize_v1(ranged->tag()));
    printer.attribute(tqd::operator_, binary_criteria_operator_string(ranged->op()));
    // The two bounds are stored as separate attributes, the lower one as the begin and the upper
    // one as the end.
    printer.attribute(tqd::right_begin_data_tag, serialize_criteria_operand(ranged->lower()));
    printer.attribute(tqd::right_end_data_tag, serialize_criteria_operand(ranged->upper()));
    write_extra_criteria_attribute(printer, rootAttribute);
  } else if (const auto* negation = dynamic_cast<const NotCriteria*>(criteria)) {
    XmlElementScope element(printer, tqd::not_criteria);
    // This has to come before the recursion: once a child element is open, an attribute would no
    // longer belong to this one.
    write_extra_criteria_attribute(printer, rootAttribute);
    // A negation without an operand is still written, as an element with no child.
    if (negation->negated()) {
      write_criteria(printer, negation->negated());
    }
  } else if (const auto* container = dynamic_cast<const ContainerCriteria*>(criteria)) {
    XmlElementScope element(printer, tqd::container_criteria);
    printer.attribute(tqd::reduce_operator, container_reduce_operator_keyword(container->op()));
    write_extra_criteria_attribute(printer, rootAttribute);
    // Children are written in the order the container holds them, each as a direct child element
    // with no wrapper.
    for (const auto& child : container->children()) {
      write_criteria(printer, child.get());
    }
  } else if (const auto* expression = dynamic_cast<const ExpressionCriteria*>(criteria)) {
    XmlElementScope element(printer, tqd::expression_criteria);
    printer.attribute(tqd::expression, expression->expression().source());
    write_extra_criteria_attribute(printer, rootAttribute);
  } else {
    TVX_LOG_ERROR("unknown criteria type while saving");
  }
}

void write_filter(ProjectXmlPrinter& printer, const Filter& filter) {
  const std::string& uuid = cached_uuid_to_string(filter.getUuid());
  TVX_LOG_INFO("  - Saving filter '{}':{}", filter.getName(), uuid);
  XmlElementScope element(printer, tqd::filter);
  printer.attribute(tqd::name, filter.getName());
  // Name and uuid are both needed for the way back, as read_filter refuses an element that lacks
  // either.
  printer.attribute(tqd::uuid, uuid);
  // The criteria root stands directly under the filter, which is where criteria_element_of looks
  // for it.
  write_criteria(printer, filter.criteria());
}

void write_filters(ProjectXmlPrinter& printer, const Project& project) {
  TVX_LOG_INFO("- Saving filters");
  XmlElementScope element(printer, tqd::filters);
  for (const auto& filter : project.filters()) {
    write_filter(printer, *filter);
  }
}

} // namespace tvx

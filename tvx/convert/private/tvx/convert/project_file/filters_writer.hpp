#pragma once

#include "tvx/convert/project_file/project_xml_printer.hpp"

#include <string_view>

namespace tvx {

class Criteria;
class Filter;
class Project;

// One element per criteria node, its subtree as children:
// "unary_criteria" (data_tag, operator), "binary_criteria" (left_data_tag,
// operator, right_data_tag), "binary_ranged_criteria" (left_data_tag,
// operator, right_begin_data_tag, right_end_data_tag), "not_criteria",
// "container_criteria" (reduce_operator) and "expression_criteria"
// (expression). A null node or one of another kind writes nothing and logs
// the error "unknown criteria type while saving". Also the form of the
// criteria clipboard, which puts one attribute of its own (`rootAttribute`,
// name and value) on the top element after the others.
struct XmlExtraAttribute {
  std::string_view name;
  std::string_view value;
};
void write_criteria(ProjectXmlPrinter& printer, const Criteria* criteria,
                    const XmlExtraAttribute* rootAttribute = nullptr);

// "filter" (name, uuid) with its criteria tree; the form of the filters
// section and of a layout's quick filters.
void write_filter(ProjectXmlPrinter& printer, const Filter& filter);

// "filters": every filter of the project in list order; written also when
// there is none.
void write_filters(ProjectXmlPrinter& printer, const Project& project);

} // namespace tvx

#pragma once

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/project/file_version.hpp"

#include <cstddef>
#include <vector>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Project;

// The filters of the element's "filter" children (the filters section, a
// layout's quick filters), in document order. A filter needs a name and a
// non-nil uuid; its criteria are its first criteria element, a
// "container_criteria" preferred. A filter without criteria element is kept
// without criteria (a warning); one whose criteria do not read is left out,
// with a warning naming it and why, and one line counting those left out
// (their number also in `dropped`, when given). Every failure is logged;
// nothing is thrown.
std::vector<Filter> load_filters(const tinyxml2::XMLElement& element, std::size_t* dropped = nullptr);

// The project reader's filters step: the "filters" section (the older
// filter form in files below 5.1, converted) replaces the project's
// filters, also by an empty list. False when a filter was left out.
bool load_activity_filters(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project);

} // namespace tvx

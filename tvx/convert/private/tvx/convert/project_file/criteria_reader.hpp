#pragma once

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Criteria;

// The criteria tree of one criteria element (the forms write_criteria
// writes), or null when the element does not read; every failure is logged
// at error level, nothing is thrown. A container keeps the children that
// read and leaves out the others; a negation fails with its child. An
// expression criterion must have the type "bool". Recursion follows the
// element tree, whose depth the XML parser bounds.
std::unique_ptr<Criteria> load_criteria(const tinyxml2::XMLElement& element);
// The same; when the tree does not read, `why` tells the first failure met.
std::unique_ptr<Criteria> load_criteria(const tinyxml2::XMLElement& element, std::string& why);

} // namespace tvx

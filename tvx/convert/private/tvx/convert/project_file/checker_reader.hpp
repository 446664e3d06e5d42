#pragma once

#include "tvx/core/checker/cpm_checker_parameters.hpp"
#include "tvx/core/project/file_version.hpp"

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Project;

// The project reader's checker step: the thresholds and the last results
// of the root's "cpm_checker" element (current or older attribute names).
// Without the element the project keeps its thresholds and results. A
// threshold that is not a whole number throws attribute_conversion_error
// (the file is damaged); an unreadable or missing date of the results is
// today at 00:00; an unknown result text is Failed. Always true otherwise.
bool load_cpm_checker(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project);

// Fills the thresholds present in the element's "parameters" (or older
// "cpmparams") child; thresholds without attribute, or all of them without
// the child, keep their values.
void load_cpm_checker_parameters(CPMCheckerParameters& parameters, const tinyxml2::XMLElement& element);

} // namespace tvx

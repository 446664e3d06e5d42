#pragma once

// Reads the sightlines of a layout element: one element per sightline in
// files of version 5.1 and later, the six fixed lines kept as attributes of
// "sightlines" in files from 0.20 up to 5.1; older files have none.

#include "tvx/core/layout/sightline.hpp"
#include "tvx/core/project/file_version.hpp"

#include <optional>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Timescaling;

// Replaces the timescaling's sightlines by those of the element (an empty
// list when a current file has no "sightlines"); leaves them alone for
// files below 0.20. A damaged sightline is skipped with an error record. An
// older interval or a pen width that is not a number throws
// attribute_conversion_error, and the list is then not replaced.
void load_timescaling_sightlines(Timescaling& timescaling, const tinyxml2::XMLElement& layout_element,
                                 FileFormatVersion version);

// One "expression_sightline": its date expression, its pen and its "tag";
// none (logged) when the date does not compile.
std::optional<ExpressionSightline> load_expression_sightline(const tinyxml2::XMLElement& element,
                                                             FileFormatVersion version);

} // namespace tvx

/*
 * Turns an element's data attribute into a column tag; a missing attribute is passed on as empty
 * text, never as a null pointer.
 */
#include "tvx/convert/project_file/legacy_column_element.hpp"

#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/core/column/legacy_column_names.hpp"

#include <tinyxml2.h>

namespace tvx {

std::optional<ColumnDataTag> legacy_column_tag_from_element(const tinyxml2::XMLElement& element,
                                                            const Storepoint* storepoint) {
  const char* data = element.Attribute(tqd::data);
  return column_tag_from_legacy_name(data ? data : "", storepoint);
}

} // namespace tvx

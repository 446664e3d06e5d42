#pragma once

#include "tvx/core/activity_data/resource_data.hpp"
#include "tvx/core/expression/stored_form.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// "Resource:{}" with the stored key: "Name", "UUID", "Type", "Units Label",
// "Maximum", "Monetary Base", "Monetary Units Per Base", "Monetary Rate",
// "Monetary Cost Per Use"; "Resource:" for a tag out of range.
std::string serialize_v1(ResourceDataTag tag);

// The tag of a "Resource:" key (case-sensitive, nothing trimmed). A text
// without that prefix gives nothing silently, so that the caller can try the
// next family; any other rest logs "invalid string deserializing
// ResourceDataTag: {}" with the rest.
template <>
std::optional<ResourceDataTag> deserialize_v1<ResourceDataTag>(std::string_view key);

} // namespace tvx

#pragma once

#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/expression/stored_form.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// "Storepoint:{}" with the stored key: "UUID", "Name", "Start", "Finish",
// "Data Date"; "Storepoint:" for a tag out of range.
std::string serialize_v1(StorepointDataTag tag);

// The tag of a "Storepoint:" key (case-sensitive, nothing trimmed). A text
// without that prefix gives nothing silently, so that the caller can try the
// next family; any other rest logs "invalid string deserializing
// StorepointDataTag: {}" with the rest.
template <>
std::optional<StorepointDataTag> deserialize_v1<StorepointDataTag>(std::string_view key);

} // namespace tvx

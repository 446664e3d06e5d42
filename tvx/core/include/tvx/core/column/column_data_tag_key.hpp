#pragma once

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/expression/stored_form.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// ---- Stored keys ----
// "AboveComparison", "BelowComparison", "PreviousStorepoint",
// "NextStorepoint", "BaselineStorepoint"; empty for any other value.
std::string_view variance_storepoint_name(VarianceStorepoint storepoint);
// The value whose word equals the text exactly.
std::optional<VarianceStorepoint> variance_storepoint_from_name(std::string_view text);
// "Baseline", "Parent" or the storepoint's UUID text.
std::string alternative_storepoint_key(const AlternativeStorepoint& storepoint);

// The key under which files store the tag: the activity data tag's own key,
// "AlternativeStorepoint:{storepoint}:{key}", "Variance:{storepoint}:{key}"
// or "Blank".
std::string serialize_v1(const ColumnDataTag& tag);
// The tag of a stored key; nothing, with an error record naming the part
// that did not read, when the text is no key (a "Variance:" or
// "AlternativeStorepoint:" text without a second colon gives nothing
// silently). The split is at the first colon after the prefix, so the
// activity data tag's key may hold colons of its own.
template <>
std::optional<ColumnDataTag> deserialize_v1<ColumnDataTag>(std::string_view text);

} // namespace tvx

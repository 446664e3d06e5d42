#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/activity_data/resource_data.hpp"
#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/expression/stored_form.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tvx {

// The field that a unary, binary or ranged criterion tests: a field of the
// activity under test (0), of a resource (1) or of a storepoint (2). The
// three families share one key space in project files.
using CriteriaDataTag = std::variant<ActivityDataTag, ResourceDataTag, StorepointDataTag>;

// The field's value for the activity, read in a copy of the context whose
// activity is the one under test: the activity, resource or storepoint
// getter by the tag's family. Empty when the field has no value.
std::optional<ActivityData> criteria_tag_value(const CriteriaDataTag& tag, const Activity& activity,
                                               const DataContext& context);

// The stored key of whichever family the tag holds ("Activity:Early Start",
// "Resource:Name", "Storepoint:Data Date").
std::string serialize_v1(const CriteriaDataTag& tag);

// Tries the activity, the resource and the storepoint reader in turn; each
// declines a key of another family without a record. Nothing, without a
// record of its own, when no family reads the key.
template <>
std::optional<CriteriaDataTag> deserialize_v1<CriteriaDataTag>(std::string_view key);

} // namespace tvx

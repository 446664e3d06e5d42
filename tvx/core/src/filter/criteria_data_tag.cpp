/*
 * Treats the activity, resource and storepoint tag families as one variant, for reading a value
 * and for storing the tag as text. Each function hands over to the family's own function, chosen
 * by the variant's index, so the order of the alternatives must match the numbers used here.
 */
#include "tvx/core/filter/criteria_data_tag.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/expression/resource_symbols.hpp"
#include "tvx/core/expression/storepoint_symbols.hpp"

namespace tvx {

std::optional<ActivityData> criteria_tag_value(const CriteriaDataTag& tag, const Activity& activity,
                                               const DataContext& context) {
  // The getters take the activity from the context, so a copy is pointed at this one and the
  // caller's context stays as it was.
  DataContext own = context;
  own.activity = &activity;
  switch (tag.index()) {
  case 0: return activity_data_get(std::get<0>(tag), own);
  case 1: return resource_data_get(std::get<1>(tag), own);
  default: return storepoint_data_get(std::get<2>(tag), own);
  }
}

std::string serialize_v1(const CriteriaDataTag& tag) {
  return std::visit([](const auto& family) { return serialize_v1(family); }, tag);
}

// The text carries no mark of its family, so the families are tried in turn and the first that
// accepts the key wins. nullopt means that none did.
template <>
std::optional<CriteriaDataTag> deserialize_v1<CriteriaDataTag>(std::string_view key) {
  if (std::optional<ActivityDataTag> activity = deserialize_v1<ActivityDataTag>(key)) {
    return CriteriaDataTag{std::in_place_index<0>, *activity};
  }
  if (const std::optional<ResourceDataTag> resource = deserialize_v1<ResourceDataTag>(key)) {
    return CriteriaDataTag{std::in_place_index<1>, *resource};
  }
  if (const std::optional<StorepointDataTag> storepoint = deserialize_v1<StorepointDataTag>(key)) {
    return CriteriaDataTag{std::in_place_index<2>, *storepoint};
  }
  return std::nullopt;
}

} // namespace tvx

#include "tvx/core/filter/criteria_data_tag.hpp"

#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/expression/resource_symbols.hpp"
#include "tvx/core/expression/storepoint_symbols.hpp"

namespace tvx {

std::string serialize_v1(const CriteriaDataTag& tag) {
  return std::visit([](const auto& family) { return serialize_v1(family); }, tag);
}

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

/*
 * Reads single properties of a resource by tag. A tag is turned into a getter function, which
 * wraps the property as activity data of a fixed kind, and resource_data_get applies that getter
 * to the resource in the context. Names for the tags come from a separate table.
 */
#include "tvx/core/activity_data/resource_data.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/core/time/base_unit_label.hpp"

#include <array>
#include <string>

namespace tvx {

namespace {

// Indexed by the tag's number, so the order must follow ResourceDataTag.
constexpr std::array<std::string_view, resource_data_tag_count> resource_tag_names{
    "Name", "UUID", "Type", "Units Label", "Maximum", "Monetary Base", "Monetary Units Per Base", "Monetary Rate",
    "Monetary Cost Per Use"};

// Checks the number before it is used as an index, since a cast can produce a tag with no name.
bool is_valid(ResourceDataTag tag) {
  const auto number = static_cast<std::int32_t>(tag);
  return number >= 0 && number < resource_data_tag_count;
}

} // namespace

std::string_view resource_data_tag_name(ResourceDataTag tag) {
  return is_valid(tag) ? resource_tag_names[static_cast<std::size_t>(tag)] : std::string_view{};
}

// The getters capture nothing, so one can be fetched once and applied to many resources.
ResourceDataGetter data_get_fn(ResourceDataTag tag) {
  switch (tag) {
  case ResourceDataTag::Name:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::Text>(resource.name()); };
  case ResourceDataTag::Uuid:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::Uuid>(resource.uuid()); };
  case ResourceDataTag::Type:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::ResourceType>(resource.type()); };
  case ResourceDataTag::UnitsLabel:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::Text>(resource.unitsLabel()); };
  case ResourceDataTag::Maximum:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::Double>(resource.maximum()); };
  case ResourceDataTag::MonetaryBase:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::Text>(std::string(base_unit_label(resource.monetaryBase()))); };
  case ResourceDataTag::MonetaryUnitsPerBase:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::Int32>(resource.monetaryUnitsPerBase()); };
  case ResourceDataTag::MonetaryRate:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::Currency>(resource.monetaryRate()); };
  case ResourceDataTag::MonetaryCostPerUse:
    return [](const Resource& resource) { return make_activity_data<ActivityDataKind::Currency>(resource.monetaryCostPerUse()); };
  }
  // A tag without a case gives an empty getter, which callers must test before calling.
  return {};
}

std::optional<ActivityData> resource_data_get(ResourceDataTag tag, const DataContext& context) {
  const ResourceDataGetter getter = data_get_fn(tag);
  // An unknown tag and a context without a resource both give an empty result.
  if (!getter || !context.resource) {
    return std::nullopt;
  }
  return getter(*context.resource);
}

} // namespace tvx

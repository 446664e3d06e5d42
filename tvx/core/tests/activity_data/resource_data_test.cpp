/*
 * Reads a resource's data by tag in two ways and checks that both give the same value:
 * resource_data_get takes the resource from a DataContext, while data_get_fn returns a function
 * that is called on the resource itself. The context holds only a pointer, so a test builds the
 * resource first and keeps it alive while the context is in use. A missing resource and a tag out
 * of range both give an empty optional.
 */
#include "tvx/core/activity_data/resource_data.hpp"

#include "tvx/core/resource/resource.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

TEST(ResourceData, EveryTagGivesItsValueAndKind) {
  // The UUID is not among the constructor's arguments, so the table below asks the object for it.
  const Resource crane("Crane", ResourceType::NonLabor, "", 2.5, BaseUnit::Hours, 8, currency_t{120000},
                       currency_t{50000});
  struct Case {
    ResourceDataTag tag;
    std::string name;
    ActivityData value;
  };
  const Case cases[] = {
      {ResourceDataTag::Name, "Name", std::string("Crane")},
      {ResourceDataTag::Uuid, "UUID", crane.uuid()},
      {ResourceDataTag::Type, "Type", ResourceType::NonLabor},
      {ResourceDataTag::UnitsLabel, "Units Label", std::string()},
      {ResourceDataTag::Maximum, "Maximum", 2.5},
      {ResourceDataTag::MonetaryBase, "Monetary Base", std::string("Hours")},
      {ResourceDataTag::MonetaryUnitsPerBase, "Monetary Units Per Base", std::int32_t{8}},
      {ResourceDataTag::MonetaryRate, "Monetary Rate", currency_t{120000}},
      {ResourceDataTag::MonetaryCostPerUse, "Monetary Cost Per Use", currency_t{50000}},
  };
  DataContext context;
  context.resource = &crane;
  for (const Case& c : cases) {
    EXPECT_EQ(resource_data_tag_name(c.tag), c.name);
    const std::optional<ActivityData> value = resource_data_get(c.tag, context);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(value) << c.name;
    EXPECT_EQ(*value, c.value) << c.name;
    EXPECT_EQ(data_get_fn(c.tag)(crane), c.value) << c.name;
  }
}

TEST(ResourceData, AMonetaryBaseOutOfRangeIsAnEmptyText) {
  const Resource odd("Odd", ResourceType::Labor, "", 0.0, static_cast<BaseUnit>(9), 1, currency_t{}, currency_t{});
  DataContext context;
  context.resource = &odd;
  // The result still holds a value, an empty text, unlike the empty optional that a bad tag gives.
  EXPECT_EQ(resource_data_get(ResourceDataTag::MonetaryBase, context), ActivityData(std::string()));
}

TEST(ResourceData, TagsOutOfRangeAndMissingResourcesGiveNoValue) {
  const Resource crane("Crane");
  DataContext context;
  // Name is a valid tag, so only the null resource can be the cause here. The pointer is set
  // before the bad tags are tried, so that they fail for their own reason.
  EXPECT_FALSE(resource_data_get(ResourceDataTag::Name, context));
  context.resource = &crane;
  EXPECT_FALSE(data_get_fn(static_cast<ResourceDataTag>(9)));
  EXPECT_FALSE(resource_data_get(static_cast<ResourceDataTag>(9), context));
  EXPECT_FALSE(resource_data_get(static_cast<ResourceDataTag>(-1), context));
  EXPECT_EQ(resource_data_tag_name(static_cast<ResourceDataTag>(9)), "");
}

} // namespace
} // namespace tvx

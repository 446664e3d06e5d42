/*
 * A datum and the name of its declared type go into to_value, and the Value that comes out is
 * compared whole, so both its kind and its content must agree. The first test covers scalars,
 * their optional forms and the two failure texts, the second covers object pointers and lists of
 * activities. Failures come back as ordinary text values, not as exceptions or a separate error
 * kind.
 */
#include "tvx/core/expression/value_from_activity_data.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "expression/evaluation_outcome.hpp"

#include <boost/date_time/posix_time/time_parsers.hpp>
#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// This text answers a type name that to_value can't produce, the next one a known type whose datum
// is absent or of another kind.
constexpr std::string_view unsupported = "Internal Error: Unsupported Value Type";
constexpr std::string_view mismatch = "Internal Error: Value does not match its declared type";

using testing::text_value;

TEST(ValueFromActivityData, PlainAndOptionalKinds) {
  const ptime start = time_from_string("2023-10-15 08:00:00");
  const boost::uuids::uuid id = boost::uuids::string_generator()("00112233-4455-6677-8899-aabbccddeeff");
  struct Case {
    std::optional<ActivityData> datum;
    std::string_view type;
    Value value;
  };
  const std::vector<Case> cases{
      {ActivityData{true}, "bool", Scalar<bool>{true}},
      {ActivityData{std::int32_t{7}}, "integer", Scalar<int>{7}},
      {ActivityData{2.5}, "number", Scalar<double>{2.5}},
      {ActivityData{std::string("A100")}, "string", text_value("A100")},
      {ActivityData{BaseSpan{3, BaseUnit::Weeks}}, "span", Scalar<BaseSpan>{BaseSpan{3, BaseUnit::Weeks}}},
      {ActivityData{start}, "date", Scalar<ptime>{start}},
      {ActivityData{id}, "uuid", Scalar<boost::uuids::uuid>{id}},
      {ActivityData{currency_t{1500}}, "currency", Scalar<currency_t>{currency_t{1500}}},
      {ActivityData{percent_t{0.5}}, "percent", Scalar<percent_t>{percent_t{0.5}}},
      {ActivityData{false}, "bool?", Scalar<std::optional<bool>>{false}},
      {ActivityData{std::int32_t{7}}, "integer?", Scalar<std::optional<int>>{7}},
      {ActivityData{start}, "date?", Scalar<std::optional<ptime>>{start}},
      {std::nullopt, "date?", Scalar<std::optional<ptime>>{}},
      {std::nullopt, "bool?", Scalar<std::optional<bool>>{}},
      {std::nullopt, "string?", Scalar<std::optional<std::string>>{}},
      {std::nullopt, "percent?", Scalar<std::optional<percent_t>>{}},
      {ActivityData{ActivityType::StartMilestone}, "string", text_value("StartMilestone")},
      {ActivityData{ActivityType::Hammock}, "string?", text_value("Hammock")},
      {ActivityData{static_cast<ActivityType>(9)}, "string", text_value("")},
      {ActivityData{true}, "__resource_type", text_value(unsupported)},
      {ActivityData{true}, "__activity_type", text_value(unsupported)},
      {ActivityData{true}, "[__resource_type]", text_value(unsupported)},
      {ActivityData{true}, "Bool", text_value(unsupported)},
      {ActivityData{true}, "bool??", text_value(unsupported)},
      {std::nullopt, "__calendar_type?", text_value(unsupported)},
      {std::nullopt, "date", text_value(mismatch)},
      {ActivityData{std::int32_t{7}}, "number", text_value(mismatch)},
      {ActivityData{2.5}, "integer?", text_value(mismatch)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_value(c.datum, c.type), c.value) << c.type;
  }
}

TEST(ValueFromActivityData, ObjectsAndActivityLists) {
  Storepoint storepoint("Current", BaseUnit::Days, nullptr);
  const Activity* a = storepoint.createActivity(Activity("A", &storepoint));
  const Activity* b = storepoint.createActivity(Activity("B", &storepoint));
  Calendar calendar("Standard");

  EXPECT_EQ(to_value(ActivityData{&calendar}, "__calendar_type"), Value{TvxObject<Calendar>{&calendar}});
  // A null pointer is a present datum, unlike nullopt, and gives an object value that holds null
  // instead of the mismatch text.
  EXPECT_EQ(to_value(ActivityData{static_cast<const Calendar*>(nullptr)}, "__calendar_type"),
            Value{TvxObject<Calendar>{nullptr}});
  EXPECT_EQ(to_value(ActivityData{static_cast<const CostAccount*>(nullptr)}, "__cost_account_type"),
            Value{TvxObject<CostAccount>{nullptr}});
  EXPECT_EQ(to_value(ActivityData{&storepoint}, "__storepoint_type"), Value{TvxObject<Storepoint>{&storepoint}});
  // Both the pointer and the type name are supported here, but they name different classes.
  EXPECT_EQ(to_value(ActivityData{&calendar}, "__storepoint_type"), text_value(mismatch));

  // The repeated b shows that the list keeps its order and its duplicates.
  const Value list = to_value(ActivityData{std::vector<const Activity*>{b, a, b}}, "[__activity_type]");
  // Pins the position of the activity list among the alternatives of Value; adding or moving an
  // alternative before it changes this number.
  ASSERT_EQ(list.index(), 25u);
  const auto& items = std::get<Array<TvxObject<const Activity>>>(list).items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].object, b);
  EXPECT_EQ(items[1].object, a);
  EXPECT_EQ(items[2].object, b);
  EXPECT_EQ(to_value(ActivityData{std::vector<const Activity*>{}}, "[__activity_type]"),
            Value{Array<TvxObject<const Activity>>{}});

  // Copies own their lists and share the activities.
  Value copy = list;
  std::get<Array<TvxObject<const Activity>>>(copy).items.pop_back();
  EXPECT_EQ(std::get<Array<TvxObject<const Activity>>>(list).items.size(), 3u);
  EXPECT_EQ(std::get<Array<TvxObject<const Activity>>>(copy).items[0].object, b);
}

} // namespace
} // namespace tvx

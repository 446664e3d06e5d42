/*
 * Checks how the value typed in a row becomes a stored user defined value, how a stored value is
 * shown again, and which values a selection of activities has in common. The first tests convert
 * single values and need no project. The fixture then provides a storepoint with activities, a
 * selection and two fields; its tests set values, choose members and expect one result per field,
 * in the order of the field list. A missing result means that the members do not all share a
 * value.
 */
#include "tvx/ui/wx/dialogs/user_defined_value_entry.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <functional>

#include <limits>
#include <stdexcept>

namespace tvx::ui::wx {
namespace {

using tvx::testing::at;

// What a row takes, by type: what is stored, or a clear.
TEST(UserDefinedValueEntryTest, EnteredValuesPerType) {
  // The limits of a stored amount. Amounts are kept in thousandths, so 9.3e15 would become 9.3e18,
  // beyond the roughly 9.22e18 that 64 bits hold; it stops at the limit instead of wrapping.
  constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();
  // A percentage is stored as a fraction, 12.5 as 0.125, and may be entered as a whole number too.
  // Currency rounds halves away from zero: 0.0625 is 62.5 thousandths and becomes 63, its negative
  // -63. An empty text or an unset date means clear, which is nullopt.
  const struct {
    const char* name;
    UserDefinedType type;
    UdfEntry entry;
    std::optional<UserDefinedValue> stored;
  } cases[] = {
      {"text", UserDefinedType::Text, std::string("Zone \xc3\xa4"), UserDefinedValue(std::string("Zone \xc3\xa4"))},
      {"empty text clears", UserDefinedType::Text, std::string(), std::nullopt},
      {"date", UserDefinedType::Date, at(2024, 3, 4), UserDefinedValue(at(2024, 3, 4))},
      {"no date clears", UserDefinedType::Date, DateTime(), std::nullopt},
      {"duration in base unit", UserDefinedType::Duration, std::int64_t{5}, UserDefinedValue(BaseSpan{5, BaseUnit::Hours})},
      {"percent", UserDefinedType::Percent, 12.5, UserDefinedValue(percent_t{0.125})},
      {"percent typed whole", UserDefinedType::Percent, std::int64_t{50}, UserDefinedValue(percent_t{0.5})},
      {"currency", UserDefinedType::Currency, 1.25, UserDefinedValue(currency_t{1250})},
      {"currency half up", UserDefinedType::Currency, 0.0625, UserDefinedValue(currency_t{63})},
      {"currency half down", UserDefinedType::Currency, -0.0625, UserDefinedValue(currency_t{-63})},
      {"currency from 2^63", UserDefinedType::Currency, 9.3e15, UserDefinedValue(currency_t{int64_max})},
      {"currency below -2^63", UserDefinedType::Currency, -9.3e15, UserDefinedValue(currency_t{int64_min})},
      {"boolean", UserDefinedType::Boolean, true, UserDefinedValue(true)},
      {"number", UserDefinedType::Number, -2.5, UserDefinedValue(-2.5)},
  };
  for (const auto& test : cases) {
    // The unit matters to the duration case, where an entered 5 becomes 5 hours.
    EXPECT_EQ(udf_value_from_entry(test.type, test.entry, BaseUnit::Hours), test.stored) << test.name;
  }
  // Unspecified clears whatever the type.
  for (int type = 0; type < user_defined_field_type_count; ++type) {
    // The cast reaches each type by its number, so the types must count up from 0 without gaps and
    // the count must keep pace with them.
    EXPECT_EQ(udf_value_from_entry(static_cast<UserDefinedType>(type), std::monostate{}, BaseUnit::Days), std::nullopt);
  }
}

// An entry of the wrong kind is an invalid argument, and so is a fraction for a duration; a whole
// number too large for a duration is out of range.
TEST(UserDefinedValueEntryTest, EntriesATypeCannotTakeThrow) {
  EXPECT_THROW(udf_value_from_entry(UserDefinedType::Text, 1.5, BaseUnit::Days), std::invalid_argument);
  EXPECT_THROW(udf_value_from_entry(UserDefinedType::Boolean, std::string("yes"), BaseUnit::Days),
               std::invalid_argument);
  EXPECT_THROW(udf_value_from_entry(UserDefinedType::Duration, 1.5, BaseUnit::Days), std::invalid_argument);
  // 2^31 is one more than a signed 32-bit count can hold. The shift is done in 64 bits, as a
  // 32-bit int could not hold the result.
  EXPECT_THROW(udf_value_from_entry(UserDefinedType::Duration, std::int64_t{1} << 31, BaseUnit::Days),
               std::out_of_range);
  // The lower limit reaches one further than the upper, so -2^31 still fits.
  EXPECT_EQ(udf_value_from_entry(UserDefinedType::Duration, -(std::int64_t{1} << 31), BaseUnit::Days),
            UserDefinedValue(BaseSpan{std::numeric_limits<std::int32_t>::min(), BaseUnit::Days}));
}

// The way back from storage: the fraction 0.125 shows as 12.5 and 1250 thousandths as 1.25. A
// duration loses its unit here, so the unit must be supplied again when the entry is read back.
TEST(UserDefinedValueEntryTest, ShownFormPerType) {
  EXPECT_EQ(udf_entry_of(std::string("Zone")), UdfEntry(std::string("Zone")));
  EXPECT_EQ(udf_entry_of(at(2024, 3, 4, 8)), UdfEntry(at(2024, 3, 4, 8)));
  EXPECT_EQ(udf_entry_of(BaseSpan{5, BaseUnit::Weeks}), UdfEntry(std::int64_t{5})) << "the unit is not shown";
  EXPECT_EQ(udf_entry_of(percent_t{0.125}), UdfEntry(12.5));
  EXPECT_EQ(udf_entry_of(currency_t{1250}), UdfEntry(1.25));
  EXPECT_EQ(udf_entry_of(false), UdfEntry(false));
  EXPECT_EQ(udf_entry_of(3.5), UdfEntry(3.5));
}

TEST(UserDefinedValueEntryTest, ValuesDiffer) {
  const UserDefinedValue text("a"), other_text("A"), days(BaseSpan{5, BaseUnit::Days}),
      weeks(BaseSpan{5, BaseUnit::Weeks}), percent(percent_t{0.5}), number(0.5);
  // A null pointer stands for "no value": two of them are equal, one against a value is a
  // difference.
  EXPECT_FALSE(udf_values_differ(nullptr, nullptr));
  EXPECT_TRUE(udf_values_differ(&text, nullptr));
  EXPECT_TRUE(udf_values_differ(nullptr, &text));
  EXPECT_FALSE(udf_values_differ(&text, &text));
  EXPECT_TRUE(udf_values_differ(&text, &other_text));
  EXPECT_TRUE(udf_values_differ(&days, &weeks)) << "same count, other unit";
  // Both hold 0.5, so comparing the numbers alone would miss this.
  EXPECT_TRUE(udf_values_differ(&percent, &number)) << "other type";
}

// Three activities in one storepoint and two fields. Each test sets its own values, so an activity
// starts without any.
class SharedUdfValuesTest : public ::testing::Test {
protected:
  SharedUdfValuesTest() {
    storepoint = project.createStorepoint("Planned", true);
    for (const char* id : {"A1", "A2", "A3"}) {
      activities.push_back(storepoint->createActivity(Activity(id, storepoint)));
    }
    selection.setStorepoint(storepoint);
    // Fixes the order of the results: index 0 is the zone and index 1 the cost throughout the
    // tests. The list points at members of this fixture, so it is valid only as long as the
    // fixture lives.
    fields = {&zone, &cost};
  }
  // Replaces the selection instead of adding to it, so that successive calls in a test do not mix.
  void select(std::initializer_list<Activity*> members) {
    selection.clear();
    for (Activity* member : members) {
      selection.add(member);
    }
  }
  Project project;
  Storepoint* storepoint = nullptr;
  std::vector<Activity*> activities;
  ActivitySelection selection;
  UserDefinedField zone{"Zone", UserDefinedType::Text};
  UserDefinedField cost{"Cost", UserDefinedType::Currency};
  std::vector<const UserDefinedField*> fields;
};

TEST_F(SharedUdfValuesTest, ShownWhenAllAgree) {
  // With nothing selected there is still one entry per field, each without a value, and not an
  // empty list.
  EXPECT_EQ(shared_udf_values(selection, fields), (std::vector<std::optional<UserDefinedValue>>(2)));
  for (Activity* activity : activities) {
    activity->setUserDefinedValue(zone.uuid(), std::string("North"));
  }
  activities[0]->setUserDefinedValue(cost.uuid(), currency_t{1250});
  activities[2]->setUserDefinedValue(cost.uuid(), currency_t{1250});
  select({activities[0], activities[1], activities[2]});
  const auto three = shared_udf_values(selection, fields);
  EXPECT_EQ(three[0], UserDefinedValue(std::string("North")));
  EXPECT_EQ(three[1], std::nullopt) << "A2 lacks the cost";
  select({activities[0], activities[2]});
  EXPECT_EQ(shared_udf_values(selection, fields)[1], UserDefinedValue(currency_t{1250}));
  activities[2]->setUserDefinedValue(cost.uuid(), currency_t{1251});
  // The selection was not rebuilt after the change, so the values must be read anew at each call.
  EXPECT_EQ(shared_udf_values(selection, fields)[1], std::nullopt) << "values differ";
  select({activities[1]});
  // A single member without a value gives the same nullopt as members that disagree; the result
  // does not tell the two apart.
  EXPECT_EQ(shared_udf_values(selection, fields)[1], std::nullopt) << "one without a value";
}

// Values set in another order, a value of a field not listed, and a few
// members of a larger storepoint (visited through the member set).
TEST_F(SharedUdfValuesTest, OrderOfValuesAndSizeOfTheSelectionDoNotMatter) {
  // Set on one activity but left out of the field list: it must neither appear in the result nor
  // disturb the fields beside it.
  const UserDefinedField other("Other", UserDefinedType::Number);
  activities[0]->setUserDefinedValue(zone.uuid(), std::string("North"));
  activities[0]->setUserDefinedValue(cost.uuid(), currency_t{5});
  activities[2]->setUserDefinedValue(other.uuid(), 1.0);
  activities[2]->setUserDefinedValue(cost.uuid(), currency_t{5});
  activities[2]->setUserDefinedValue(zone.uuid(), std::string("North"));
  select({activities[0], activities[2]});
  EXPECT_EQ(shared_udf_values(selection, fields),
            (std::vector<std::optional<UserDefinedValue>>{UserDefinedValue(std::string("North")),
                                                          UserDefinedValue(currency_t{5})}));
  // Grows the storepoint to 23 activities while the selection stays at two, so that the members
  // are a small share of it.
  for (int i = 0; i < 20; ++i) {
    storepoint->createActivity(Activity("B" + std::to_string(i), storepoint));
  }
  select({activities[0], activities[2]});
  EXPECT_EQ(shared_udf_values(selection, fields)[1], UserDefinedValue(currency_t{5}));
  activities[2]->setUserDefinedValue(zone.uuid(), std::string("South"));
  EXPECT_EQ(shared_udf_values(selection, fields)[0], std::nullopt);
  // Fields are judged one by one: the zones now differ, yet the cost is still shared.
  EXPECT_EQ(shared_udf_values(selection, fields)[1], UserDefinedValue(currency_t{5}));
}

// Many members, compared several at a time: a difference, a missing value
// or another order of values in any one of them, wherever it stands.
TEST_F(SharedUdfValuesTest, EachMemberOfALargeSelectionCounts) {
  // Gives 13 activities with the three of the fixture, so the valid indexes are 0 to 12.
  for (int i = 0; i < 10; ++i) {
    activities.push_back(storepoint->createActivity(Activity("B" + std::to_string(i), storepoint)));
  }
  const UserDefinedValue north(std::string("North"));
  const UserDefinedValue five(currency_t{5});
  // odd is the index, from 0, of the one activity that change alters; the names count from one, so
  // "sixth" is index 5. The members zone and cost are the expected results, while the same words
  // inside the lambdas mean the fixture's fields.
  struct Case {
    const char* name;
    std::size_t odd;
    std::function<void(Activity&)> change;
    std::optional<UserDefinedValue> zone;
    std::optional<UserDefinedValue> cost;
  };
  const Case cases[] = {
      {"all agree", 0, [](Activity&) {}, north, five},
      {"sixth differs in zone", 5, [&](Activity& a) { a.setUserDefinedValue(zone.uuid(), std::string("South")); },
       std::nullopt, five},
      {"last lacks the cost", 12, [&](Activity& a) { a.eraseUserDefinedValue(cost.uuid()); }, north, std::nullopt},
      {"ninth set in the other order", 8,
       [&](Activity& a) {
         // Erased and set again after the cost, so the value is the same and only the order of
         // setting differs; the shared result must not change.
         a.eraseUserDefinedValue(zone.uuid());
         a.setUserDefinedValue(zone.uuid(), north);
       },
       north, five},
      {"tenth set in the other order, another cost", 9,
       [&](Activity& a) {
         a.eraseUserDefinedValue(zone.uuid());
         a.setUserDefinedValue(zone.uuid(), north);
         // The differing cost must be noticed although this member's values also stand in another
         // order.
         a.setUserDefinedValue(cost.uuid(), currency_t{6});
       },
       north, std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    selection.clear();
    for (Activity* activity : activities) {
      // Both are erased before either is set, so that a value missing or set in another order in
      // the case before does not carry over into this one.
      activity->eraseUserDefinedValue(zone.uuid());
      activity->eraseUserDefinedValue(cost.uuid());
      activity->setUserDefinedValue(zone.uuid(), north);
      activity->setUserDefinedValue(cost.uuid(), five);
      selection.add(activity);
    }
    // Applied when all members are already selected, so the result has to reflect values changed
    // after they were added.
    test.change(*activities[test.odd]);
    EXPECT_EQ(shared_udf_values(selection, fields),
              (std::vector<std::optional<UserDefinedValue>>{test.zone, test.cost}));
  }
}

} // namespace
} // namespace tvx::ui::wx

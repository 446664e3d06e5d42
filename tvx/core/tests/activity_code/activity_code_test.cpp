/*
 * Checks an activity code as an ordered list of values beside one separate none value, with user
 * defined field values attached to the code itself or to single listed values. UUIDs and names
 * both have to stay unique in the list, so adding and renaming refuse clashes. The none value is
 * reached through its UUID only and takes neither a color nor field values. Field values share the
 * life of their value: they go when it is removed and are carried along when the code is copied.
 */
#include "tvx/core/activity_code/activity_code.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

// Keeps the order of the list, so comparing the result checks positions as well as names. The none
// value doesn't show up, as values() leaves it out.
std::vector<std::string> names_of(const ActivityCode& code) {
  std::vector<std::string> names;
  for (const ActivityCodeValue& value : code.values()) {
    names.push_back(value.name());
  }
  return names;
}

class ActivityCodeTest : public ::testing::Test {
protected:
  // The list order A, B, C is what the expected valueOrder results of 1, 2 and 3 rest on.
  ActivityCodeTest() : code("Area", generate_uuid()) {
    code.addValue(ActivityCodeValue("A", a));
    code.addValue(ActivityCodeValue("B", b));
    code.addValue(ActivityCodeValue("C", c));
  }

  const uuid a = generate_uuid();
  const uuid b = generate_uuid();
  const uuid c = generate_uuid();
  const uuid field = generate_uuid();
  ActivityCode code;
};

TEST(ActivityCodeValue, MatchesByUuidOrNameAndComparesEveryField) {
  const uuid id = generate_uuid();
  const ActivityCodeValue north("North", id);
  // One equal part is enough for matches: the same UUID under another name, or the same name under
  // another UUID. Equality is stricter and takes the color into account too.
  EXPECT_TRUE(north.matches(ActivityCodeValue("South", id)));
  EXPECT_TRUE(north.matches(ActivityCodeValue("North", generate_uuid())));
  EXPECT_FALSE(north.matches(ActivityCodeValue("South", generate_uuid())));

  ActivityCodeValue coloured = north;
  EXPECT_EQ(coloured, north);
  coloured.setColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_NE(coloured, north);
  // Clearing the color has to restore equality, so an unset color is a state of its own and not
  // some default color.
  coloured.setColor(std::nullopt);
  EXPECT_EQ(coloured, north);
}

TEST(ActivityCodeConstruction, NewCodeHasOnlyItsNoneValue) {
  const uuid none = generate_uuid();
  const ActivityCode code("Phase", generate_uuid(), none);
  EXPECT_TRUE(code.values().empty());
  // The none value can be had by UUID although values() is empty. The lookups by name below pass
  // it over, so its name can't be used to reach it.
  ASSERT_NE(code.getValue(none), nullptr);
  EXPECT_EQ(code.getValue(none)->name(), "<none>");
  EXPECT_FALSE(code.getValue(none)->color().has_value());
  EXPECT_EQ(code.findValue("<none>"), nullptr);
  EXPECT_FALSE(code.hasValue("<none>"));

  // Without a third argument the code makes its own none UUID, which must be neither nil nor the
  // UUID of the code.
  const ActivityCode other("Phase", generate_uuid());
  EXPECT_FALSE(other.noneUuid().is_nil());
  EXPECT_NE(other.noneUuid(), other.uuid());
}

TEST_F(ActivityCodeTest, AddingRefusesReservedEmptyAndClashingValues) {
  // Both reserved names and the empty name are refused whatever the UUID.
  EXPECT_FALSE(code.addValue(ActivityCodeValue("<none>", generate_uuid())));
  EXPECT_FALSE(code.addValue(ActivityCodeValue("<unassigned>", generate_uuid())));
  EXPECT_FALSE(code.addValue(ActivityCodeValue("", generate_uuid())));
  // A clash in either part is enough: the name A under a new UUID, then the new name D under the
  // UUID of B.
  EXPECT_FALSE(code.addValue(ActivityCodeValue("A", generate_uuid())));
  EXPECT_FALSE(code.addValue(ActivityCodeValue("D", b)));
  // The reserved names are compared with case, so this spelling is an ordinary name and is
  // appended at the end.
  EXPECT_TRUE(code.addValue(ActivityCodeValue("<None>", generate_uuid())));
  EXPECT_EQ(names_of(code), (std::vector<std::string>{"A", "B", "C", "<None>"}));
}

TEST_F(ActivityCodeTest, ValueOrderPutsNoneFirstAndUnknownLast) {
  EXPECT_EQ(code.valueOrder(code.noneUuid()), 0u);
  EXPECT_EQ(code.valueOrder(a), 1u);
  EXPECT_EQ(code.valueOrder(b), 2u);
  EXPECT_EQ(code.valueOrder(c), 3u);
  // Nil and unknown UUIDs both sort behind the three listed values, at the number of values plus
  // one, here 4.
  EXPECT_EQ(code.valueOrder(uuid{}), 4u);
  EXPECT_EQ(code.valueOrder(generate_uuid()), 4u);
}

TEST_F(ActivityCodeTest, RemovingDropsTheValueAndItsFieldValues) {
  ASSERT_TRUE(code.setUserDefinedValue(b, field, UserDefinedValue(std::string("x"))));
  EXPECT_TRUE(code.removeValue(b));
  EXPECT_FALSE(code.removeValue(b));
  EXPECT_EQ(names_of(code), (std::vector<std::string>{"A", "C"}));
  // Positions close up after a removal: C moves from 3 to 2.
  EXPECT_EQ(code.valueOrder(c), 2u);
  EXPECT_EQ(code.getValue(b), nullptr);
  EXPECT_TRUE(code.userDefinedValues(b).empty());

  // Adding B again under its old UUID must not bring back the field value it had before the
  // removal.
  ASSERT_TRUE(code.addValue(ActivityCodeValue("B", b)));
  EXPECT_FALSE(code.getUserDefinedValue(b, field).has_value());
}

TEST_F(ActivityCodeTest, RenamingRefusesUsedNamesIncludingItsOwn) {
  EXPECT_FALSE(code.renameValue(a, "C"));
  // A value's present name counts as used, so renaming to the same name reports false and not a
  // silent success.
  EXPECT_FALSE(code.renameValue(a, "A"));
  EXPECT_FALSE(code.renameValue(generate_uuid(), "E"));
  EXPECT_TRUE(code.renameValue(a, "D"));
  EXPECT_EQ(code.findValue("D")->uuid(), a);
  EXPECT_EQ(code.findValue("A"), nullptr);
  // The name A became free when its holder was renamed to D, so another value may take it.
  EXPECT_TRUE(code.renameValue(b, "A"));
}

TEST_F(ActivityCodeTest, ColoursAreSetOnListedValuesOnly) {
  const Color red{1.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_TRUE(code.setValueColor(a, red));
  EXPECT_EQ(code.getValue(a)->color(), red);
  // The none value exists but isn't listed, so the color is refused and stays unset.
  EXPECT_FALSE(code.setValueColor(code.noneUuid(), red));
  EXPECT_FALSE(code.getValue(code.noneUuid())->color().has_value());
}

TEST_F(ActivityCodeTest, SetValuesKeepsFieldValuesOfValuesThatStay) {
  code.setUserDefinedValue(a, field, UserDefinedValue(1.5));
  code.setUserDefinedValue(c, field, UserDefinedValue(2.5));
  const uuid d = generate_uuid();
  // The new list is matched with the old one by UUID. A stays and keeps 1.5, C is left out and
  // loses 2.5, and D starts with an empty entry.
  code.setValues({ActivityCodeValue("A", a), ActivityCodeValue("B", b), ActivityCodeValue("D", d)});
  EXPECT_EQ(names_of(code), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(code.getUserDefinedValue(a, field), UserDefinedValue(1.5));
  EXPECT_TRUE(code.valueUserDefinedValues().contains(d));
  EXPECT_TRUE(code.userDefinedValues(d).empty());
  EXPECT_FALSE(code.valueUserDefinedValues().contains(c));
  EXPECT_EQ(code.valueOrder(d), 3u);
  // C is unknown now and gets the position behind the three listed values.
  EXPECT_EQ(code.valueOrder(c), 4u);
}

TEST_F(ActivityCodeTest, FieldValuesOfUnlistedValuesReadNothingAndChangeNothing) {
  const uuid stranger = generate_uuid();
  EXPECT_FALSE(code.setUserDefinedValue(stranger, field, UserDefinedValue(true)));
  EXPECT_FALSE(code.setUserDefinedValue(code.noneUuid(), field, UserDefinedValue(true)));
  EXPECT_FALSE(code.getUserDefinedValue(stranger, field).has_value());
  EXPECT_FALSE(code.removeUserDefinedValue(stranger, field));
  EXPECT_FALSE(code.clearUserDefinedValues(stranger));
  EXPECT_TRUE(code.userDefinedValues(stranger).empty());
  // Comparing addresses shows that unlisted values share one empty map. Reading them therefore
  // adds no entry, which the last check confirms for the stranger.
  EXPECT_EQ(&code.userDefinedValues(stranger), &code.userDefinedValues(code.noneUuid()));
  EXPECT_FALSE(code.valueUserDefinedValues().contains(stranger));
}

TEST_F(ActivityCodeTest, FieldValuesOfTheCodeAndItsValues) {
  code.setCodeUserDefinedValue(field, UserDefinedValue(std::string("code")));
  EXPECT_EQ(code.getCodeUserDefinedValue(field), UserDefinedValue(std::string("code")));
  // Setting a field again replaces its value, and the new one may be of another type: text gives
  // way to a number.
  code.setCodeUserDefinedValue(field, UserDefinedValue(3.0));
  EXPECT_EQ(code.getCodeUserDefinedValue(field), UserDefinedValue(3.0));
  EXPECT_TRUE(code.removeCodeUserDefinedValue(field));
  EXPECT_FALSE(code.removeCodeUserDefinedValue(field));

  EXPECT_TRUE(code.setUserDefinedValue(a, field, UserDefinedValue(true)));
  EXPECT_TRUE(code.removeUserDefinedValue(a, field));
  // Removal reports whether something was there, so the second call returns false.
  EXPECT_FALSE(code.removeUserDefinedValue(a, field));
  code.setUserDefinedValue(a, field, UserDefinedValue(true));
  EXPECT_TRUE(code.clearUserDefinedValues(a));
  EXPECT_TRUE(code.userDefinedValues(a).empty());
}

TEST_F(ActivityCodeTest, CopiesCarryValuesNoneValueAndFieldValues) {
  code.setUserDefinedValue(a, field, UserDefinedValue(1.0));
  ActivityCode copy = code;
  // Renaming after the copy shows that the two are independent: the copy still finds A by its old
  // name.
  code.renameValue(a, "Z");
  EXPECT_EQ(copy.noneUuid(), code.noneUuid());
  EXPECT_EQ(copy.findValue("A")->uuid(), a);
  EXPECT_EQ(copy.getUserDefinedValue(a, field), UserDefinedValue(1.0));
  EXPECT_EQ(copy.valueOrder(c), 3u);
}

} // namespace
} // namespace tvx

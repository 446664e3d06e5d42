/*
 * Checks how a storepoint looks after its three user-defined field libraries: for activities,
 * activity codes and code values. One parameterised test runs the same add, look-up and remove
 * steps on each library through pointers to Storepoint members, and follows the revision count to
 * tell a refusal that counts from one that does not. Two further tests replace whole libraries:
 * values whose field is gone must be erased, while values of kept fields and of other libraries
 * stay.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

using boost::uuids::uuid;

// clock is declared before storepoint, so it is in place when the storepoint is built and is
// destroyed after it. GoogleTest builds a new fixture for each test, so no fields or revisions
// carry over.
class UserFieldsTest : public ::testing::Test {
protected:
  UserFieldsTest() : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {}

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
};

TEST(UserDefinedField, ANilUuidIsReplaced) {
  const UserDefinedField generated("Cost code", UserDefinedFieldType::Text);
  EXPECT_FALSE(generated.uuid().is_nil());
  const uuid kept = generate_uuid();
  const UserDefinedField given("Cost code", UserDefinedFieldType::Number, kept);
  EXPECT_EQ(given.uuid(), kept);
  EXPECT_EQ(given.type(), UserDefinedFieldType::Number);
  EXPECT_EQ(given.name(), "Cost code");
}

// The same rules hold for the three libraries.
struct LibraryOperations {
  const char* name;
  bool (Storepoint::*add)(const UserDefinedField&);
  bool (Storepoint::*remove)(const UserDefinedField&);
  // has takes a whole field, while contains below asks by UUID alone.
  bool (Storepoint::*has)(const UserDefinedField&) const;
  bool (Storepoint::*contains)(const uuid&) const;
  const UserDefinedFieldLibrary& (Storepoint::*library)() const;
};

class UserFieldLibraryTest : public UserFieldsTest, public ::testing::WithParamInterface<LibraryOperations> {};

// With n revisions at the start, the count goes to n+1 on the add, stays there on the refused
// name, goes to n+2 on the refused UUID and to n+3 on the remove, and stays when the same field is
// removed again.
TEST_P(UserFieldLibraryTest, AddRemoveHasAndContains) {
  // Must exist before the first call, because the last check expects that none of the steps,
  // refusals included, left a log record.
  testing::LogCapture log;
  const LibraryOperations& ops = GetParam();
  const UserDefinedField field("Cost code", UserDefinedFieldType::Text);
  // The inner parentheses are needed: a call binds tighter than .*, so without them the member
  // pointer itself would be called.
  const auto add = [&](const UserDefinedField& f) { return (storepoint.*ops.add)(f); };
  const auto revisions = [&] { return storepoint.revisionCount(); };

  std::uint32_t before = revisions();
  EXPECT_TRUE(add(field));
  EXPECT_EQ(revisions(), before + 1);
  // A used name with another UUID: refused without a revision.
  before = revisions();
  EXPECT_FALSE(add(UserDefinedField("Cost code", UserDefinedFieldType::Number)));
  EXPECT_EQ(revisions(), before);
  // A new name with a used UUID: refused, but counted.
  EXPECT_FALSE(add(UserDefinedField("Other", UserDefinedFieldType::Number, field.uuid())));
  EXPECT_EQ(revisions(), before + 1);
  EXPECT_EQ((storepoint.*ops.library)().at(field.uuid()).name(), "Cost code");

  EXPECT_TRUE((storepoint.*ops.has)(field));
  // Same name and type, but this field was given its own new UUID, so it is a different field.
  EXPECT_FALSE((storepoint.*ops.has)(UserDefinedField("Cost code", UserDefinedFieldType::Text)));
  EXPECT_TRUE((storepoint.*ops.contains)(field.uuid()));

  before = revisions();
  EXPECT_TRUE((storepoint.*ops.remove)(field));
  EXPECT_EQ(revisions(), before + 1);
  EXPECT_FALSE((storepoint.*ops.remove)(field));
  EXPECT_EQ(revisions(), before + 1);
  EXPECT_FALSE((storepoint.*ops.contains)(field.uuid()));
  EXPECT_TRUE(log.records().empty());
}

// The lambda turns name into the last part of the test name, so the names must differ from each
// other and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Libraries, UserFieldLibraryTest,
    ::testing::Values(LibraryOperations{"Activities", &Storepoint::addUserDefinedField,
                                        &Storepoint::removeUserDefinedField, &Storepoint::hasUserDefinedField,
                                        &Storepoint::containsUserDefinedField, &Storepoint::userDefinedFields},
                      LibraryOperations{"Codes", &Storepoint::addCodeUserDefinedField,
                                        &Storepoint::removeCodeUserDefinedField, &Storepoint::hasCodeUserDefinedField,
                                        &Storepoint::containsCodeUserDefinedField, &Storepoint::codeUserDefinedFields},
                      LibraryOperations{"CodeValues", &Storepoint::addCodeValueUserDefinedField,
                                        &Storepoint::removeCodeValueUserDefinedField,
                                        &Storepoint::hasCodeValueUserDefinedField,
                                        &Storepoint::containsCodeValueUserDefinedField,
                                        &Storepoint::codeValueUserDefinedFields}),
    [](const ::testing::TestParamInfo<LibraryOperations>& info) { return std::string(info.param.name); });

TEST_F(UserFieldsTest, ReplacingTheActivityLibraryPrunesActivityValues) {
  const UserDefinedField kept("Kept", UserDefinedFieldType::Number);
  const UserDefinedField dropped("Dropped", UserDefinedFieldType::Text);
  storepoint.addUserDefinedField(kept);
  storepoint.addUserDefinedField(dropped);
  // The pointer is used again after both replacements, so replacing a library must edit the values
  // in place and keep the activity object.
  Activity* a = storepoint.createActivity(Activity("A", &storepoint));
  a->setUserDefinedValue(kept.uuid(), UserDefinedValue(2.0));
  a->setUserDefinedValue(dropped.uuid(), UserDefinedValue(std::string("x")));

  UserDefinedFieldLibrary library{{kept.uuid(), kept}};
  const std::uint32_t before = storepoint.revisionCount();
  storepoint.replaceUserDefinedFields(std::move(library));
  // Swapping the library and erasing the activity's value together count as one revision.
  EXPECT_EQ(storepoint.revisionCount(), before + 1);
  EXPECT_TRUE(library.empty());
  EXPECT_EQ(storepoint.userDefinedFields().size(), 1u);
  EXPECT_EQ(a->getUserDefinedValue(kept.uuid()), UserDefinedValue(2.0));
  EXPECT_FALSE(a->getUserDefinedValue(dropped.uuid()).has_value());

  // With no fields left, the value 2.0 that survived the first replacement must go too.
  storepoint.setUserDefinedFields(UserDefinedFieldLibrary{});
  EXPECT_TRUE(a->userDefinedValues().empty());
}

TEST_F(UserFieldsTest, ReplacingTheCodeValueLibraryLeavesTheCodesOwnValues) {
  const UserDefinedField code_field("Owner", UserDefinedFieldType::Text);
  const UserDefinedField value_field("Weight", UserDefinedFieldType::Number);
  const UserDefinedField other_value_field("Rank", UserDefinedFieldType::Number);
  storepoint.addCodeUserDefinedField(code_field);
  storepoint.addCodeValueUserDefinedField(value_field);
  storepoint.addCodeValueUserDefinedField(other_value_field);
  ActivityCode code("Area", generate_uuid());
  const uuid north = generate_uuid();
  code.addValue(ActivityCodeValue("North", north));
  code.setCodeUserDefinedValue(code_field.uuid(), UserDefinedValue(std::string("me")));
  code.setUserDefinedValue(north, value_field.uuid(), UserDefinedValue(1.0));
  code.setUserDefinedValue(north, other_value_field.uuid(), UserDefinedValue(2.0));
  // Read before the move below, since the content of code must not be relied on afterwards.
  const uuid code_uuid = code.uuid();
  storepoint.addActivityCode(std::move(code));

  storepoint.replaceCodeValueUserDefinedFields(UserDefinedFieldLibrary{{other_value_field.uuid(), other_value_field}});
  const ActivityCode& stored = *storepoint.findActivityCode(code_uuid);
  EXPECT_FALSE(stored.getUserDefinedValue(north, value_field.uuid()).has_value());
  EXPECT_EQ(stored.getUserDefinedValue(north, other_value_field.uuid()), UserDefinedValue(2.0));
  EXPECT_EQ(stored.getCodeUserDefinedValue(code_field.uuid()), UserDefinedValue(std::string("me")));

  // The other direction: emptying the codes' library erases the Owner value but leaves Rank on the
  // value North. The code is looked up again, so the checks do not depend on the reference stored
  // outliving the replacement.
  storepoint.replaceCodeUserDefinedFields(UserDefinedFieldLibrary{});
  EXPECT_TRUE(storepoint.findActivityCode(code_uuid)->codeUserDefinedValues().empty());
  EXPECT_EQ(storepoint.findActivityCode(code_uuid)->getUserDefinedValue(north, other_value_field.uuid()),
            UserDefinedValue(2.0));
}

} // namespace
} // namespace tvx

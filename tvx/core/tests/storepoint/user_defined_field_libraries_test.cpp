/*
 * Checks the class that holds a separate library of fields for each scope. A field put in one
 * scope must not be seen in, or removed through, another. Adding reports two separate things,
 * whether the field was stored and whether the attempt counts, and replacing moves a whole library
 * in.
 */
#include "tvx/core/storepoint/user_defined_field_libraries.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(UserDefinedFieldLibraries, EachScopeKeepsItsOwnFields) {
  UserDefinedFieldLibraries libraries;
  const UserDefinedField cost("Cost code", UserDefinedFieldType::Text);
  EXPECT_TRUE(libraries.add(UserFieldScope::Codes, cost).stored);
  EXPECT_TRUE(libraries.has(UserFieldScope::Codes, cost));
  EXPECT_FALSE(libraries.contains(UserFieldScope::Activities, cost.uuid()));
  EXPECT_FALSE(libraries.contains(UserFieldScope::CodeValues, cost.uuid()));

  // A used name is refused without counting; a used UUID counts but keeps
  // the stored field.
  const UserDefinedField same_name("Cost code", UserDefinedFieldType::Number);
  const UserDefinedFieldLibraries::Added refused = libraries.add(UserFieldScope::Codes, same_name);
  EXPECT_FALSE(refused.counted);
  EXPECT_FALSE(refused.stored);
  const UserDefinedField same_uuid("Other", UserDefinedFieldType::Number, cost.uuid());
  const UserDefinedFieldLibraries::Added kept = libraries.add(UserFieldScope::Codes, same_uuid);
  EXPECT_TRUE(kept.counted);
  EXPECT_FALSE(kept.stored);
  // A matching UUID is not enough for has: the UUID is in the library, but the field stored under
  // it is still Cost code.
  EXPECT_FALSE(libraries.has(UserFieldScope::Codes, same_uuid));

  // Removing through another scope finds nothing and must leave the field for the next line to
  // remove.
  EXPECT_FALSE(libraries.remove(UserFieldScope::Activities, cost));
  EXPECT_TRUE(libraries.remove(UserFieldScope::Codes, cost));
  EXPECT_TRUE(libraries.of(UserFieldScope::Codes).empty());
}

TEST(UserDefinedFieldLibraries, ReplacingTakesTheLibraryOver) {
  UserDefinedFieldLibraries libraries;
  const UserDefinedField level("Level", UserDefinedFieldType::Number);
  UserDefinedFieldLibrary given;
  given.emplace(level.uuid(), level);
  libraries.replace(UserFieldScope::CodeValues, std::move(given));
  EXPECT_TRUE(given.empty());
  EXPECT_TRUE(libraries.has(UserFieldScope::CodeValues, level));
}

} // namespace
} // namespace tvx

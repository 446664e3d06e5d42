/*
 * Checks the rules for editing a library of user defined fields held by uuid: sorting, trimming,
 * adding, renaming, deleting and comparing. Adding and renaming return a refusal text or nullopt,
 * and the tests compare the library with an earlier copy to show that a refusal changes nothing.
 * Names are trimmed on the way in, but looked up exactly when a field is deleted.
 */
#include "tvx/ui/wx/dialogs/user_defined_field_rules.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

// The key is the field's own uuid. emplace keeps the first entry, so a second field with the same
// uuid would be dropped silently.
UserDefinedFieldLibrary library_of(std::initializer_list<UserDefinedField> fields) {
  UserDefinedFieldLibrary library;
  for (const UserDefinedField& field : fields) {
    library.emplace(field.uuid(), field);
  }
  return library;
}

// The library is keyed by uuid, so walking it directly would say nothing about the order of the
// names.
std::vector<std::string> names_in_order(const UserDefinedFieldLibrary& library) {
  std::vector<std::string> names;
  for (const UserDefinedField* field : fields_by_name(library)) {
    names.push_back(field->name());
  }
  return names;
}

// Bytes compare as unsigned values: C (0x43), Z (0x5A), c (0x63), then 0xC3, the first byte of the
// accented letter. Compared as signed characters, that last name would come first.
TEST(UserDefinedFieldRulesTest, NamesSortByBytesUpperCaseFirstAndPrefixFirst) {
  const auto library = library_of({UserDefinedField("cost", UserDefinedType::Text),
                                   UserDefinedField("Cost", UserDefinedType::Number),
                                   UserDefinedField("Costs", UserDefinedType::Date),
                                   UserDefinedField("Zone", UserDefinedType::Text),
                                   UserDefinedField("\xc3\x84rea", UserDefinedType::Text)});
  EXPECT_EQ(names_in_order(library), (std::vector<std::string>{"Cost", "Costs", "Zone", "cost", "\xc3\x84rea"}));
  EXPECT_TRUE(fields_by_name({}).empty());
}

// The refusal is decided on the trimmed name: blanks alone count as empty and " Cost " as taken.
// Letter case counts, so "cost" is free, and blanks inside a name stay.
TEST(UserDefinedFieldRulesTest, TrimmingAndNewNameRefusals) {
  const auto library = library_of({UserDefinedField("Cost", UserDefinedType::Currency)});
  EXPECT_EQ(trimmed_field_name("  Cost \t\n"), "Cost");
  EXPECT_EQ(trimmed_field_name("Cost Code"), "Cost Code");
  const struct {
    std::string_view name;
    std::optional<std::string_view> refusal;
  } cases[] = {
      {"", udf_empty_name_text},        {"  \t", udf_empty_name_text}, {"Cost", udf_duplicate_name_text},
      {" Cost ", udf_duplicate_name_text}, {"cost", std::nullopt},      {"Cost.Code", std::nullopt},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(new_field_name_refusal(library, test.name), test.refusal) << "'" << test.name << "'";
  }
}

TEST(UserDefinedFieldRulesTest, AddTrimsAndRefusesTakenNamesAndUuids) {
  auto library = library_of({UserDefinedField("Cost", UserDefinedType::Currency)});
  // A full copy, so that the checks after each refusal would notice a change to any field.
  const auto before = library;
  EXPECT_EQ(add_library_field(library, UserDefinedField("Cost ", UserDefinedType::Text)), udf_duplicate_name_text);
  EXPECT_EQ(library, before);
  const boost::uuids::uuid taken = library.begin()->first;
  // The name is free here, so only the uuid can cause the refusal.
  EXPECT_EQ(add_library_field(library, UserDefinedField("Other", UserDefinedType::Text, taken)),
            udf_duplicate_uuid_text);
  EXPECT_EQ(library, before);
  const UserDefinedField added("  Zone ", UserDefinedType::Boolean);
  EXPECT_EQ(add_library_field(library, added), std::nullopt);
  ASSERT_EQ(library.size(), 2u);
  // Stored under the uuid it came with; only the blanks around the name are gone.
  EXPECT_EQ(library.at(added.uuid()), UserDefinedField("Zone", UserDefinedType::Boolean, added.uuid()));
}

TEST(UserDefinedFieldRulesTest, RenameKeepsUuidAndTypeAndRefusesTakenNames) {
  const UserDefinedField cost("Cost", UserDefinedType::Currency);
  const UserDefinedField zone("Zone", UserDefinedType::Text);
  auto library = library_of({cost, zone});
  const auto before = library;
  EXPECT_EQ(rename_library_field(library, "Cost", "Cost"), udf_duplicate_name_text) << "its own name";
  EXPECT_EQ(rename_library_field(library, "Cost", "Zone "), udf_duplicate_name_text);
  EXPECT_EQ(rename_library_field(library, "Cost", " "), udf_empty_name_text);
  // An unknown old name also gives nullopt, so nullopt alone does not prove that a field was
  // renamed; the comparison below shows that nothing changed.
  EXPECT_EQ(rename_library_field(library, "Missing", "Other"), std::nullopt);
  EXPECT_EQ(library, before);
  EXPECT_EQ(rename_library_field(library, "Cost", " Budget "), std::nullopt);
  // The entry stays under its old key, so whatever refers to the field by uuid still finds it.
  EXPECT_EQ(library.at(cost.uuid()), UserDefinedField("Budget", UserDefinedType::Currency, cost.uuid()));
  EXPECT_EQ(library.at(zone.uuid()), zone);
}

TEST(UserDefinedFieldRulesTest, DeleteByExactNameAndWhetherLibrariesDiffer) {
  const UserDefinedField cost("Cost", UserDefinedType::Currency);
  const auto stored = library_of({cost, UserDefinedField("Zone", UserDefinedType::Text)});
  auto edited = stored;
  EXPECT_FALSE(libraries_differ(edited, stored));
  // Neither letter case nor blanks are forgiven here, unlike the trimming done for new names.
  EXPECT_FALSE(delete_library_field(edited, "cost"));
  EXPECT_FALSE(delete_library_field(edited, "Cost "));
  EXPECT_TRUE(delete_library_field(edited, "Cost"));
  EXPECT_TRUE(libraries_differ(edited, stored));
  // Added back under the same uuid: no change after all.
  edited.emplace(cost.uuid(), cost);
  EXPECT_FALSE(libraries_differ(edited, stored));
  edited.at(cost.uuid()).setType(UserDefinedType::Number);
  EXPECT_TRUE(libraries_differ(edited, stored)) << "retyped";
  // Brings the type back first, so that the difference found next can come from the name alone.
  edited.at(cost.uuid()) = cost;
  edited.at(cost.uuid()).setName("Budget");
  EXPECT_TRUE(libraries_differ(edited, stored)) << "renamed";
}

} // namespace
} // namespace tvx::ui::wx

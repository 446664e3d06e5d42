/*
 * Tests the text rules of the SDEF export dialog: the hint beside a header field, the test for a
 * 32-bit integer, the warnings for mapping an activity code to an export field, and the cutting of
 * default texts. Lengths are bytes throughout the mapping and cutting rules, so text outside ASCII
 * can be too long with few letters.
 */
#include "tvx/ui/wx/dialogs/sdef_export_rules.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tvx::ui::wx {
namespace {

TEST(SdefExportRules, HintsSayRequiredThenNothingThenWhatIsLeft) {
  struct Case {
    SdefHeaderField field;
    std::size_t length;
    const char* hint; // nullptr: hidden
  };
  // The count appears once more than half of the maximum is used. Project name holds 48, so 24
  // shows nothing and 25 shows "23 left"; the identifier holds 4, so 3 is the first length with a
  // count.
  const Case cases[] = {
      {SdefHeaderField::ProjectIdentifier, 0, "required"}, {SdefHeaderField::ProjectIdentifier, 1, nullptr},
      {SdefHeaderField::ProjectIdentifier, 2, nullptr},    {SdefHeaderField::ProjectIdentifier, 3, "1 left"},
      {SdefHeaderField::ProjectIdentifier, 4, "0 left"},   {SdefHeaderField::ProjectName, 24, nullptr},
      {SdefHeaderField::ProjectName, 25, "23 left"},       {SdefHeaderField::ProjectName, 30, "18 left"},
      {SdefHeaderField::ProjectName, 48, "0 left"},        {SdefHeaderField::ContractNumber, 3, nullptr},
      {SdefHeaderField::ContractNumber, 4, "2 left"},      {SdefHeaderField::ContractorName, 18, nullptr},
      {SdefHeaderField::ContractorName, 19, "17 left"},
      // A stored value over the maximum never shows a negative count.
      {SdefHeaderField::ProjectName, 60, "0 left"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> hint = sdef_header_hint(c.field, c.length);
    if (c.hint == nullptr) {
      EXPECT_FALSE(hint.has_value()) << c.length;
    } else {
      // The substitute text makes a hint that is wrongly hidden fail with a readable message,
      // where value() would throw.
      EXPECT_EQ(hint.value_or("<hidden>"), c.hint) << c.length;
    }
  }
}

TEST(SdefExportRules, Int32Test) {
  // The whole text must be one number with at most one sign. Both ends of the 32-bit range pass,
  // and one above the upper end fails, as do a lone sign and a leading space.
  for (const char* good : {"-12", "+7", "0", "2147483647", "-2147483648", "5"}) {
    EXPECT_TRUE(sdef_is_int32(good)) << good;
  }
  for (const char* bad : {"12a", "+", "", "-", " 5", "2147483648", "3.5", "x"}) {
    EXPECT_FALSE(sdef_is_int32(bad)) << bad;
  }
}

// The code has the id ending in 10 and its values count up from 11, so no two ids clash. EXPECT is
// used because the ASSERT macros need a function that returns void.
ActivityCode sdef_rules_code(std::initializer_list<const char*> values) {
  ActivityCode code("Crew", testing::uuid_ending(10));
  unsigned char next = 11;
  for (const char* value : values) {
    EXPECT_TRUE(code.addValue(ActivityCodeValue(value, testing::uuid_ending(next++))));
  }
  return code;
}

TEST(SdefExportRules, WarningsOfAMapping) {
  // "1200" is too long and "x" is no number, so both warnings appear, truncation first. "-12" fits
  // with its sign counted, so three characters are allowed.
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({"5", "1200", "x"}), SdefCodeField::WorkersPerDay),
            "Some values with be truncated, Non-numeric values will use 0");
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({"-12", "+7"}), SdefCodeField::WorkersPerDay), "");
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({"12a"}), SdefCodeField::WorkersPerDay),
            "Non-numeric values will use 0");
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({"+"}), SdefCodeField::WorkersPerDay),
            "Non-numeric values will use 0");
  // This field takes text, so letters raise no numeric warning; only "BC" exceeds its one
  // character.
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({"A", "BC"}), SdefCodeField::CategoryOfWorkCode),
            "Some values with be truncated");
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({"A"}), SdefCodeField::CategoryOfWorkCode), "");
  // Lengths count UTF-8 bytes: one two-byte letter passes a two-character field, not a one-character one.
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({"\xC3\x84"}), SdefCodeField::PhaseOfWorkCode), "");
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({"\xC3\x84"}), SdefCodeField::CategoryOfWorkCode),
            "Some values with be truncated");
  EXPECT_EQ(sdef_mapping_warnings(sdef_rules_code({}), SdefCodeField::FeatureOfWork), "");
}

TEST(SdefExportRules, DefaultsAreCutAtWholeCharacters) {
  EXPECT_EQ(sdef_cut_utf8("short", 48), "short");
  EXPECT_EQ(sdef_cut_utf8(std::string(53, 'a'), 48), std::string(48, 'a'));
  // "ab" then a two-byte letter straddling the third byte.
  EXPECT_EQ(sdef_cut_utf8("ab\xC3\x84z", 3), "ab");
  EXPECT_EQ(sdef_cut_utf8("ab\xC3\x84z", 4), "ab\xC3\x84");
  // A three-byte character cut after its first or second byte.
  EXPECT_EQ(sdef_cut_utf8("\xE2\x82\xAC\xE2\x82\xAC", 4), "\xE2\x82\xAC");
  EXPECT_EQ(sdef_cut_utf8("\xE2\x82\xAC\xE2\x82\xAC", 5), "\xE2\x82\xAC");
}

} // namespace
} // namespace tvx::ui::wx

/*
 * Checks the names given to pasted copies of calendars and resources. A row supplies the source
 * name and the names in use; the naming function asks a predicate over that set and returns a name
 * with an added or raised number. Calendar copies get a space before the number, while resource
 * copies keep the spacing of a number already there.
 */
#include "tvx/app/commands/paste_copy_names.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tvx::app {
namespace {

// Moves the set into the lambda, so the predicate stays valid after this call's argument is gone.
PasteNameTaken paste_names_in(std::set<std::string> names) {
  return [names = std::move(names)](const std::string& name) { return names.contains(name); };
}

struct CopyNameRow {
  const char* name;
  std::set<std::string> taken;
  const char* expected;
};

TEST(PasteCopyNames, Calendars) {
  // In the last row the blank after the 9 hides it as a trailing number, so the trimmed name gains
  // a 1 instead of becoming Shift 10.
  const CopyNameRow rows[] = {
      {"Standard", {"Standard"}, "Standard 1"},
      {"Standard", {"Standard", "Standard 1"}, "Standard 2"},
      {"Night5", {"Night5"}, "Night 6"},
      {" Shift 9 ", {" Shift 9 "}, "Shift 9 1"},
  };
  for (const CopyNameRow& row : rows) {
    EXPECT_EQ(calendar_copy_name(row.name, paste_names_in(row.taken)), row.expected) << row.name;
  }
}

TEST(PasteCopyNames, Resources) {
  const CopyNameRow rows[] = {
      {"Crane", {"Crane"}, "Crane 1"},
      {"Crane 5", {"Crane 5"}, "Crane 6"},
      {"Crane7", {"Crane7"}, "Crane8"},
      {"Crane ", {"Crane "}, "Crane 1"},
  };
  for (const CopyNameRow& row : rows) {
    EXPECT_EQ(resource_copy_name(row.name, paste_names_in(row.taken)), row.expected) << row.name;
  }
}

TEST(PasteCopyNames, LongNamesAndNumbers) {
  // Thirty trailing digits count as the largest 32-bit number; with that
  // taken there is no free number left.
  const std::string digits = "R" + std::string(30, '9');
  EXPECT_EQ(split_trailing_number(digits).number, 4294967295u);
  EXPECT_EQ(split_trailing_number(digits).base, "R");
  EXPECT_EQ(resource_copy_name(digits, paste_names_in({"R4294967295"})), std::nullopt);
  EXPECT_EQ(calendar_copy_name("Night4294967294", paste_names_in({})), "Night 4294967295");
  // A 300-byte name is cut to 255 bytes with its number, never within a
  // UTF-8 character.
  std::string wide;
  while (wide.size() < 300) {
    wide += "\xC3\xA9";  // é
  }
  const std::optional<std::string> copy = calendar_copy_name(wide, paste_names_in({wide}));
  ASSERT_TRUE(copy.has_value());
  EXPECT_LE(copy->size(), paste_copy_name_max_bytes);
  EXPECT_EQ(copy->substr(copy->size() - 2), " 1");
  // The two-byte characters and the suffix " 1" both have even lengths, so an odd size would
  // betray a split character.
  EXPECT_EQ(copy->size() % 2, 0u);
  EXPECT_EQ(split_trailing_number("Plain").number, std::nullopt);
}

} // namespace
} // namespace tvx::app

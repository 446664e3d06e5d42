/*
 * Checks how a short name is derived from a project name, running one table of names under the
 * classic locale and again under a locale that counts high bytes as letters. Both runs must give
 * the same results. The locale is process-wide state, so it is switched before the test body and
 * put back afterwards.
 */
#include "tvx/ui/wx/dialogs/project_short_name.hpp"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <locale>
#include <string>

namespace tvx::ui::wx {
namespace {

// A narrow character table that calls every byte from 0x80 up a letter, as
// single-byte locales do for their accented letters.
class HighBytesAreLetters final : public std::ctype<char> {
public:
  // The base class is constructed first and keeps only a pointer to the table, so the table is
  // static and not a member of this object.
  HighBytesAreLetters() : std::ctype<char>(table().data()) {}

private:
  static const std::array<mask, table_size>& table() {
    static const std::array<mask, table_size> letters = [] {
      std::array<mask, table_size> result{};
      const mask* classic = classic_table();
      for (std::size_t i = 0; i < table_size; ++i) {
        // Bytes below 0x80 keep their classic masks, so plain ASCII names are classified alike in
        // both runs.
        result[i] = i >= 0x80 ? mask(alpha | upper | print | graph) : classic[i];
      }
      return result;
    }();
    return letters;
  }
};

class ProjectShortNameTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    if (GetParam()) {
      // The locale takes ownership of the new facet and deletes it. A locale combined this way has
      // no name, so making it global leaves the C library's locale alone, and that one is set
      // separately.
      previous_ = std::locale::global(std::locale(std::locale::classic(), new HighBytesAreLetters));
      std::setlocale(LC_ALL, "C.UTF-8");
    }
  }
  void TearDown() override {
    if (GetParam()) {
      std::locale::global(previous_);
      std::setlocale(LC_ALL, "C");
    }
  }
  std::locale previous_;
};

struct ShortNameCase {
  const char* name;
  const char* expected;
};

// The expected results fit this order: a run of three or more capitals or digits, then the
// initials of three or more words, then the first word, then nothing. "Phase II" has a run of only
// two and only two initials, so it gives "Phase".
constexpr ShortNameCase short_name_cases[] = {
    {"ACME Tower Retrofit", "ACME"},
    {"Plant 2024 Outage", "2024"},
    {"ProjectXYZ", "XYZ"},
    {"Harbour Bridge Upgrade Works", "HBUW"},
    {"North Road widening", "NRw"},
    {"my new plant", "mnp"},
    {"Phase II", "Phase"},
    {"Office Fitout", "Office"},
    {"2B or not", "2B"},
    {"   ", ""},
    {"", ""},
    {"New ABC Plant", "ABC"},
    {"Big Red Barn", "BRB"},
    {"Big Barn", "Big"},
    {"QA Plan", "QA"},
    {"-- ., !", ""},
    // A letter after a digit or an underscore begins no word.
    {"x1a y_b z", "xyz"},
    {"Abcdefghijklmnopqrstuvwxyzabcd", "Abcdefghijklmnopqrstuvwxyzabcd"},
    // Bytes of non-ASCII letters are never word characters, whatever the locale.
    {"\xC3\x84rger \xC3\x96l Bau", "rlB"},
    {"\xC3\x89t\xC3\xA9 Plan", "t"},
};

TEST_P(ProjectShortNameTest, FollowsTheFourRulesInOrder) {
  for (const ShortNameCase& c : short_name_cases) {
    EXPECT_EQ(make_project_short_name(c.name), c.expected) << "name: " << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, ProjectShortNameTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite.
                           return info.param ? std::string("HighBytesAreLetters") : std::string("Classic");
                         });

} // namespace
} // namespace tvx::ui::wx

// SDEF activity records: constraint codes, workers per day and the fields of
// one ACTV line.

#include "tvx/convert/sdef/sdef_activity_records.hpp"

#include "sdef_written_text.hpp"

#include "sdef_golden_storepoint.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tvx {
namespace {

// The second argument widens the set of codes: without it only FinishNoLater (LF) and
// StartNoEarlier (ES) have one. The values cast from 8 and -1 must give no code in either mode.
TEST(SdefActivityRecords, ConstraintCodes) {
  const struct {
    ConstraintType type;
    const char* extended; // null: none
    const char* plain;
  } cases[] = {
      {ConstraintType::AsSoonAsPossible, nullptr, nullptr}, {ConstraintType::AsLateAsPossible, nullptr, nullptr},
      {ConstraintType::FinishNoEarlier, "EF", nullptr},     {ConstraintType::FinishNoLater, "LF", "LF"},
      {ConstraintType::MustStartOn, "MS", nullptr},         {ConstraintType::MustFinishOn, "MF", nullptr},
      {ConstraintType::StartNoEarlier, "ES", "ES"},         {ConstraintType::StartNoLater, "LS", nullptr},
      {static_cast<ConstraintType>(8), nullptr, nullptr},   {static_cast<ConstraintType>(-1), nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto extended = sdef_constraint_code(c.type, true);
    const auto plain = sdef_constraint_code(c.type, false);
    EXPECT_EQ(extended.has_value(), c.extended != nullptr) << static_cast<int>(c.type);
    EXPECT_EQ(plain.has_value(), c.plain != nullptr) << static_cast<int>(c.type);
    // The expectations above do not stop the test, so both sides are checked again before an empty
    // optional or a null pointer would be read.
    if (extended && c.extended) {
      EXPECT_EQ(*extended, c.extended);
    }
    if (plain && c.plain) {
      EXPECT_EQ(*plain, c.plain);
    }
  }
}

// The whole name must be an integer with at most one sign; spaces, decimals or letters give 0.
// Results above 999 are cut to 999, but negative ones stay as they are. A number outside 32 bits
// counts as unreadable, so 2147483647 gives 999 and 2147483648 gives 0.
TEST(SdefActivityRecords, WorkersPerDay) {
  const struct {
    const char* name;
    std::int32_t workers;
  } cases[] = {
      {"12", 12},          {"2500", 999},  {"1000", 999},       {"999", 999},        {"3.5", 0},
      {" ", 0},            {"", 0},        {"-4", -4},          {"+7", 7},           {"+-7", 0},
      {"-", 0},            {"+", 0},       {" 12", 0},          {"12 ", 0},          {"12a", 0},
      {"<none>", 0},       {"007", 7},     {"2147483647", 999}, {"2147483648", 0},   {"-2147483648", -2147483648},
      {"-2147483649", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdef_workers_per_day(c.name), c.workers) << '"' << c.name << '"';
  }
}

// Writes all ACTV records of the golden project and picks out one activity's line, so the tests
// can check it by column.
class SdefActvLine : public ::testing::Test {
protected:
  // The ACTV line of the activity with the ID.
  std::string line(const std::string& id, const SdefExportSettings& settings) {
    std::istringstream lines(testing::sdef_written_text(
        *golden.storepoint, settings,
        [&](SdefOutput& out, const SdefCalendarCodes& calendars, const SdefActivityIds& ids) {
          sdef_write_actv(*golden.storepoint, out, settings, calendars, ids);
        }));
    std::string text;
    // getline removes the LF only, so the returned line still ends in CR.
    while (std::getline(lines, text)) {
      // The ID starts at column 5, after "ACTV ". The space behind it is compared too, so that
      // "A1" does not match the line of "A10".
      if (text.compare(5, id.size() + 1, id + " ") == 0) {
        return text;
      }
    }
    // An unknown ID gives an empty line, on which substr at a later column throws, so the test
    // cannot pass by accident.
    return {};
  }

  testing::SdefGoldenProject golden;
};

TEST_F(SdefActvLine, ColumnsOfAFullLine) {
  const std::string text = line("B1000", testing::sdef_golden_full_settings(golden));
  ASSERT_EQ(text.size(), 129u + 1); // and the CR
  EXPECT_EQ(text.substr(0, 4), "ACTV");
  EXPECT_EQ(text.substr(5, 10), "B1000     ");
  // Text is cut at the width of its column, here 30.
  EXPECT_EQ(text.substr(16, 30), "Excavation in progress, with a");
  EXPECT_EQ(text.substr(47, 3), " 45");
  EXPECT_EQ(text.substr(51, 7), "15MAR24");
  EXPECT_EQ(text.substr(59, 2), "LF");
  EXPECT_EQ(text.substr(62, 1), "B");
  EXPECT_EQ(text.substr(64, 1), " ");
  EXPECT_EQ(text.substr(66, 3), "999");
  EXPECT_EQ(text.substr(70, 4), "RESP");
  EXPECT_EQ(text.substr(75, 4), "NORT");
  EXPECT_EQ(text.substr(80, 6), "MOD-12");
  EXPECT_EQ(text.substr(87, 6), "BID1  ");
  EXPECT_EQ(text.substr(94, 2), "P ");
  EXPECT_EQ(text.substr(97, 1), "A");
  // Widths count bytes, not characters: the accented letter takes two, so these 30 bytes hold 29
  // characters.
  EXPECT_EQ(text.substr(99, 30), "Caf\xC3\xA9 fit-out, stage one, grou");
}

TEST_F(SdefActvLine, WithoutCodeAssignments) {
  const std::string text = line("FM1", testing::sdef_golden_full_settings(golden));
  EXPECT_EQ(text.substr(66, 3), "  0");
  // Empty columns are still padded: 60 spaces fill columns 69 to 128 and the CR follows at 129.
  EXPECT_EQ(text.substr(69, 61), std::string(60, ' ') + "\r");
}

TEST_F(SdefActvLine, MustStartOnOnlyWithExtendedTypes) {
  SdefExportSettings settings = testing::sdef_golden_full_settings(golden);
  // Ten columns cover the date (7), a space and the code (2).
  EXPECT_EQ(line("A1010", settings).substr(51, 10), "03MAR25 MS");
  settings.extended_constraint_types = false;
  // A constraint without a plain code loses its date as well, not just the two letters.
  EXPECT_EQ(line("A1010", settings).substr(51, 10), std::string(10, ' '));
  EXPECT_EQ(line("A1000", settings).substr(51, 10), "08JAN24 ES");
}

} // namespace
} // namespace tvx

// SDEF relationship records: type letters, lags in the base unit and the
// order of the lines.

#include "tvx/convert/sdef/sdef_relationship_records.hpp"

#include "sdef_written_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tvx {
namespace {

// Finish-to-start and start-to-finish share the letter C, so the letter alone does not tell them
// apart. A value outside the four types gives no letter.
TEST(SdefRelationshipRecords, TypeLetters) {
  EXPECT_EQ(sdef_relationship_letter(RelationshipType::StartToStart), 'S');
  EXPECT_EQ(sdef_relationship_letter(RelationshipType::FinishToFinish), 'F');
  EXPECT_EQ(sdef_relationship_letter(RelationshipType::FinishToStart), 'C');
  EXPECT_EQ(sdef_relationship_letter(RelationshipType::StartToFinish), 'C');
  EXPECT_FALSE(sdef_relationship_letter(static_cast<RelationshipType>(4)));
}

// Conversions to a coarser unit drop the remainder towards zero: 30 hours are 1 day and -30 hours
// are -1, not -2. A month has no fixed length and is counted from the reference date, where 4
// March to 4 April gives 31 days.
TEST(SdefRelationshipRecords, LagsInTheBaseUnit) {
  const DateTime reference(Date(2024, 3, 4));
  const struct {
    BaseSpan lag;
    BaseUnit base;
    std::int32_t count;
  } cases[] = {
      {{3, BaseUnit::Days}, BaseUnit::Days, 3},
      {{-3, BaseUnit::Days}, BaseUnit::Days, -3},
      {{30, BaseUnit::Hours}, BaseUnit::Days, 1},
      {{-30, BaseUnit::Hours}, BaseUnit::Days, -1},
      {{8, BaseUnit::Hours}, BaseUnit::Days, 0},
      {{48, BaseUnit::Hours}, BaseUnit::Days, 2},
      {{2, BaseUnit::Weeks}, BaseUnit::Days, 14},
      {{-2, BaseUnit::Weeks}, BaseUnit::Days, -14},
      {{1, BaseUnit::Months}, BaseUnit::Days, 31},
      {{3, BaseUnit::Days}, BaseUnit::Hours, 72},
      {{90, BaseUnit::Minutes}, BaseUnit::Hours, 1},
  };
  for (const auto& c : cases) {
    const BaseSpan converted = sdef_lag_in_base_unit(c.lag, c.base, reference);
    EXPECT_EQ(converted.count, c.count) << c.lag << " in unit " << static_cast<int>(c.base);
    EXPECT_EQ(converted.unit, c.base);
  }
  // Without a reference date the conversion still counts elapsed time.
  EXPECT_EQ(sdef_lag_in_base_unit(BaseSpan{48, BaseUnit::Hours}, BaseUnit::Days, DateTime()).count, 2);
}

// Each test gets its own project with one storepoint, so the lines of text() come only from the
// relationships that the test adds.
class SdefPredLines : public ::testing::Test {
protected:
  SdefPredLines() { storepoint = project.createStorepoint("Links", false); }

  Activity* add(const std::string& id) { return storepoint->createActivity(Activity(id, storepoint)); }

  // The lag is in days. ASSERT_EQ leaves only this helper when it fails; the calling test goes on
  // and then fails on its text as well.
  void relate(Activity* predecessor, Activity* successor, RelationshipType type, std::int32_t lag) {
    ASSERT_EQ(storepoint->createRelationship(
                  Relationship(predecessor, successor, type, BaseSpan{lag, BaseUnit::Days}, false), false),
              4);
  }

  // The codes are assigned anew on each call, so activities must be added before it. The calendar
  // codes are not needed for PRED lines and stay unnamed.
  std::string text() {
    return testing::sdef_written_text(*storepoint, SdefExportSettings{},
                                      [this](SdefOutput& out, const SdefCalendarCodes&, const SdefActivityIds& ids) {
                                        sdef_write_pred(*storepoint, out, ids);
                                      });
  }

  Project project;
  Storepoint* storepoint = nullptr;
};

// Lines sort by predecessor, then by successor, both by value, and not in the order of creation: 9
// comes before 10, and under 9 the successor 20 comes before 100. Sorted as text, "10" would
// precede "9" and "100" would precede "20". The lag 12345 is written whole although the field has
// four columns.
TEST_F(SdefPredLines, DigitIdsSortByValue) {
  Activity* a100 = add("100");
  Activity* a20 = add("20");
  Activity* a10 = add("10");
  Activity* a9 = add("9");
  relate(a10, a20, RelationshipType::FinishToStart, 0);
  relate(a9, a100, RelationshipType::StartToStart, -3);
  relate(a9, a20, RelationshipType::FinishToFinish, 12345);
  EXPECT_EQ(text(), "PRED 20         9          F 12345\r\n"
                    "PRED 100        9          S   -3\r\n"
                    "PRED 20         10         C    0\r\n");
}

TEST_F(SdefPredLines, NoRelationshipsNoLines) {
  add("A");
  EXPECT_EQ(text(), "");
}

} // namespace
} // namespace tvx

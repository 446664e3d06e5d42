// SDEF calendar codes and activity IDs: positions, number clashes and the
// settings that choose between texts and numbers.

#include "tvx/convert/sdef/sdef_codes.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Positions count from 1. With one-character codes, 1 to 9 give the digit, and from 10 on the code
// is the ASCII character 55 + position: 10 gives 65, "A", 35 gives 90, "Z", and 36 runs on into
// the punctuation with "[". Position 71 gives 126, "~", the last printable character, so 72 and
// beyond give "?". With the setting off, the code is the position in decimal.
TEST(SdefCodes, CalendarCodes) {
  const struct {
    std::size_t position;
    bool alphanumeric;
    std::string code;
  } cases[] = {
      {1, true, "1"},   {9, true, "9"},   {10, true, "A"},   {11, true, "B"},   {12, true, "C"},
      {35, true, "Z"},  {36, true, "["},  {71, true, "~"},   {72, true, "?"},   {100, true, "?"},
      {1, false, "1"},  {9, false, "9"},  {10, false, "10"}, {12, false, "12"}, {72, false, "72"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdef_calendar_code(c.position, c.alphanumeric), c.code) << c.position << " " << c.alphanumeric;
  }
}

// The result keeps the input order, one number per entry. The first holder of a number keeps it; a
// later holder takes the next higher number that no entry holds and that has not been handed out.
// In 5, 5, 5, 6 the second 5 therefore passes the 6 that comes after it in the list and gets 7,
// and the third gets 8.
TEST(SdefCodes, NumberClashes) {
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  const struct {
    std::vector<std::uint64_t> numbers;
    std::vector<std::uint64_t> assigned;
  } cases[] = {
      {{}, {}},
      {{10, 20, 5}, {10, 20, 5}},
      // P and Q share 10: the run 10, 11 gives Q 12.
      {{10, 10, 11, 13}, {10, 12, 11, 13}},
      {{5, 5, 5, 6}, {5, 7, 8, 6}},
      // A1000 and B1000; then with 1001 in use.
      {{1000, 1000}, {1000, 1001}},
      {{1000, 1000, 1001}, {1000, 1002, 1001}},
      // IDs without digits.
      {{0, 0}, {0, 1}},
      {{0, 0, 1}, {0, 2, 1}},
      {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},
      // Two clashes whose runs meet.
      {{5, 5, 6, 6}, {5, 7, 6, 8}},
      // The largest number wraps to the lowest free one.
      {{max, max, 0}, {max, 1, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdef_number_ids(c.numbers), c.assigned);
  }
}

TEST(SdefCodes, WrapAtTheLargestNumberIsLogged) {
  testing::LogCapture log;
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  // After max - 1 has taken 0, the two extra holders of max also wrap: 0 is now handed out and 1
  // is in use, so they get 2 and 3.
  const std::vector<std::uint64_t> numbers{max, max, max, 1, max - 1, max - 1};
  // The walk meets max - 1 first: its second holder wraps to 0.
  EXPECT_EQ(sdef_number_ids(numbers), (std::vector<std::uint64_t>{max, 2, 3, 1, max - 1, 0}));
  // One warning for each entry that wrapped: those that ended on 0, 2 and 3.
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 3u);
}

// Entry i must get i, since the first keeps 0 and each later one takes the next free number. The
// size matters too: a search that started again at 0 for each entry would need about five billion
// steps here.
TEST(SdefCodes, ManyDigitFreeIdsTakeConsecutiveNumbers) {
  const std::vector<std::uint64_t> numbers(100000, 0);
  const std::vector<std::uint64_t> assigned = sdef_number_ids(numbers);
  for (std::size_t i = 0; i < assigned.size(); ++i) {
    // ASSERT stops at the first wrong entry, so one slip does not print up to 100000 failures.
    ASSERT_EQ(assigned[i], i);
  }
}

// GoogleTest builds a new fixture for each test, so calendars and activities added in one test do
// not reach the next. The storepoint pointer comes from project and is used only while the fixture
// lives.
class SdefAssignCodes : public ::testing::Test {
protected:
  SdefAssignCodes() { storepoint = project.createStorepoint("Codes", false); }

  // A failed ASSERT returns from this helper only; the test body goes on and then fails on the
  // missing ID.
  void add(const std::string& id) { ASSERT_TRUE(storepoint->createActivity(Activity(id, storepoint))) << id; }

  // SDEF ID by activity ID.
  std::map<std::string, std::string> assign(bool alphanumeric) {
    SdefExportSettings settings;
    settings.alphanumeric_activity_ids = alphanumeric;
    // Both outputs start empty on each call, so two calls within a test do not share codes.
    SdefCalendarCodes calendars;
    SdefActivityIds ids;
    sdef_assign_codes(*storepoint, settings, calendars, ids);
    std::map<std::string, std::string> out;
    for (const Activity* activity : ids.order()) {
      // The text is copied into a std::string because ids ends with this method. The map sorts by
      // activity ID, so the comparison does not depend on the sequence of ids.order().
      out[activity->getId()] = std::string(ids.of(activity));
    }
    return out;
  }

  Project project;
  Storepoint* storepoint = nullptr;
};

// The IDs come through unchanged, with letters, hyphen and leading zeros; the first is 14
// characters long.
TEST_F(SdefAssignCodes, OwnIdsWithAlphanumericIds) {
  add("ACTIVITY-00014");
  add("A10B");
  EXPECT_EQ(assign(true), (std::map<std::string, std::string>{{"ACTIVITY-00014", "ACTIVITY-00014"}, {"A10B", "A10B"}}));
}

// The number is the last run of digits, read without leading zeros: "2024-05" gives 5 and not 2024
// or 202405, "X0042" gives 42, and the B after the digits in "A10B" does not matter. B1000 is
// added before A1000, so the result shows that clashes are settled in natural order and not in
// order of creation.
TEST_F(SdefAssignCodes, NumbersWithoutAlphanumericIds) {
  for (const char* id : {"A10B", "2024-05", "NONE", "OTHER", "B1000", "A1000", "X0042"}) {
    add(id);
  }
  // In natural order A1000 comes first and keeps 1000; NONE keeps 0 and
  // OTHER takes 1 (free).
  EXPECT_EQ(assign(false), (std::map<std::string, std::string>{{"A10B", "10"},
                                                               {"2024-05", "5"},
                                                               {"NONE", "0"},
                                                               {"OTHER", "1"},
                                                               {"A1000", "1000"},
                                                               {"B1000", "1001"},
                                                               {"X0042", "42"}}));
}

// Twelve calendars are enough to pass 9, the last position where both settings give the same code;
// 10 to 12 differ as A, B, C against 10, 11, 12.
TEST_F(SdefAssignCodes, CalendarsByListPosition) {
  for (int i = 1; i <= 12; ++i) {
    storepoint->addCalendar(std::make_unique<Calendar>("Calendar " + std::to_string(i)));
  }
  for (const bool alphanumeric : {true, false}) {
    SdefExportSettings settings;
    settings.alphanumeric_calendar_codes = alphanumeric;
    SdefCalendarCodes calendars;
    SdefActivityIds ids;
    sdef_assign_codes(*storepoint, settings, calendars, ids);
    ASSERT_EQ(calendars.size(), 12u);
    std::string codes;
    for (const auto& calendar : storepoint->calendars()) {
      codes += std::string(calendars.of(calendar.get())) + ",";
    }
    EXPECT_EQ(codes, alphanumeric ? "1,2,3,4,5,6,7,8,9,A,B,C," : "1,2,3,4,5,6,7,8,9,10,11,12,");
  }
}

// Index 70 is position 71, the last with a character of its own. Positions 72 and 73 both get "?",
// so these two calendars can no longer be told apart by code, and each one logs an error. The
// default settings are the ones with one-character codes.
TEST_F(SdefAssignCodes, PastTheLastCharacterIsLogged) {
  for (int i = 1; i <= 73; ++i) {
    storepoint->addCalendar(std::make_unique<Calendar>("Calendar " + std::to_string(i)));
  }
  testing::LogCapture log;
  SdefCalendarCodes calendars;
  SdefActivityIds ids;
  sdef_assign_codes(*storepoint, SdefExportSettings{}, calendars, ids);
  EXPECT_EQ(calendars.of(storepoint->calendars()[70].get()), "~");
  EXPECT_EQ(calendars.of(storepoint->calendars()[71].get()), "?");
  EXPECT_EQ(calendars.of(storepoint->calendars()[72].get()), "?");
  EXPECT_EQ(log.texts(LogLevel::error).size(), 2u);
}

// This storepoint has neither calendars nor activities; the call must cope with both lists empty.
TEST_F(SdefAssignCodes, NoCalendars) {
  SdefCalendarCodes calendars;
  SdefActivityIds ids;
  sdef_assign_codes(*storepoint, SdefExportSettings{}, calendars, ids);
  EXPECT_EQ(calendars.size(), 0u);
}

} // namespace
} // namespace tvx

namespace tvx {
namespace {

// The key must sort exactly as the fragment comparison does. Each ID is compared with each one in
// both directions and with itself, so two IDs that tie in one ordering must tie in the other as
// well.
TEST(SdefCodes, NaturalOrderKeysAgreeWithTheNaturalOrder) {
  // Among the IDs are pairs that differ only in leading zeros (A1 and A01, X0042 and X42, A0 and
  // A00), the empty ID, letters in both cases, and digit runs at and beyond the 64-bit limit:
  // 18446744073709551615 is the largest value that fits, and twenty nines do not.
  const char* const ids[] = {"",     "0",     "5",       "9",     "10",    "A",     "A1",   "A01",   "A2",
                             "A10",  "A10B",  "A10B1",   "AB",    "Z",     "a",     "A-1",  "A 1",   "2024-05",
                             "2024", "20240", "X0042",   "X42",   "B1000", "A1000", "\xC3\xA9", "A1.5",
                             "99999999999999999999", "18446744073709551615", "1844674407370955161",
                             "A0",   "A00",   "Activity", "Activity1", "ACTIVITY-00014"};
  for (const char* a : ids) {
    for (const char* b : ids) {
      const IdFragments fa = IdFragments::split(a);
      const IdFragments fb = IdFragments::split(b);
      EXPECT_EQ(sdef_natural_order_key(fa) < sdef_natural_order_key(fb), id_fragments_less(fa, fb))
          << '"' << a << "\" < \"" << b << '"';
    }
  }
}

} // namespace
} // namespace tvx

#include "tvx/convert/xer/most_used_calendar.hpp"

#include "xer_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::XerTable;

// The counted answer is the query's for every mix of ids: ties (between
// numbers, and with absent ids), ids beyond 32 bits, none at all, runs of
// one id broken and taken up again, and ids the count leaves to the query
// (texts, reals).
TEST(MostUsedCalendar, AnswersAsTheQuery) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"12"},
      {"10", "12", "12"},
      {"12", "10", "10", "12"},
      {"5", "", "", "5"},
      {"", ""},
      {"", "7"},
      {"-4", "3", "-4", "3", "1"},
      {"2147483648", "2147483648", "1"},
      {"-2147483649", "1", "-2147483649"},
      {"2147483647", "1", "2147483647"},
      {"9", "8", "7", "6", "9", "8", "7", "6"},
      {"abc", "abc", "5"},
      {"5", "5.0", "x"},
      {"2.5", "2.5", "3"},
      {"\"7\"", "7", "8"},
      {"3", "3", "4", "4", "4", "3", "3"},
      {"6", "", "6", "", "", "2"},
  };
  for (const auto& ids : cases) {
    XerTable tasks{"TASK", {"task_id", "task_code", "clndr_id"}, {}};
    for (std::size_t i = 0; i < ids.size(); ++i) {
      tasks.rows.push_back({std::to_string(i + 1), "A" + std::to_string(i), ids[i]});
    }
    SqliteDatabase db = testing::stage_xer({tasks});
    const XerMostUsedCalendar counted = most_used_calendar(db);
    const XerMostUsedCalendar queried = most_used_calendar_by_query(db);
    std::string named;
    for (const std::string& id : ids) {
      named += "'" + id + "' ";
    }
    EXPECT_EQ(counted.outcome, queried.outcome) << named;
    EXPECT_EQ(counted.id, queried.id) << named;
  }
}

TEST(MostUsedCalendar, WithoutATaskTableTheQueryCannotBeAsked) {
  SqliteDatabase db = SqliteDatabase::open(":memory:");
  const XerMostUsedCalendar answer = most_used_calendar(db);
  EXPECT_EQ(answer.outcome, XerMostUsedCalendar::Outcome::NotPrepared);
  EXPECT_NE(answer.error.find("TASK"), std::string::npos) << answer.error;
}

} // namespace
} // namespace tvx

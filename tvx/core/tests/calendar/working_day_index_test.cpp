#include "tvx/core/calendar/working_day_index.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace tvx {
namespace {

namespace gr = boost::gregorian;

std::int64_t day(int y, int m, int d) {
  return static_cast<std::int64_t>(gr::date(static_cast<unsigned short>(y), static_cast<unsigned short>(m),
                                            static_cast<unsigned short>(d))
                                       .day_number());
}

// A fill that asks the test about each day of the range.
WorkingDayIndex::DaysFill each_day(std::function<bool(std::int64_t)> test) {
  return [test = std::move(test)](std::int64_t from, std::int64_t to, WorkMask::Bits& bits, std::size_t position) {
    for (std::int64_t d = from; d < to; ++d) {
      if (test(d)) {
        bits.set(position + static_cast<std::size_t>(d - from));
      }
    }
  };
}

// Monday to Friday work; counts how often a day is asked.
struct WeekdayTest {
  int* calls;
  bool operator()(std::int64_t d) const {
    ++*calls;
    const auto weekday = gr::date(static_cast<gr::date::date_int_type>(d)).day_of_week().as_number();
    return weekday != 0 && weekday != 6;
  }
};

TEST(WorkingDayIndex, CountsOrdinalsAndSearchesOverAGrowingMask) {
  int calls = 0;
  WorkingDayIndex index(each_day(WeekdayTest{&calls}));
  index.reset(day(2023, 10, 16));
  EXPECT_EQ(index.mask().size(), 0U);
  EXPECT_EQ(index.countWorking(day(2023, 10, 16), day(2023, 10, 23)), 5);
  EXPECT_EQ(index.countWorking(day(2023, 10, 23), day(2023, 10, 16)), 0);
  const std::int64_t monday = index.ordinalAtOrAfter(day(2023, 10, 16));
  EXPECT_EQ(index.ordinalAtOrAfter(day(2023, 10, 21)), monday + 5); // Saturday: the next Monday's ordinal
  EXPECT_EQ(index.dayOfOrdinal(monday + 5), day(2023, 10, 23));
  // Reaching back grows the mask at the front; ordinals stay what they were.
  EXPECT_EQ(index.countWorking(day(2020, 1, 1), day(2020, 1, 8)), 5);
  EXPECT_EQ(index.ordinalAtOrAfter(day(2023, 10, 16)), monday);
  EXPECT_EQ(index.dayOfOrdinal(monday - 1), day(2023, 10, 13));
  EXPECT_EQ(index.nextWorkingDay(day(2023, 10, 14)), day(2023, 10, 16));
  EXPECT_EQ(index.previousWorkingDay(day(2023, 10, 15)), day(2023, 10, 13));
  EXPECT_EQ(index.previousWorkingDay(day(2023, 10, 13)), day(2023, 10, 13));
  // Far searches both ways.
  EXPECT_EQ(index.dayOfOrdinal(monday + 261 * 30), day(2023, 10, 16) + 7 * 52 * 30 + 7 * 6);
  EXPECT_EQ(index.dayOfOrdinal(monday - 261 * 30 * 2), day(2023, 10, 16) - 7 * 52 * 60 - 7 * 12);
  // Each day is asked once.
  EXPECT_EQ(static_cast<std::size_t>(calls), index.mask().size());
}

TEST(WorkingDayIndex, SearchesEndAtTheDateRangeAndAfterFiftyIdleYears) {
  int calls = 0;
  WorkingDayIndex nothing(each_day([&calls](std::int64_t) {
    ++calls;
    return false;
  }));
  nothing.reset(day(2023, 10, 16));
  EXPECT_FALSE(nothing.nextWorkingDay(day(2023, 10, 16)));
  EXPECT_FALSE(nothing.previousWorkingDay(day(2023, 10, 16)));
  EXPECT_LT(calls, 3 * WorkingDayIndex::search_limit_days);

  WorkingDayIndex everything(each_day([](std::int64_t) { return true; }));
  everything.reset(day(2023, 10, 16));
  EXPECT_EQ(everything.nextWorkingDay(day(9999, 12, 31)), day(9999, 12, 31));
  EXPECT_FALSE(everything.nextWorkingDay(day(9999, 12, 31) + 1));
  EXPECT_EQ(everything.previousWorkingDay(day(1400, 1, 1)), day(1400, 1, 1));
  EXPECT_FALSE(everything.previousWorkingDay(day(1400, 1, 1) - 1));
  const std::int64_t last = everything.ordinalAtOrAfter(day(9999, 12, 31));
  EXPECT_FALSE(everything.dayOfOrdinal(last + 1));
  EXPECT_EQ(everything.countWorking(day(1400, 1, 1), day(9999, 12, 31) + 1), day(9999, 12, 31) - day(1400, 1, 1) + 1);
}

// A question about a day far from the covered ones costs the days around
// it, not the days between: as many days are asked for a date two hundred
// years on as for one in the year 9999, and the answers are those of a
// mask grown all the way.
TEST(WorkingDayIndex, AFarDayCostsTheSameWhateverItsDistance) {
  struct Far {
    const char* name;
    std::int64_t day;
  };
  const Far far_days[] = {{"200 years on", day(2223, 12, 18)}, {"in the year 9999", day(9999, 6, 14)},
                          {"near the start of 1400", day(1400, 1, 6)}};
  std::vector<int> asked;
  for (const Far& far : far_days) {
    SCOPED_TRACE(far.name);
    int calls = 0;
    WorkingDayIndex index(each_day(WeekdayTest{&calls}));
    index.reset(day(2023, 10, 16));
    EXPECT_EQ(index.countWorking(day(2023, 10, 16), day(2023, 10, 23)), 5);
    const int before = calls;
    const std::int64_t first = index.ordinalAtOrAfter(far.day);
    const std::optional<std::int64_t> later = index.dayOfOrdinal(first + 3, far.day);
    asked.push_back(calls - before);
    EXPECT_LT(calls - before, 1000);

    int all_calls = 0;
    WorkingDayIndex whole(each_day(WeekdayTest{&all_calls}));
    whole.reset(day(2023, 10, 16));
    whole.countWorking(std::min(far.day, day(2023, 10, 16)), std::max(far.day, day(2023, 10, 16)) + 10);
    const std::int64_t whole_first = whole.ordinalAtOrAfter(far.day);
    EXPECT_EQ(later, whole.dayOfOrdinal(whole_first + 3));
    EXPECT_EQ(index.nextWorkingDay(far.day), whole.nextWorkingDay(far.day));
    // Back near the first days, the answers hold again.
    EXPECT_EQ(index.countWorking(day(2023, 10, 16), day(2023, 10, 23)), 5);
  }
  EXPECT_EQ(asked[0], asked[1]);
}

} // namespace
} // namespace tvx

/*
 * Checks that the cached conversions between uuids, instants and their texts give the right value
 * and hand back a reference to one stored object per distinct input. Instants are written by
 * cached_ptime_to_string and read by cached_ptime_from_string, which must accept what the writer
 * produced, special values included. Some caches are process-wide and shared by the tests of one
 * run, so entry counts are compared with a count taken at the start of the test. While a
 * DateTextLoadCache is in scope, the texts read go to it instead.
 */
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/time/year_range.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;

using tvx::testing::at;

TEST(CachedUuidText, GivesTheLowerCaseTextOnceStored) {
  const std::string& nil = cached_uuid_to_string(boost::uuids::nil_uuid());
  EXPECT_EQ(nil, "00000000-0000-0000-0000-000000000000");
  // Comparing addresses shows that the second call found the stored string; an equal but newly
  // made one would fail.
  EXPECT_EQ(&cached_uuid_to_string(boost::uuids::nil_uuid()), &nil);

  boost::uuids::uuid id{};
  // Byte i becomes 0x11 * i, from 0x00 up to 0xff (0x11 * 15 = 255), so each hex digit appears and
  // a to f show the case.
  for (std::size_t i = 0; i < id.size(); ++i) id.data[i] = static_cast<std::uint8_t>(0x11 * (i % 16));
  EXPECT_EQ(cached_uuid_to_string(id), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(CachedPtimeText, WritesIsoExtendedTextAndSpecialNames) {
  using namespace boost::posix_time;
  EXPECT_EQ(cached_ptime_to_string(at(2023, 10, 15, 8)), "2023-10-15T08:00:00");
  // 1500 microseconds are 0.0015 s, written with all six fraction digits; a whole second, as
  // above, gets no point at all.
  EXPECT_EQ(cached_ptime_to_string(at(2023, 10, 15, 8) + microseconds(1500)), "2023-10-15T08:00:00.001500");
  EXPECT_EQ(cached_ptime_to_string(ptime(boost::date_time::not_a_date_time)), "not-a-date-time");
  EXPECT_EQ(cached_ptime_to_string(ptime(boost::date_time::pos_infin)), "+infinity");
  EXPECT_EQ(cached_ptime_to_string(ptime(boost::date_time::neg_infin)), "-infinity");
  // Unlike the three values above, min_date_time builds an ordinary instant, so it is written in
  // digits and not as a name.
  EXPECT_EQ(cached_ptime_to_string(ptime(boost::date_time::min_date_time)), "1400-01-01T00:00:00");
  const ptime t = at(2001, 2, 3);
  EXPECT_EQ(&cached_ptime_to_string(t), &cached_ptime_to_string(t));
}

TEST(CachedPtimeFromText, ReadsOnceAndRoundTrips) {
  using namespace boost::posix_time;
  const ptime& first = cached_ptime_from_string("2023-10-15T08:00:00");
  EXPECT_EQ(first, at(2023, 10, 15, 8));
  EXPECT_EQ(&cached_ptime_from_string(std::string("2023-10-15T08:00:00")), &first);

  // In Boost not-a-date-time compares equal to itself, unlike a floating-point NaN, so one
  // EXPECT_EQ serves the special values too.
  for (const ptime& t : {at(2023, 10, 15, 8) + microseconds(1500), ptime(boost::date_time::not_a_date_time),
                         ptime(boost::date_time::pos_infin), ptime(boost::date_time::neg_infin),
                         ptime(boost::date_time::max_date_time)}) {
    EXPECT_EQ(cached_ptime_from_string(cached_ptime_to_string(t)), t) << cached_ptime_to_string(t);
  }
  // A comma may stand for the point, and the digits are a decimal fraction: 0015 is 0.0015 s, 1500
  // microseconds, not 15.
  EXPECT_EQ(cached_ptime_from_string("2023-10-15T08:00:00,0015"), at(2023, 10, 15, 8) + microseconds(1500));
}

// The midnight that ends 9999-12-31, which a finish on that day is stored
// as, has no date in the date library: its text is written from the tick
// count and read back, so a log line or a saved file of it does not throw.
TEST(CachedPtimeText, InstantsPastTheLastYearRoundTrip) {
  using namespace boost::posix_time;
  const ptime last_day = at(9999, 12, 31);
  ASSERT_EQ(last_day.date().day_number(), last_supported_day_number);
  ASSERT_EQ(at(1400, 1, 1).date().day_number(), first_supported_day_number);
  // Adding a duration works on the tick count and builds no date, so this step is possible
  // although the result lies past the last date.
  const ptime end = last_day + hours(24);
  EXPECT_EQ(cached_ptime_to_string(end), "10000-01-01T00:00:00");
  EXPECT_EQ(cached_ptime_to_string(end + hours(8) + microseconds(1500)), "10000-01-01T08:00:00.001500");
  EXPECT_EQ(cached_ptime_to_string(at(1400, 1, 1) - hours(1)), "1399-12-31T23:00:00");
  // One day reaches 10000-01-01 and the leap year 10000 takes 366 more, hence 367.
  EXPECT_EQ(cached_ptime_to_string(last_day + hours(24 * 367)), "10001-01-01T00:00:00");
  for (const ptime& t : {end, end + hours(8) + microseconds(1500), last_day + hours(17)}) {
    EXPECT_EQ(cached_ptime_from_string(cached_ptime_to_string(t)), t) << cached_ptime_to_string(t);
  }
  // Reading goes no further than the day that starts at end, though the writer above gives text
  // for later ones.
  EXPECT_THROW(cached_ptime_from_string("10000-01-02T00:00:00"), std::exception);
}

// A load's texts are cached for the load only: they do not stay in the
// process-wide cache once it is over.
TEST(CachedPtimeFromText, TextsReadDuringALoadGoWithIt) {
  const std::size_t before = cached_date_text_count();
  const ptime origin = at(1990, 1, 1);
  {
    const DateTextLoadCache load;
    for (int i = 0; i < 20000; ++i) {
      const ptime t = origin + boost::posix_time::seconds(i);
      // The seconds run from 00:00:00 to 05:33:19, so all 20000 texts differ and each needs an
      // entry of its own.
      ASSERT_EQ(cached_ptime_from_string(boost::posix_time::to_iso_extended_string(t)), t);
    }
    // The loop already read this text at i = 5, so both calls are hits and the load's size stays
    // at 20000.
    const ptime& again = cached_ptime_from_string("1990-01-01T00:00:05");
    EXPECT_EQ(&cached_ptime_from_string("1990-01-01T00:00:05"), &again);
    EXPECT_EQ(load.size(), 20000u);
    EXPECT_EQ(cached_date_text_count(), before);
  }
  // The load's entry is gone, so the text is read anew and now lands in the process-wide cache.
  // The count grows by exactly one only if nothing has read this text outside a load before.
  EXPECT_EQ(cached_ptime_from_string("1990-01-01T00:00:05"), origin + boost::posix_time::seconds(5));
  EXPECT_EQ(cached_date_text_count(), before + 1);
}

TEST(CachedPtimeFromText, RejectsOtherTextsAndCachesNothing) {
  // Long digit runs (a damaged file) are refused before the date library's
  // number conversion, which would overflow on them.
  for (const char* text : {"garbage", "2023-13-15T08:00:00", "2023-10-15 08:00:00", "", "infinity",
                           "2023-10-1599999999T08:00:00", "99999999999-10-15T08:00:00",
                           "2023-10-15T0899999999999:00:00"}) {
    EXPECT_THROW(cached_ptime_from_string(text), std::exception) << text;
    // Had the first call left an entry behind before throwing, this one would find it and return
    // normally.
    EXPECT_THROW(cached_ptime_from_string(text), std::exception) << text << " (second time)";
  }
}

TEST(CachedTexts, TwoThreadsShareTheCachesSafely) {
  // Both threads convert the same values (half of them new to the caches) and
  // must see the same stored objects.
  std::vector<boost::uuids::uuid> ids(2'000);
  for (auto& id : ids) id = generate_uuid();
  std::vector<ptime> times;
  for (int i = 0; i < 2'000; ++i) times.push_back(at(2030, 1, 1) + boost::posix_time::minutes(i));

  std::vector<const std::string*> uuid_texts[2];
  std::vector<const std::string*> time_texts[2];
  std::vector<const ptime*> parsed[2];
  // Holds both threads back until each has been created, so that their conversions overlap.
  std::atomic<bool> go{false};
  auto work = [&](int which) {
    while (!go) {
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // The threads walk the values from opposite ends: each mostly stores new entries until they
      // meet, then mostly finds the other's.
      const std::size_t k = which == 0 ? i : ids.size() - 1 - i;
      // Only addresses are kept and they are read after the joins, so stored objects must stay in
      // place while later inserts grow the caches. Each thread appends to its own vectors, which
      // therefore need no lock.
      uuid_texts[which].push_back(&cached_uuid_to_string(ids[k]));
      time_texts[which].push_back(&cached_ptime_to_string(times[k]));
      parsed[which].push_back(&cached_ptime_from_string(boost::posix_time::to_iso_extended_string(times[k])));
    }
  };
  std::thread a(work, 0);
  std::thread b(work, 1);
  go = true;
  a.join();
  b.join();

  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::size_t j = ids.size() - 1 - i; // where thread b met value i
    EXPECT_EQ(uuid_texts[0][i], uuid_texts[1][j]);
    EXPECT_EQ(*uuid_texts[0][i], boost::uuids::to_string(ids[i]));
    EXPECT_EQ(time_texts[0][i], time_texts[1][j]);
    EXPECT_EQ(*time_texts[0][i], boost::posix_time::to_iso_extended_string(times[i]));
    EXPECT_EQ(parsed[0][i], parsed[1][j]);
    EXPECT_EQ(*parsed[0][i], times[i]);
  }
}

} // namespace
} // namespace tvx

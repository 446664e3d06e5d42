/*
 * Tests masks that hold one bit per unit from a start date: how they combine, count, slice, grow
 * and refuse mixed units. Most cases write masks as text, where the leftmost character is the
 * first day, and compare the result as text again. Random cases then repeat combining and counting
 * on masks long enough to span many storage words, against answers worked out bit by bit.
 */
#include "tvx/core/calendar/work_mask.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tvx {
namespace {

namespace gr = boost::gregorian;

// The offset counts from 1 October, so october_day(0) is the 1st and october_day(10) the 11th.
// Offsets above 30 run on into later months and negative ones into September and before.
DateTime october_day(int d) { return DateTime(gr::date(2023, 10, 1) + gr::days(d)); }

// A days mask from day `first` whose bits are given as text, bit 0 first.
WorkMask mask(int first, const std::string& bits) {
  WorkMask result(october_day(first), BaseUnit::Days, bits.size());
  for (std::size_t i = 0; i < bits.size(); ++i) {
    result.bits()[i] = bits[i] == '1';
  }
  return result;
}

std::string mask_text(const WorkMask& m) {
  std::string result;
  for (std::size_t i = 0; i < m.size(); ++i) {
    result += m.bits()[i] ? '1' : '0';
  }
  return result;
}

TEST(WorkMask, OrWithAnEarlierMaskWidensAtTheFrontAndKeepsInstants) {
  WorkMask m = mask(10, "1101");
  m |= mask(7, "10101");
  EXPECT_EQ(m.start(), october_day(7));
  EXPECT_EQ(m.size(), 7U);
  // The result covers offsets 7 to 13. The left mask sets 10, 11 and 13, the other 7, 9 and 11,
  // and offset 8, which only the other covers, stays clear.
  EXPECT_EQ(mask_text(m), "1011101");
  EXPECT_EQ(m.end(), october_day(14));
}

TEST(WorkMask, AndWithALaterMaskLeavesTheGapAndTheOtherSpanClear) {
  WorkMask m = mask(0, "111");
  m &= mask(5, "11");
  EXPECT_EQ(m.start(), october_day(0));
  // AND is not symmetric: slots only the left mask covers keep their bits, while the gap at 3 and
  // 4 and the other's slots 5 and 6 come out clear.
  EXPECT_EQ(mask_text(m), "1110000");
}

TEST(WorkMask, XorWithItselfClearsEveryBitAndKeepsTheSize) {
  WorkMask m = mask(3, "1011001110");
  m ^= WorkMask(m);
  EXPECT_EQ(mask_text(m), "0000000000");
}

TEST(WorkMask, OperatorsReturningAMaskLeaveTheOperandsAlone) {
  const WorkMask a = mask(0, "1100");
  const WorkMask b = mask(2, "1010");
  EXPECT_EQ(mask_text(a | b), "111010");
  EXPECT_EQ(mask_text(a & b), "110000"); // only a reaches days 0 and 1
  // This equals the OR result because no day is set in both masks: on day 2, which both cover,
  // only b has its bit set.
  EXPECT_EQ(mask_text(a ^ b), "111010");
  EXPECT_EQ(mask_text(~a), "0011");
  EXPECT_EQ(mask_text(a), "1100");
}

TEST(WorkMask, CombiningAcrossManyWordsMatchesBitByBit) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    // Either size can be 0, and the starts lie up to 299 days apart, so empty, disjoint, nested
    // and overlapping masks can all come up.
    WorkMask a(october_day(static_cast<int>(random() % 300)), BaseUnit::Days, random() % 400);
    WorkMask b(october_day(static_cast<int>(random() % 300)), BaseUnit::Days, random() % 400);
    for (std::size_t i = 0; i < a.size(); ++i) a.bits()[i] = random() % 2;
    for (std::size_t i = 0; i < b.size(); ++i) b.bits()[i] = random() % 2;
    const WorkMask results[] = {a | b, a & b, a ^ b};
    for (int op = 0; op < 3; ++op) {
      const WorkMask& r = results[op];
      for (std::size_t i = 0; i < r.size(); ++i) {
        const DateTime slot = r.start() + gr::days(static_cast<long>(i));
        // An empty result means the mask does not reach the slot, which differs from a clear bit.
        // AND depends on that difference.
        const auto bit = [&](const WorkMask& m) -> std::optional<bool> {
          const long offset = (slot - m.start()).hours() / 24;
          if (offset < 0 || offset >= static_cast<long>(m.size())) return std::nullopt;
          return m.bits()[static_cast<std::size_t>(offset)];
        };
        const auto x = bit(a);
        const auto y = bit(b);
        bool expected = false;
        if (op == 0) expected = x.value_or(false) || y.value_or(false);
        // Where both masks reach the slot, both bits must be set. Where only a reaches it, a's bit
        // stands, and where only b does, the slot is clear.
        if (op == 1) expected = x && y ? (*x && *y) : x.value_or(false) && !y.has_value();
        if (op == 2) expected = x.value_or(false) != y.value_or(false);
        ASSERT_EQ(r.bits()[i], expected) << "round " << round << " op " << op << " slot " << i;
      }
      EXPECT_EQ(r.count(), r.bits().count());
    }
  }
}

TEST(WorkMask, CountOfAPeriod) {
  // Offsets 10, 11, 13, 14 and 16 are set. The end of a period is exclusive, so 11 to 14 looks at
  // 11, 12 and 13 and counts two.
  const WorkMask m = mask(10, "1101101");
  const auto count = [&](int from, int to) { return m.count(Period(october_day(from), october_day(to), BaseUnit::Days)); };
  EXPECT_EQ(count(0, 5), 0);     // wholly before
  EXPECT_EQ(count(20, 30), 0);   // wholly after
  EXPECT_EQ(count(8, 13), 2);    // starts before, ends inside: slots 10, 11, 12
  EXPECT_EQ(count(0, 40), 5);    // encloses the mask
  EXPECT_EQ(count(11, 14), 2);   // inside
  EXPECT_EQ(count(12, 12), 0);   // length 0
  EXPECT_EQ(count(14, 12), 0);   // negative length
  EXPECT_EQ(m.nonWorkingCount(Period(october_day(11), october_day(14), BaseUnit::Days)), 1);
  EXPECT_EQ(WorkMask(october_day(0), BaseUnit::Days).count(Period(october_day(0), october_day(3), BaseUnit::Days)), 0);
}

TEST(WorkMask, CountOfLongRangesAgreesWithTheBits) {
  std::mt19937 random(11);
  WorkMask m(october_day(0), BaseUnit::Days, 1000);
  for (std::size_t i = 0; i < m.size(); ++i) m.bits()[i] = random() % 3 != 0;
  for (int round = 0; round < 300; ++round) {
    const int from = static_cast<int>(random() % 1200) - 100;
    const int length = static_cast<int>(random() % 400);
    int expected = 0;
    // Periods may stick out at either end of the mask, so the expected sum is clamped to its 1000
    // slots; whatever lies outside counts as 0.
    for (int i = std::max(from, 0); i < std::min(from + length, 1000); ++i) expected += m.bits()[static_cast<std::size_t>(i)];
    EXPECT_EQ(m.count(Period(october_day(from), october_day(from + length), BaseUnit::Days)), expected) << from << "+" << length;
  }
}

TEST(WorkMask, SliceAlignsToItsStart) {
  const WorkMask m = mask(10, "1101101");
  const WorkMask s = m.slice(october_day(8), october_day(13));
  EXPECT_EQ(s.start(), october_day(8));
  // Days 8 and 9 lie before the mask and read as clear; 10, 11 and 12 give 110. The end, day 13,
  // is left out.
  EXPECT_EQ(mask_text(s), "00110");
  EXPECT_EQ(mask_text(m.slice(october_day(15), october_day(19))), "0100");
}

TEST(WorkMask, TestAndIndexing) {
  WorkMask m = mask(0, "101");
  EXPECT_TRUE(m.test(2));
  try {
    (void)m.test(3);
    FAIL() << "expected an exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "outside mask range");
  }
  // Unlike test(), indexing past the end grows the mask, even when the value stored is false.
  m[3] = false;
  EXPECT_EQ(m.size(), 4U);
  EXPECT_EQ(mask_text(m), "1010");
}

TEST(WorkMask, FillGaps) {
  WorkMask m = mask(0, "0010100");
  m.fillGaps();
  // Only slots between the first and last set bits are filled; the clear bits outside them stay
  // clear.
  EXPECT_EQ(mask_text(m), "0011100");
  WorkMask one = mask(0, "0001000");
  one.fillGaps();
  EXPECT_EQ(mask_text(one), "0001000");
  WorkMask wide(october_day(0), BaseUnit::Days, 300);
  wide.bits()[5] = true;
  wide.bits()[250] = true;
  wide.fillGaps();
  // Bits 5 to 250 inclusive make 246.
  EXPECT_EQ(wide.count(), 246U);
}

TEST(WorkMask, DifferingUnitsThrowWithTheOperationsMessage) {
  WorkMask days = mask(0, "11");
  const WorkMask hours(october_day(0), BaseUnit::Hours, 4);
  // Returns the text of the mismatch exception. An operation that throws nothing yields "no
  // exception", so the comparison fails with a readable message.
  const auto message = [](auto&& operation) -> std::string {
    try {
      operation();
    } catch (const WorkMask::IncompatibleWorkMask& e) {
      return e.what();
    }
    return "no exception";
  };
  EXPECT_EQ(message([&] { (void)(days & hours); }),
            "WorkMask::operator & cannot operate on masks with differing base units");
  EXPECT_EQ(message([&] { days &= hours; }), "WorkMask::operator &= cannot operate on masks with differing base units");
  EXPECT_EQ(message([&] { (void)(days | hours); }),
            "WorkMask::operator | cannot operate on masks with differing base units");
  EXPECT_EQ(message([&] { days |= hours; }), "WorkMask::operator |= cannot operate on masks with differing base units");
  EXPECT_EQ(message([&] { (void)(days ^ hours); }),
            "WorkMask::operator ^ cannot operate on masks with differing base units");
  EXPECT_EQ(message([&] { days ^= hours; }), "WorkMask::operator ^= cannot operate on masks with differing base units");
  EXPECT_EQ(message([&] { days.mergeRange(hours); }),
            "WorkMask::mergeRange cannot operate on masks with differing base units");
  // Four of the refused operations modify their left side, so the unit check has to come before
  // any widening or change of bits.
  EXPECT_EQ(mask_text(days), "11");
  EXPECT_EQ(days.start(), october_day(0));
}

TEST(WorkMask, MergeRangeWidensBothWays) {
  WorkMask m = mask(5, "11");
  m.mergeRange(mask(2, "1"));
  EXPECT_EQ(m.start(), october_day(2));
  // Merging a range takes over only the span, not the bits: day 2 is set in the other mask but
  // clear here.
  EXPECT_EQ(mask_text(m), "00011");
  m.mergeRange(mask(8, "111"));
  EXPECT_EQ(mask_text(m), "000110000");
}

} // namespace
} // namespace tvx

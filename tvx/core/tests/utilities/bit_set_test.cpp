/*
 * Checks a bit set stored in 64-bit words by running each operation beside a plain
 * std::vector<bool> or an expected value built bit by bit. Sizes and positions cluster around
 * multiples of 64, where word arithmetic changes course. The rule behind many of the tests is that
 * unused bits of the last word stay clear, since counting and comparing whole words depend on it;
 * expect_same checks this after operations that alter the set.
 */
#include "tvx/core/utilities/bit_set.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace tvx {
namespace {

// Sizes at and around the word edges.
const std::vector<std::size_t> edge_sizes = {0, 1, 63, 64, 65, 127, 128, 129, 200};

// A bit set and the same bits as plain booleans, filled at random.
struct Twin {
  BitSet bits;
  std::vector<bool> model;

  // The seed fixes the sequence, as the standard defines what std::mt19937 produces, so a failure
  // repeats with the same bits.
  Twin(std::size_t size, unsigned seed) : bits(size), model(size) {
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < size; ++i) {
      model[i] = random() % 2 == 0;
      bits[i] = model[i];
    }
  }
};

// Every bit agrees with the model and the bits beyond the size are clear.
void expect_same(const BitSet& bits, const std::vector<bool>& model) {
  ASSERT_EQ(bits.size(), model.size());
  // Rounds up to whole words: 65 bits need (65 + 63) / 64 = 2 words, and 0 bits need none.
  ASSERT_EQ(bits.words().size(), (model.size() + 63) / 64);
  std::size_t set = 0;
  for (std::size_t i = 0; i < model.size(); ++i) {
    ASSERT_EQ(bits.test(i), model[i]) << "bit " << i;
    set += model[i] ? 1 : 0;
  }
  EXPECT_EQ(bits.count(), set) << "bits beyond the size are not clear";
}

TEST(BitSet, StartsClearAndKeepsTheWordsBeyondTheSizeClear) {
  for (const std::size_t size : edge_sizes) {
    SCOPED_TRACE(size);
    BitSet bits(size);
    EXPECT_EQ(bits.empty(), size == 0);
    expect_same(bits, std::vector<bool>(size));
    EXPECT_EQ(bits.findFirst(), BitSet::npos);
    EXPECT_EQ(bits.findLast(), BitSet::npos);
    bits.set();
    expect_same(bits, std::vector<bool>(size, true));
    // Inverting whole words also turns the unused bits on unless they are masked again: with 65
    // bits, 63 bits of the second word would be left set.
    bits.flip();
    expect_same(bits, std::vector<bool>(size));
    bits.flip();
    expect_same(bits, std::vector<bool>(size, true));
  }
}

TEST(BitSet, ResizeKeepsTheBitsAndAddsClearOnes) {
  for (const std::size_t from : edge_sizes) {
    for (const std::size_t to : edge_sizes) {
      SCOPED_TRACE(::testing::Message() << from << " to " << to);
      Twin twin(from, 7);
      // The random fill is replaced by ones, so that a bit kept past the cut or a new bit that is
      // not clear shows up.
      twin.bits.set();
      twin.model.assign(from, true);
      twin.bits.resize(to);
      twin.model.resize(to, false);
      expect_same(twin.bits, twin.model);
      // Bits cut off by shrinking do not come back when growing again.
      twin.bits.resize(from);
      twin.model.resize(from, false);
      expect_same(twin.bits, twin.model);
    }
  }
}

struct Range {
  std::size_t first;
  std::size_t last; // one past
};

// Ranges inside a set of 200 bits that begin or end at or across word edges.
const std::vector<Range> edge_ranges = {{0, 0},    {0, 1},    {0, 63},   {0, 64},    {0, 65},    {63, 64},
                                        {63, 65},  {64, 64},  {64, 65},  {64, 128},  {1, 127},   {62, 130},
                                        {65, 193}, {127, 129}, {0, 200}, {199, 200}, {150, 150}, {3, 9}};

TEST(BitSet, SetsAndCountsRangesAcrossWords) {
  for (const Range& range : edge_ranges) {
    for (const bool value : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "[" << range.first << ", " << range.last << ") to " << value);
      Twin twin(200, 11);
      // set() takes a start and a length, while count() below takes a start and an end one past
      // the last bit, hence the subtraction.
      twin.bits.set(range.first, range.last - range.first, value);
      for (std::size_t i = range.first; i < range.last; ++i) {
        twin.model[i] = value;
      }
      expect_same(twin.bits, twin.model);
      // Each altered set is counted over the whole list of ranges, so counts start and stop both
      // inside and outside the part just written.
      for (const Range& counted : edge_ranges) {
        std::size_t expected = 0;
        for (std::size_t i = counted.first; i < counted.last; ++i) {
          expected += twin.model[i] ? 1 : 0;
        }
        EXPECT_EQ(twin.bits.count(counted.first, counted.last), expected)
            << "count of [" << counted.first << ", " << counted.last << ")";
      }
    }
  }
}

// The end is cut to 65, so 60 to 1000 covers 5 bits. A start at or past the size, or an end before
// the start, counts zero instead of wrapping around.
TEST(BitSet, CountOfARangeIsClippedToTheSize) {
  BitSet bits(65);
  bits.set();
  EXPECT_EQ(bits.count(60, 1000), 5U);
  EXPECT_EQ(bits.count(65, 1000), 0U);
  EXPECT_EQ(bits.count(70, 80), 0U);
  EXPECT_EQ(bits.count(10, 5), 0U);
  EXPECT_EQ(BitSet().count(0, 10), 0U);
}

TEST(BitSet, FindsTheFirstAndTheLastSetBit) {
  for (const std::size_t size : edge_sizes) {
    for (const std::size_t a : {0, 1, 62, 63, 64, 65, 127, 128, 199}) {
      for (const std::size_t b : {0, 63, 64, 65, 128, 199}) {
        // Positions outside the current size are skipped. When a equals b a single bit is set and
        // then reset twice, which must do no harm.
        if (a >= size || b >= size) {
          continue;
        }
        SCOPED_TRACE(::testing::Message() << size << " bits, set " << a << " and " << b);
        BitSet bits(size);
        bits.set(a);
        bits.set(b);
        EXPECT_EQ(bits.findFirst(), std::min(a, b));
        EXPECT_EQ(bits.findLast(), std::max(a, b));
        bits.reset(a);
        bits.reset(b);
        EXPECT_EQ(bits.findFirst(), BitSet::npos);
      }
    }
  }
}

TEST(BitSet, ShiftMovesBitsUpAndDropsThosePastTheSize) {
  for (const std::size_t size : edge_sizes) {
    // Multiples of 64 move whole words and need care, because shifting a 64-bit value by 64 is
    // undefined in C++. With 65 bits shifted by 64, bit 64 receives bit 0 and the others are
    // clear; a shift of the size or more clears the set.
    for (const std::size_t shift : {0, 1, 31, 63, 64, 65, 128, 129, 199, 200, 201}) {
      SCOPED_TRACE(::testing::Message() << size << " bits shifted by " << shift);
      Twin twin(size, static_cast<unsigned>(size + shift));
      twin.bits <<= shift;
      std::vector<bool> expected(size);
      for (std::size_t i = shift; i < size; ++i) {
        expected[i] = twin.model[i - shift];
      }
      expect_same(twin.bits, expected);
    }
  }
}

TEST(BitSet, ReadsAWordAtAnyPositionWithClearBitsOutside) {
  for (const std::size_t size : edge_sizes) {
    Twin twin(size, 3);
    // Signed, because a read may start before the set.
    const auto length = static_cast<std::int64_t>(size);
    for (const std::int64_t position :
         {std::int64_t{-65}, std::int64_t{-64}, std::int64_t{-63}, std::int64_t{-1}, std::int64_t{0},
          std::int64_t{1}, std::int64_t{63}, std::int64_t{64}, std::int64_t{65}, length - 1, length}) {
      std::uint64_t expected = 0;
      for (std::int64_t k = 0; k < 64; ++k) {
        // Bit k of the result is bit position + k of the set. At -63, bit 0 of the set lands in
        // bit 63 and the lower bits are clear; at -64 nothing overlaps and the word is zero.
        const std::int64_t i = position + k;
        if (i >= 0 && i < length && twin.model[static_cast<std::size_t>(i)]) {
          expected |= std::uint64_t{1} << k;
        }
      }
      EXPECT_EQ(twin.bits.wordAt(position), expected) << size << " bits at " << position;
    }
  }
}

TEST(BitSet, BitReferencesWriteOneBitAndCompareBySizeAndBits) {
  BitSet bits(130);
  bits[64] = true;
  // Assigning one reference to another copies the bit's value and does not rebind it, so clearing
  // bit 64 afterwards leaves bit 129 set.
  bits[129] = bits[64];
  bits[64] = false;
  EXPECT_FALSE(bits[64]);
  EXPECT_TRUE(bits[129]);
  EXPECT_EQ(bits.count(), 1U);

  BitSet same(130);
  same.set(129);
  EXPECT_EQ(bits, same);
  // One extra clear bit makes the sets unequal by size alone, and shrinking back restores
  // equality.
  same.resize(131);
  EXPECT_NE(bits, same);
  same.resize(130);
  EXPECT_EQ(bits, same);
  // Two flips cancel out, so it is the ranged clear of bit 129 that makes the sets differ.
  same.flip();
  same.flip();
  same.set(0, 130, false);
  EXPECT_NE(bits, same);
}

// The mask covers the first position up to but not including the second: 4 to 8 gives 16 + 32 + 64
// + 128 = 0xf0. An empty or reversed pair gives 0, and 0 to 64 gives a full word.
TEST(BitSet, WordMasksSelectTheBitsBetweenTwoPositions) {
  EXPECT_EQ(word_bits_between(0, 0), 0U);
  EXPECT_EQ(word_bits_between(5, 3), 0U);
  EXPECT_EQ(word_bits_between(0, 1), 1U);
  EXPECT_EQ(word_bits_between(0, 64), ~std::uint64_t{0});
  EXPECT_EQ(word_bits_between(63, 64), std::uint64_t{1} << 63);
  EXPECT_EQ(word_bits_between(4, 8), 0xf0U);
}

} // namespace
} // namespace tvx

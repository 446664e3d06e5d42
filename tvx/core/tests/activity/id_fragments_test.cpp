/*
 * Checks how an activity ID is split into text and number fragments, and the joining, comparing,
 * sorting and numbering built on that split. A number keeps its value and, if written with leading
 * zeros, its width, so joining restores the exact ID while comparisons go by value alone. A number
 * takes at most 19 digits, and the digits before those go to the text in front. Besides fixed
 * tables, a simple reference splitter is run against the real one over thousands of generated IDs.
 */
#include "tvx/core/activity/id_fragments.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

IdFragment text_fragment(std::string value) { return IdFragment{std::move(value)}; }
// The width is set only for digits written with leading zeros: "010" is number_fragment(10, 3),
// "10" is number_fragment(10).
IdFragment number_fragment(std::uint64_t value, std::optional<std::uint8_t> width = std::nullopt) {
  return IdFragment{IdNumber{value, width}};
}

// Fragment by fragment, widths included.
bool identical(const IdFragments& a, const IdFragments& b) {
  // The lists' own == treats A1 and A01 as equal and would let a lost width pass. Giving both end
  // iterators also makes lists of different length unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Shows fragment edges and widths in failure messages: "A007" prints as [A]<7/3>.
std::string describe(const IdFragments& fragments) {
  std::string out;
  for (const IdFragment& fragment : fragments) {
    if (const auto* t = std::get_if<std::string>(&fragment)) {
      out += "[" + *t + "]";
    } else {
      const IdNumber& n = std::get<IdNumber>(fragment);
      out += "<" + std::to_string(n.value) + (n.width ? "/" + std::to_string(*n.width) : "") + ">";
    }
  }
  return out;
}

TEST(IdSplit, AlternatingTextAndNumberFragments) {
  struct Case {
    std::string id;
    std::vector<IdFragment> fragments;
  };
  // Nineteen digits are the limit because any such run fits 64 bits, while some of twenty do not.
  // In "10000000000000000000" the first digit becomes text and the nineteen zeros a number 0 of
  // width 19, without which joining would give "10".
  const Case cases[] = {
      {"", {}},
      {"A1000", {text_fragment("A"), number_fragment(1000)}},
      {"PH2-010", {text_fragment("PH"), number_fragment(2), text_fragment("-"), number_fragment(10, 3)}},
      {"Design 7", {text_fragment("Design "), number_fragment(7)}},
      {"7", {number_fragment(7)}},
      {"007", {number_fragment(7, 3)}},
      {"0", {number_fragment(0)}},
      {"00", {number_fragment(0, 2)}},
      {"000", {number_fragment(0, 3)}},
      {"10A", {number_fragment(10), text_fragment("A")}},
      {"A.B", {text_fragment("A.B")}},
      {"\xC3\xA9t\xC3\xA9 5", {text_fragment("\xC3\xA9t\xC3\xA9 "), number_fragment(5)}},
      {"1234567890123456789", {number_fragment(1234567890123456789ULL)}},
      {"9999999999999999999", {number_fragment(9999999999999999999ULL)}},
      {"0000000000000000001", {number_fragment(1, 19)}},
      // Twenty digits: the first becomes text.
      {"12345678901234567890", {text_fragment("1"), number_fragment(2345678901234567890ULL)}},
      {"10000000000000000000", {text_fragment("1"), number_fragment(0, 19)}},
      {"10234567890123456789", {text_fragment("1"), number_fragment(234567890123456789ULL, 19)}},
      // Twenty-five digits after A: A and the first six digits, then a number.
      {"A1234567890123456789012345", {text_fragment("A123456"), number_fragment(7890123456789012345ULL)}},
      // Six fragments, as an imported schedule's codes run.
      {"P1EWCC-FWP03-5710",
       {text_fragment("P"), number_fragment(1), text_fragment("EWCC-FWP"), number_fragment(3, 2), text_fragment("-"),
        number_fragment(5710)}},
      // Two over-long runs, one leading, one after a text.
      {"123456789012345678901X-000000000000000000000007",
       {text_fragment("12"), number_fragment(3456789012345678901ULL), text_fragment("X-00000"), number_fragment(7, 19)}},
      {"B9-", {text_fragment("B"), number_fragment(9), text_fragment("-")}},
      {"-", {text_fragment("-")}},
  };
  for (const Case& c : cases) {
    const IdFragments fragments = IdFragments::split(c.id);
    EXPECT_TRUE(identical(fragments, IdFragments(c.fragments.begin(), c.fragments.end())))
        << '"' << c.id << "\" gave " << describe(fragments);
    // Joining has to restore the ID byte for byte, and streaming has to write the same text.
    EXPECT_EQ(fragments.join(), c.id);
    std::ostringstream stream;
    stream << fragments;
    EXPECT_EQ(stream.str(), c.id);
  }
}

// IDs of many runs, around the number of runs found in the first pass.
TEST(IdSplit, ManyRunsSplitAndTakeTheirRoomAtOnce) {
  for (std::size_t runs : {1u, 2u, 15u, 16u, 17u, 18u, 33u, 60u}) {
    std::string id;
    IdFragments expected;
    for (std::size_t i = 0; i < runs; ++i) {
      // Even positions are texts and odd ones numbers, so no two neighbours merge and the ID has
      // exactly as many fragments as runs.
      if (i % 2 == 0) {
        const std::string text = i % 4 == 0 ? "AB-" : "c";
        id += text;
        expected.push_back(text_fragment(text));
      } else {
        // Odd multiples of three are written 007 and carry a width, the others are plain:
        // positions 1, 3 and 5 give "1", "007" and "5".
        const std::string digits = i % 3 == 0 ? "007" : std::to_string(i);
        id += digits;
        expected.push_back(i % 3 == 0 ? number_fragment(7, 3) : number_fragment(i));
      }
    }
    const IdFragments fragments = IdFragments::split(id);
    EXPECT_TRUE(identical(fragments, expected)) << '"' << id << "\" gave " << describe(fragments);
    // The room is exactly the number of fragments, or what an empty list already has if that is
    // more. Growing step by step could overshoot it.
    EXPECT_EQ(fragments.capacity(), std::max<std::size_t>(runs, IdFragments().capacity())) << id;
  }
}

// The split, byte by byte as the rule reads: maximal runs of digits and of
// other bytes, a digit run's digits before its last 19 joining the text
// before (or becoming one).
IdFragments split_byte_by_byte(const std::string& id) {
  IdFragments fragments;
  std::size_t i = 0;
  while (i < id.size()) {
    const bool digit = id[i] >= '0' && id[i] <= '9';
    std::size_t end = i;
    // A run goes on while its bytes are of the same sort as its first. The plain range test makes
    // bytes above 0x7F text, whether char is signed or not.
    while (end < id.size() && (id[end] >= '0' && id[end] <= '9') == digit) {
      ++end;
    }
    std::string run = id.substr(i, end - i);
    if (digit) {
      if (run.size() > 19) {
        // A run of 21 digits gives up its first two here and keeps 19.
        const std::string leading = run.substr(0, run.size() - 19);
        // Runs alternate, so a digit run follows either a text or nothing. The other branch is
        // thus reached only when the ID starts with the over-long run.
        if (!fragments.empty() && std::holds_alternative<std::string>(fragments.back())) {
          std::get<std::string>(fragments.back()) += leading;
        } else {
          fragments.push_back(text_fragment(leading));
        }
        run.erase(0, leading.size());
      }
      // At most 19 digits are left by now, so the conversion cannot overflow.
      IdNumber number{std::stoull(run), std::nullopt};
      // A lone "0" needs no width, as its value already prints as one digit, while "00" needs the
      // width 2 to be restored.
      if (run.size() > 1 && run.front() == '0') {
        number.width = static_cast<std::uint8_t>(run.size());
      }
      fragments.push_back(IdFragment{number});
    } else {
      fragments.push_back(text_fragment(run));
    }
    i = end;
  }
  return fragments;
}

// The split as the rule reads, at every length up to 70 bytes, with runs at
// every place and digit runs around the 19 digits a number holds, each
// taking its room at once.
TEST(IdSplit, SplitsAsTheRuleReadsAtEveryLength) {
  std::vector<std::string> ids;
  // Every ID of up to six bytes of a digit, a zero, a letter and a byte
  // above 0x7F.
  const std::string alphabet = {'7', '0', 'A', '\xC3'};
  std::vector<std::string> level = {""};
  // Each round stores every ID of one length and then extends each by the four bytes, which gives
  // 1 + 4 + 16 and so on up to 4096, 5461 IDs in all.
  for (int length = 0; length <= 6; ++length) {
    std::vector<std::string> next;
    for (const std::string& id : level) {
      ids.push_back(id);
      for (const char c : alphabet) {
        next.push_back(id + c);
      }
    }
    level = std::move(next);
  }
  // Lengths 1 to 70 of alternating runs, of one long digit run and of one
  // long text, and digit runs of 18 to 21 digits ending every length.
  for (std::size_t length = 1; length <= 70; ++length) {
    std::string runs;
    for (std::size_t i = 0; runs.size() < length; ++i) {
      // The pieces repeat as AB, 012, -, and the dash merges with the AB after it into one text
      // run.
      runs += i % 3 == 0 ? "AB" : i % 3 == 1 ? "012" : "-";
    }
    // Cutting to the length can end the ID inside a piece: four bytes give "AB01", a number 1 of
    // width 2.
    ids.push_back(runs.substr(0, length));
    ids.push_back(std::string(length, '9'));
    ids.push_back(std::string(length, 'x'));
    // Bounding digits by length also keeps the unsigned subtraction below from wrapping around.
    // The ones end the ID after a text, the zeros begin it, so both places for surplus digits are
    // met.
    for (std::size_t digits = 18; digits <= 21 && digits <= length; ++digits) {
      ids.push_back(std::string(length - digits, 'B') + std::string(digits, '1'));
      ids.push_back(std::string(digits, '0') + std::string(length - digits, '-'));
    }
  }
  // Split again in place, each over the ID before it, the list holds
  // the same.
  IdFragments reused;
  for (const std::string& id : ids) {
    const IdFragments fragments = IdFragments::split(id);
    const IdFragments expected = split_byte_by_byte(id);
    EXPECT_TRUE(identical(fragments, expected))
        << '"' << id << "\" (" << id.size() << " bytes) gave " << describe(fragments) << ", not "
        << describe(expected);
    EXPECT_EQ(fragments.capacity(), std::max(expected.size(), IdFragments().capacity())) << id;
    // The list still holds the previous ID's fragments, so a short ID after a long one shows
    // whether any are left behind.
    reused.assignSplit(id);
    EXPECT_TRUE(identical(reused, expected)) << '"' << id << "\" split in place gave " << describe(reused);
  }
}

TEST(IdSplit, EightFragmentsNeedNoAllocation) {
  // The fragments are C, 23, -P, 1, EWCC-FWP, 03, - and 5710.
  const IdFragments fragments = IdFragments::split("C23-P1EWCC-FWP03-5710");
  EXPECT_EQ(fragments.size(), 8u);
  EXPECT_LE(fragments.capacity(), 8u);
  // Having the same capacity as an empty list means that the eight fragments fit in the room the
  // list starts with.
  EXPECT_EQ(fragments.capacity(), IdFragments().capacity());
}

TEST(IdJoin, WidthFillsWithLeadingZeros) {
  std::string id;
  append_id_fragment(id, text_fragment("X"));
  append_id_fragment(id, number_fragment(42, 5));
  // The width is a minimum: 42 at width 5 is filled to 00042, but 12345 at width 3 is not cut.
  append_id_fragment(id, number_fragment(12345, 3));
  append_id_fragment(id, number_fragment(0));
  EXPECT_EQ(id, "X00042123450");
}

TEST(IdEquality, NumbersByValueWidthsIgnored) {
  EXPECT_EQ(IdFragments::split("A1"), IdFragments::split("A01"));
  // Equal fragments do not mean equal IDs, so code that needs the exact text has to compare the
  // joined strings.
  EXPECT_NE(IdFragments::split("A1").join(), IdFragments::split("A01").join());
  EXPECT_NE(IdFragments::split("A1"), IdFragments::split("A1B"));
  EXPECT_NE(IdFragments::split("A1"), IdFragments::split("a1"));
  EXPECT_NE(IdFragments::split("1"), IdFragments::split("A"));
  EXPECT_EQ(IdFragments::split(""), IdFragments());
}

TEST(IdOrder, NaturalOrder) {
  // Each ID sorts before the next.
  const std::vector<std::string> ascending = {
      "", "1", "2", "5", "10", "A", "A1", "A1B", "A2", "A9", "A10", "A010B", "AB", "B", "Z", "a",
      "a1", "\xC3\xA9",
  };
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    // Each pair is tried both ways round, and each ID against itself, which must not be less.
    // Numbers sort before texts and by value, a list before its own extensions, and texts by
    // unsigned bytes, so "\xC3\xA9" comes after "a1".
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      const IdFragments a = IdFragments::split(ascending[i]);
      const IdFragments b = IdFragments::split(ascending[j]);
      EXPECT_EQ(id_fragments_less(a, b), i < j) << '"' << ascending[i] << "\" < \"" << ascending[j] << '"';
    }
  }
}

TEST(IdOrder, EqualValuesAreEquivalent) {
  const IdFragments a1 = IdFragments::split("A1");
  const IdFragments a01 = IdFragments::split("A01");
  // The width does not break the tie, so neither ID is less than the other.
  EXPECT_FALSE(id_fragments_less(a1, a01));
  EXPECT_FALSE(id_fragments_less(a01, a1));
  EXPECT_FALSE(id_fragments_less(a1, a1));
}

TEST(IdOrder, SortsIdsNaturally) {
  std::vector<std::string> ids = {"A10", "B1", "A2", "10", "A", "9", "A02", "A1-10", "A1-9"};
  std::vector<IdFragments> fragments;
  for (const std::string& id : ids) {
    fragments.push_back(IdFragments::split(id));
  }
  // A2 and A02 are equivalent, so only a stable sort guarantees that they keep their input order,
  // A2 first.
  std::stable_sort(fragments.begin(), fragments.end(), id_fragments_less);
  std::vector<std::string> sorted;
  for (const IdFragments& f : fragments) {
    sorted.push_back(f.join());
  }
  EXPECT_EQ(sorted, (std::vector<std::string>{"9", "10", "A", "A1-9", "A1-10", "A2", "A02", "A10", "B1"}));
}

TEST(IdSeries, TextFragmentsAndSeries) {
  struct Case {
    std::string a;
    std::string b;
    bool same_text;
    bool same_series;
  };
  // The first flag compares the texts alone, wherever the numbers stand. A series also needs the
  // numbers at the same places and equal except for a last one, which may differ or be absent:
  // A1B2 and A1B7 qualify, A1B2 and A3B2 do not.
  const Case cases[] = {
      {"A10", "A20", true, true},     {"A10", "A010", true, true},   {"A", "A5", true, true},
      {"A", "B", false, false},       {"A", "A", true, true},         {"", "5", true, true},
      {"", "", true, true},           {"A1B2", "A1C2", false, false}, {"A1B2", "A1B7", true, true},
      {"A1B2", "A3B2", true, false},  {"A10", "A10-1", false, false}, {"A10-1", "A10-2", true, true},
      {"A10-1", "A11-1", true, false}, {"5", "7", true, true},        {"A5", "5A", true, false},
      {"A5B", "A7B", true, true},     {"A5B", "A7C", false, false},
  };
  for (const Case& c : cases) {
    const IdFragments a = IdFragments::split(c.a);
    const IdFragments b = IdFragments::split(c.b);
    EXPECT_EQ(id_text_fragments_equal(a, b), c.same_text) << c.a << " / " << c.b;
    EXPECT_EQ(id_same_series(a, b), c.same_series) << c.a << " / " << c.b;
    EXPECT_EQ(id_same_series(b, a), c.same_series) << c.b << " / " << c.a;
  }
}

TEST(IdNumbers, LastNumber) {
  EXPECT_FALSE(id_has_number(IdFragments::split("ABC")));
  EXPECT_TRUE(id_has_number(IdFragments::split("A0")));
  EXPECT_EQ(id_last_number_value(IdFragments::split("A12-34B")), 34u);
  // Zero also stands for an ID without a number, so id_has_number is needed to tell ABC from A0.
  // The overload taking a string returns nullopt instead.
  EXPECT_EQ(id_last_number_value(IdFragments::split("ABC")), 0u);

  EXPECT_EQ(id_last_number("A12-34B"), 34u);
  EXPECT_EQ(id_last_number("ABC"), std::nullopt);
  EXPECT_EQ(id_last_number(""), std::nullopt);
  EXPECT_EQ(id_last_number("007"), 7u);
  // Of the twenty digits the leading 1 belongs to the text, so the value is that of the last
  // nineteen.
  EXPECT_EQ(id_last_number("X12345678901234567890"), 2345678901234567890ULL);
}

TEST(IdNumbers, WithNumber) {
  const IdFragments a007 = IdFragments::split("A007-B");
  // The flag decides whether the old width is dropped: 12 in place of 007 gives 012 with false and
  // 12 with true.
  EXPECT_EQ(id_with_number(a007, 12, false).join(), "A012-B");
  EXPECT_EQ(id_with_number(a007, 12, true).join(), "A12-B");
  // Only the last number is replaced, and an ID without one gets the number appended.
  EXPECT_EQ(id_with_number(IdFragments::split("A1-2"), 5, false).join(), "A1-5");
  EXPECT_EQ(id_with_number(IdFragments::split("AB"), 5, false).join(), "AB5");
  EXPECT_EQ(id_with_number(IdFragments(), 3, true).join(), "3");
  EXPECT_EQ(a007.join(), "A007-B"); // the source is unchanged
}

TEST(IdNumbers, NextIdOfTheSeries) {
  struct Case {
    std::string id;
    std::uint32_t step;
    std::string next;
  };
  // The next number is the first multiple of the step above the current one, so 15 with step 10
  // gives 20, not 25. An ID without a number counts from zero, and step 0 keeps an existing number
  // or appends a 0.
  const Case cases[] = {
      {"A15", 10, "A20"},   {"A20", 10, "A30"},   {"A0010", 10, "A0020"}, {"A099", 1, "A100"},
      {"A", 10, "A10"},     {"", 10, "10"},       {"A1-5", 5, "A1-10"},   {"7", 1, "8"},
      {"A0", 10, "A10"},    {"A", 0, "A0"},       {"", 0, "0"},           {"A5", 0, "A5"},
      {"5A", 0, "5A"},      {"A-B", 0, "A-B0"},   {"A9B", 1, "A10B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(next_id_fragments(IdFragments::split(c.id), c.step).join(), c.next) << c.id << " +" << c.step;
  }
  // The width stays: the text of the new number is zero-filled.
  const IdFragments next = next_id_fragments(IdFragments::split("A099"), 1);
  // 100 fills three digits by itself, so the joined text would be the same without a width, and
  // only the field shows that it was kept.
  EXPECT_EQ(std::get<IdNumber>(next.back()).width, 3);
}

} // namespace
} // namespace tvx

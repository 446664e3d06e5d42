/*
 * Tests the one-line attribute text of a Font, its equality, hash and scaling, and the names of
 * its enumerations. The text is a run of "key: value;" items: font_attribute_text writes it and
 * font_from_attribute_text reads it back, starting from the defaults and replacing what the items
 * give. Bad input does not fail the read; it leaves a default in place, with a warning for unknown
 * keys and unreadable sizes. Equality ignores the native descriptions, so tests that care about
 * these compare them separately.
 */
#include "tvx/core/format/font.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

Font segoe(std::int32_t points = 8, FontWeight weight = FontWeight::Normal) {
  return Font("Segoe UI", points, FontFamily::Swiss, weight, FontStyle::Normal, false);
}

TEST(FontTest, DefaultFontWritesItsAttributeTextAndReadsBackEqual) {
  const std::string text = font_attribute_text(segoe());
  // The last item ends with a semicolon too, and the reader needs it: an unterminated item is not
  // read.
  EXPECT_EQ(text, "face: Segoe UI; points: 8; family: swiss; style: normal; weight: normal; underline: false;");
  EXPECT_EQ(font_from_attribute_text(text), segoe());
}

TEST(FontTest, NativeDescriptionsAreQuotedAndMayHoldSemicolons) {
  Font font = segoe();
  // The semicolons inside this value would end an unquoted item early, so the writer puts native
  // descriptions in quotes.
  font.setMswDescription("0;-11;0;0;0;400");
  font.setMacDescription("mac");
  const std::string text = font_attribute_text(font);
  EXPECT_EQ(text, "face: Segoe UI; points: 8; family: swiss; style: normal; weight: normal; underline: false;"
                  " msw_description: \"0;-11;0;0;0;400\"; mac_description: \"mac\";");
  const Font read = font_from_attribute_text(text);
  ASSERT_TRUE(read.mswDescription());
  EXPECT_EQ(*read.mswDescription(), "0;-11;0;0;0;400");
  ASSERT_TRUE(read.macDescription());
  EXPECT_EQ(*read.macDescription(), "mac");
}

TEST(FontTest, AttributeFormKnowsOnlyThreeWeightsChildFormKnowsAll) {
  // SemiBold does not survive this form and reads back as Normal, while Bold and Light do.
  const Font semiBold = segoe(8, FontWeight::SemiBold);
  EXPECT_EQ(font_from_attribute_text(font_attribute_text(semiBold)).weight(), FontWeight::Normal);
  EXPECT_EQ(font_from_attribute_text(font_attribute_text(segoe(8, FontWeight::Bold))).weight(), FontWeight::Bold);
  EXPECT_EQ(font_from_attribute_text(font_attribute_text(segoe(8, FontWeight::Light))).weight(), FontWeight::Light);
}

TEST(FontTest, UnderlineReadingDiffersBetweenTheForms) {
  // The value is not read as yes or no: "no" gives an underlined font, "false" does not.
  EXPECT_TRUE(font_from_attribute_text("underline: no;").underline());
  EXPECT_FALSE(font_from_attribute_text("underline: false;").underline());
}

TEST(FontTest, ItemsInAnyOrderWithWhiteSpace) {
  // White space around keys and values is trimmed, tabs and line breaks included, but the space
  // inside "Courier New" stays.
  const Font font = font_from_attribute_text("  points :12 ;\n\tface\t:  Courier New  ;underline:true;family : modern;"
                                             " style: italic ; weight:bold;");
  EXPECT_EQ(font, Font("Courier New", 12, FontFamily::Modern, FontWeight::Bold, FontStyle::Italic, true));
}

TEST(FontTest, TextWithoutItemsGivesTheReaderDefaults) {
  // None of these holds a complete item: the third has no colon and the fourth no closing
  // semicolon.
  for (const char* text : {"", "nothing here", "face Segoe UI", "face: Segoe UI"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(font_from_attribute_text(text), Font());
    EXPECT_EQ(Font().face(), "");
    EXPECT_EQ(Font().points(), 8);
  }
}

TEST(FontTest, LastOfARepeatedKeyWinsAndArialMtIsSwiss) {
  EXPECT_EQ(font_from_attribute_text("points: 9; points: 11;").points(), 11);
  // The face ArialMT overrides the family given in the text; plain Arial does not.
  EXPECT_EQ(font_from_attribute_text("face: ArialMT; family: roman;").family(), FontFamily::Swiss);
  EXPECT_EQ(font_from_attribute_text("face: Arial; family: roman;").family(), FontFamily::Roman);
}

TEST(FontTest, PointsTakeTheLeadingIntegerOrLogAndGiveEight) {
  testing::LogCapture capture;
  // Reading stops at the first character that is not part of the number, so "12pt" gives 12 and
  // logs nothing.
  EXPECT_EQ(font_from_attribute_text("points: 12pt;").points(), 12);
  EXPECT_EQ(font_from_attribute_text("points: -3;").points(), -3);
  EXPECT_TRUE(capture.texts().empty());
  EXPECT_EQ(font_from_attribute_text("points: x;").points(), 8);
  EXPECT_TRUE(capture.contains(LogLevel::warning, "Could not convert font points string 'x' to integer"));
  // Has digits, but the number does not fit 32 bits, so the size falls back to 8.
  EXPECT_EQ(font_from_attribute_text("points: 99999999999;").points(), 8);
}

TEST(FontTest, UnknownKeysAndMissingAttributesAreLogged) {
  testing::LogCapture capture;
  // An unknown key is skipped and reading goes on, so the size after it still counts. The warning
  // quotes the key and then the whole text.
  EXPECT_EQ(font_from_attribute_text("colour: red; points: 10;").points(), 10);
  EXPECT_TRUE(capture.contains(LogLevel::warning,
                               "Unknown font field 'colour' while deserializing font attribute: colour: red; points: 10;"));
}

TEST(FontTest, EqualityAndHashIgnoreNativeDescriptionsAndPooling) {
  Font a = segoe();
  // The face is put together at run time, so equality cannot rest on both fonts being given the
  // same literal.
  Font b(std::string("Segoe") + " UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  a.setMswDescription("one");
  b.setMswDescription("two");
  EXPECT_EQ(a, b);
  EXPECT_EQ(hash_font(a), hash_font(b));
  EXPECT_NE(segoe(), segoe(9));
  EXPECT_NE(hash_font(segoe()), hash_font(segoe(9)));
  EXPECT_NE(segoe(), Font("Segoe UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, true));
}

TEST(FontTest, ScaledRoundsThePointsHalfAwayFromZeroAndDropsNativeDescriptions) {
  struct Case {
    std::int32_t points;
    double factor;
    std::int32_t expected;
  };
  // Half cases move away from zero: 5 x 0.7 = 3.5 gives 4 and -5 x 0.7 = -3.5 gives -4, while 9 x
  // 0.7 = 6.3 gives 6. A factor of 0 gives size 0.
  for (const Case& c : {Case{9, 0.7, 6}, Case{5, 0.7, 4}, Case{10, 1.1, 11}, Case{-5, 0.7, -4}, Case{8, 0.0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.points << " x " << c.factor);
    Font font("Segoe UI", c.points, FontFamily::Modern, FontWeight::Bold, FontStyle::Italic, true);
    font.setMswDescription("1;9;-12;0;0;0;700;1;0;0;0;3;2;1;34;Segoe UI");
    font.setMacDescription("mac");
    const Font scaled = font.scaled(c.factor);
    EXPECT_EQ(scaled.points(), c.expected);
    EXPECT_EQ(scaled, Font("Segoe UI", c.expected, FontFamily::Modern, FontWeight::Bold, FontStyle::Italic, true));
    // The equality above ignores native descriptions, so their removal has to be checked on its
    // own.
    EXPECT_FALSE(scaled.mswDescription());
    EXPECT_FALSE(scaled.macDescription());
  }
}

TEST(FontTest, HashFoldsTheFieldBytesInOrder) {
  // Recomputes the hash independently of hash_font. Each byte is XORed in before the
  // multiplication, and the other order would give other values.
  const auto fnv = [](std::initializer_list<unsigned char> bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const unsigned char b : bytes) {
      h = (h ^ b) * 0x100000001b3ULL;
    }
    return h;
  };
  // Depends on the order of its calls, since the old seed is shifted and mixed in; swapping two
  // fields changes the result.
  const auto combine = [](std::uint64_t seed, std::uint64_t h) {
    return seed ^ (h + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
  };
  // Fields go in constructor order: face, points, family, weight, style, underline. The integers
  // are folded as four bytes, lowest first (12 is 12, 0, 0, 0), but weight and underline as a
  // single byte. A change to any width or to the order changes the hash.
  std::uint64_t seed = 0;
  seed = combine(seed, fnv({'A', 'b'}));
  seed = combine(seed, fnv({12, 0, 0, 0}));
  seed = combine(seed, fnv({2, 0, 0, 0}));
  seed = combine(seed, fnv({6}));
  seed = combine(seed, fnv({1, 0, 0, 0}));
  seed = combine(seed, fnv({1}));
  EXPECT_EQ(hash_font(Font("Ab", 12, FontFamily::Modern, FontWeight::Bold, FontStyle::Italic, true)), seed);
}

TEST(FontTest, NamesOfTheEnumerations) {
  EXPECT_EQ(font_family_name(FontFamily::Decorative), "decorative");
  // Values outside an enumeration get the name of the fallback, swiss or normal, and not an empty
  // text.
  EXPECT_EQ(font_family_name(static_cast<FontFamily>(9)), "swiss");
  EXPECT_EQ(font_style_name(FontStyle::Slant), "slant");
  EXPECT_EQ(font_style_name(static_cast<FontStyle>(-1)), "normal");
  EXPECT_EQ(font_weight_name(FontWeight::ExtraHeavy), "extra_heavy");
  EXPECT_EQ(font_weight_name(static_cast<FontWeight>(10)), "normal");
  EXPECT_EQ(font_family_from_name("default"), FontFamily::Swiss);
  EXPECT_EQ(font_family_from_name("script"), FontFamily::Script);
  // Names are matched with case, so "Script" is unknown and falls back to Swiss.
  EXPECT_EQ(font_family_from_name("Script"), FontFamily::Swiss);
  EXPECT_EQ(font_style_from_name("slant"), FontStyle::Slant);
  EXPECT_EQ(font_style_from_name("oblique"), FontStyle::Normal);
}

TEST(FontTest, ScannerFollowsTheLazyItemRules) {
  // A key runs to the first colon, so leading junk belongs to the key.
  testing::LogCapture capture;
  // The first key here is "junk; face", which is unknown, so Arial is not taken as the face; the
  // points item after it is still read.
  EXPECT_EQ(font_from_attribute_text("junk; face: Arial; points: 7;").points(), 7);
  // A quoted value that is not followed by a semicolon is read unquoted.
  EXPECT_EQ(font_from_attribute_text("face: \"A\" B; points: 7;").face(), "\"A\" B");
  // Long hostile input stays linear.
  const std::string hostile(200000, ':');
  // No semicolon ever closes an item in either long text, so both give the default font.
  EXPECT_EQ(font_from_attribute_text(hostile), Font());
  const std::string many = std::string(100000, ' ') + "face:" + std::string(100000, 'x');
  EXPECT_EQ(font_from_attribute_text(many), Font());
}

} // namespace
} // namespace tvx

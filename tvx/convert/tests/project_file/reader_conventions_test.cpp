// The small helpers every project-file reader uses.

#include "tvx/convert/project_file/activity_field_attributes.hpp"
#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/project_file/file_date_time.hpp"
#include "tvx/convert/project_file/legacy_date_text.hpp"
#include "tvx/convert/project_file/legacy_span.hpp"
#include "tvx/convert/project_file/reader_keywords.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

// The current name wins over the legacy one wherever they stand. The document has x before y, yet
// asking for y with x as the legacy name returns y, whose n is 2. The legacy name counts only when
// the current one is absent, as with z and x.
TEST(ElementLookup, CurrentNameBeforeLegacyName) {
  tinyxml2::XMLDocument document;
  document.Parse("<a total_float=\"1\" totalFloat=\"2\" old=\"3\"><x n=\"1\"/><y n=\"2\"/></a>");
  const tinyxml2::XMLElement& a = *document.FirstChildElement("a");
  EXPECT_EQ(attribute_or_legacy(a, "total_float", "totalFloat"), "1");
  EXPECT_EQ(attribute_or_legacy(a, "new", "old"), "3");
  // With neither name present the attribute look-up gives an empty optional and the child look-up
  // a null pointer, so a caller has to test before using either.
  EXPECT_FALSE(attribute_or_legacy(a, "new", "older").has_value());
  EXPECT_STREQ(child_or_legacy(a, "y", "x")->Attribute("n"), "2");
  EXPECT_STREQ(child_or_legacy(a, "z", "x")->Attribute("n"), "1");
  EXPECT_EQ(child_or_legacy(a, "z", "w"), nullptr);
  // The child look-up also takes the document itself as the parent, which is how a root element
  // can be found.
  EXPECT_EQ(child_or_legacy(document, "a", "b"), &a);
}

// Matching is exact and case-sensitive: "On", "True" and "1" are all false. The second argument is
// the attribute's own name, so visible="visible" counts as true.
TEST(ElementLookup, TrueAttributeIsTrueOnOrItsOwnName) {
  EXPECT_TRUE(is_true_attribute("true", "visible"));
  EXPECT_TRUE(is_true_attribute("on", "visible"));
  EXPECT_FALSE(is_true_attribute("On", "visible"));
  EXPECT_FALSE(is_true_attribute("yes", "visible"));
  EXPECT_TRUE(is_true_attribute("visible", "visible"));
  EXPECT_FALSE(is_true_attribute("True", "visible"));
  EXPECT_FALSE(is_true_attribute("1", "visible"));
  // This helper has the opposite default: the empty text passes, and "false" is refused. Swapping
  // the two helpers would change the result for texts such as "yes" or "".
  EXPECT_TRUE(is_not_false(""));
  EXPECT_FALSE(is_not_false("false"));
}

// Each old form has its own reader, and text that does not fit gives an empty optional instead of
// an exception, unlike file_date_time below.
TEST(LegacyDateText, ReadsTheOldFormsInEnglish) {
  EXPECT_EQ(date_time_from_text("Tue, 15 Dec 2026 14:45:56"),
            ptime(date(2026, 12, 15), time_duration(14, 45, 56)));
  // The long form needs its time of day; a date alone is not read as midnight.
  EXPECT_FALSE(date_time_from_text("Tue, 15 Dec 2026").has_value());
  // Month names are English only, so the German "Dez" is refused whatever the machine's locale.
  EXPECT_FALSE(date_time_from_text("Tue, 15 Dez 2026 14:45:56").has_value());
  EXPECT_EQ(date_from_iso_text("2024-02-29"), ptime(date(2024, 2, 29)));
  // Whatever follows the ISO date is dropped, so 10:00 is lost and the result is midnight of 29
  // February.
  EXPECT_EQ(date_from_iso_text("2024-02-29T10:00"), ptime(date(2024, 2, 29)));
  EXPECT_FALSE(date_from_iso_text("29-02-2024").has_value());
  // The calendar is checked too, not just the shape: 2023 is no leap year.
  EXPECT_FALSE(date_from_iso_text("2023-02-29").has_value());
  EXPECT_EQ(date_from_locale_text("12/31/24"), ptime(date(2024, 12, 31)));
  // Two-digit years fall in two centuries: 24 becomes 2024 and 95 becomes 1995. The month stands
  // first, so 31/12/24 fails on a month of 31.
  EXPECT_EQ(date_from_locale_text("01/02/95"), ptime(date(1995, 1, 2)));
  EXPECT_FALSE(date_from_locale_text("31/12/24").has_value());
  EXPECT_EQ(date_from_day_text("Sat, 01 Jan 1583"), ptime(date(1583, 1, 1)));
  EXPECT_FALSE(date_from_day_text("").has_value());
}

TEST(FileDateTime, ReadsBasicAndExtendedForms) {
  const ptime eight(date(2024, 1, 1), time_duration(8, 0, 0));
  EXPECT_EQ(file_date_time("20240101T080000"), eight);
  EXPECT_EQ(file_date_time("2024-01-01T08:00:00"), eight);
  EXPECT_EQ(file_date_time("20240101T080000.5"), eight + boost::posix_time::milliseconds(500));
  // The special words give special ptime values and do not throw, so a caller that only catches
  // exceptions will still receive a time that is not a date. A word that is neither, such as
  // "tomorrow", throws.
  EXPECT_TRUE(file_date_time("not-a-date-time").is_not_a_date_time());
  EXPECT_TRUE(file_date_time("+infinity").is_pos_infinity());
  EXPECT_THROW(file_date_time(""), std::exception);
  EXPECT_THROW(file_date_time("20240101T250000"), std::exception);
  EXPECT_THROW(file_date_time("20241301T080000"), std::exception);
  EXPECT_THROW(file_date_time("tomorrow"), std::exception);
}

// The text reads as the general reader reads it, or fails as it does.
void expect_read_as_by_the_general_reader(const std::string& text) {
  // Stays empty when the general reader throws, which is how the two outcomes are told apart
  // below.
  std::optional<ptime> general;
  try {
    general = cached_ptime_from_string(text);
  } catch (const std::exception&) {
  }
  if (general) {
    EXPECT_EQ(file_date_time(text), *general);
  } else {
    // Only failure itself is compared. The two readers may throw different exception types or
    // messages, as long as both derive from std::exception.
    EXPECT_THROW(file_date_time(text), std::exception);
  }
}

// The writer's extended form is read without the general reader, with the
// same answers, edges and errors included.
TEST(FileDateTime, ExtendedFormReadsAsTheGeneralReader) {
  // The list pairs valid edges with their nearest neighbours: 1400 and 9999 bound the years of
  // Boost's calendar, and 1399 lies just below. Hour 24, minute 60 and second 60 are one past the
  // usual range. No expected values are written down, since the general reader decides what each
  // text gives.
  const char* const texts[] = {"2024-02-29T23:59:59", "1400-01-01T00:00:00", "9999-12-31T23:59:59",
                               "2023-02-29T00:00:00", "2024-04-31T08:00:00", "2024-13-01T08:00:00",
                               "2024-00-10T08:00:00", "2024-01-00T08:00:00", "2024-01-01T24:00:00",
                               "2024-01-01T08:60:00", "2024-01-01T08:00:60", "1399-12-31T08:00:00",
                               "2024-01-01 08:00:00", "2024-01-01T08:00:0x"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    expect_read_as_by_the_general_reader(text);
  }
}

// Any byte at any place of the writer's extended form reads as the general
// reader reads it, or fails as it does.
TEST(FileDateTime, ChangedExtendedFormsReadAsTheGeneralReader) {
  const std::string sample = "2024-02-29T23:59:59";
  for (std::size_t place = 0; place < sample.size(); ++place) {
    // In ASCII '/' comes just before '0' and ':' just after '9', so they catch a digit check that
    // is off by one. '\xC3' is negative where char is signed, and '\0' leaves the string's size at
    // 19. With 19 places and 12 bytes this makes 228 texts.
    for (const char byte : {'0', '1', '3', '9', '/', ':', '-', 'T', ' ', 'x', '\0', '\xC3'}) {
      std::string text = sample;
      text[place] = byte;
      SCOPED_TRACE(text);
      expect_read_as_by_the_general_reader(text);
    }
  }
}

// Every day of years around the leap-year rules, at several times, reads
// as the general reader reads it.
TEST(FileDateTime, EveryDayOfTheExtendedFormReadsAsTheGeneralReader) {
  // 1600, 2000 and 2400 are leap years because 400 divides them, while 1400, 1700, 1900 and 2100
  // are not. 2024 is an ordinary leap year, and the years next to these have none.
  for (const int year : {1400, 1401, 1600, 1700, 1899, 1900, 1970, 2000, 2023, 2024, 2100, 2400, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      // Every month runs to 31, so days that do not exist, such as 30 February or 31 April, are
      // tried as well and have to fail in both readers.
      for (int day = 1; day <= 31; ++day) {
        for (const char* time : {"00:00:00", "08:30:59", "23:59:59"}) {
          const std::string text = fmt::format("{:04}-{:02}-{:02}T{}", year, month, day, time);
          SCOPED_TRACE(text);
          expect_read_as_by_the_general_reader(text);
        }
      }
    }
  }
}

// Texts read again, once more texts were read than the reader keeps, and
// texts that differ from a kept one by a byte read as the general reader
// reads them, or fail as it does, every time.
TEST(FileDateTime, RepeatedTextsReadAsTheGeneralReaderEveryTime) {
  // 6000 different days give 6000 different texts. Day 0 leaves no remainder by 3, so the first
  // text is 2015-01-01T08:00:00, the one the near misses below are made from.
  std::vector<std::string> texts;
  for (int day = 0; day < 6000; ++day) {
    const date on = date(2015, 1, 1) + boost::gregorian::days(day);
    texts.push_back(fmt::format("{:04}-{:02}-{:02}T{}", static_cast<int>(on.year()), static_cast<int>(on.month()),
                                static_cast<int>(on.day()), day % 3 == 0 ? "08:00:00" : "17:30:59"));
  }
  // Near misses of kept texts: another last byte, a bad day, a blank for
  // the 'T', a fraction, a NUL after them, NULs alone.
  const std::vector<std::string> near{"2015-01-01T08:00:0x", "2015-02-30T08:00:00", "2015-01-01 08:00:00",
                                      "2015-01-01T08:00:00.5", std::string("2015-01-01T08:00:00\0", 20),
                                      std::string(19, '\0'), "2015-01-01T08:00:00"};
  // The first round meets each text new; the later rounds ask again for texts that may be kept or
  // already displaced, and the answer must not depend on which.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t k = 0; k < texts.size(); ++k) {
      SCOPED_TRACE(texts[k]);
      expect_read_as_by_the_general_reader(texts[k]);
      // Happens at k = 0, 500 and so on to 5500, twelve times a round. The near misses end with
      // the correct text, so a failed read just before it must not have spoiled its value.
      if (k % 500 == 0) {
        for (const std::string& text : near) {
          SCOPED_TRACE(text);
          expect_read_as_by_the_general_reader(text);
        }
      }
    }
  }
}

// The letter comes first and its case matters: M is months, m is minutes. Hours are read from a
// capital H and days from a small d.
TEST(LegacySpan, UnitLetterAndAllDigits) {
  EXPECT_EQ(legacy_span_from_text("d10"), (BaseSpan{10, BaseUnit::Days}));
  EXPECT_EQ(legacy_span_from_text("H8"), (BaseSpan{8, BaseUnit::Hours}));
  EXPECT_EQ(legacy_span_from_text("M2"), (BaseSpan{2, BaseUnit::Months}));
  EXPECT_EQ(legacy_span_from_text("m2"), (BaseSpan{2, BaseUnit::Minutes}));
  // An unknown letter discards the number as well, so "x5" is zero days, not five. A known letter
  // without digits keeps its unit with a count of zero. Only the empty text, which has no letter,
  // throws.
  EXPECT_EQ(legacy_span_from_text("x5"), (BaseSpan{0, BaseUnit::Days}));
  EXPECT_EQ(legacy_span_from_text("W"), (BaseSpan{0, BaseUnit::Weeks}));
  EXPECT_THROW(legacy_span_from_text(""), std::out_of_range);
}

// The readers differ in how they treat unknown words: the constraint type falls back to
// AsSoonAsPossible, while the others tried here with unknown words return an empty optional that
// the caller has to handle.
TEST(ReaderKeywords, ExactWordsWithTheirFallbacks) {
  EXPECT_EQ(constraint_type_from_text("MustFinishOn"), ConstraintType::MustFinishOn);
  EXPECT_EQ(constraint_type_from_text("asap"), ConstraintType::AsSoonAsPossible);
  EXPECT_EQ(constraint_type_from_text(""), ConstraintType::AsSoonAsPossible);
  EXPECT_EQ(percent_complete_kind_from_text("physical"), ResourceStatusing::Physical);
  EXPECT_FALSE(percent_complete_kind_from_text("Original").has_value());
  // Field names are read by a separate function into a different enum, so
  // "original_percent_complete" is valid here although "Original" is not a kind above.
  EXPECT_EQ(percent_complete_kind_from_field_name("original_percent_complete"),
            CostToDateCalculation::OriginalPercentComplete);
  EXPECT_EQ(remaining_duration_link_from_text("unlinked"), RemainingDurationLink::Unlinked);
  EXPECT_EQ(curves_shown_from_text("individual_and_combined"), Graph::CurvesShown::IndividualAndCombined);
  EXPECT_EQ(histograms_style_from_text("side_by_side"), Graph::HistogramsStyle::SideBySide);
  EXPECT_FALSE(histograms_style_from_text("Stacked").has_value());
  // The refused texts each break one thing: the case of the last letter, the case of the first, a
  // trailing blank, a cut-off word and no text at all. They catch a match made on length or prefix
  // alone.
  const std::vector<std::pair<std::string, std::optional<RelationshipType>>> link_types{
      {"StartToStart", RelationshipType::StartToStart},   {"StartToFinish", RelationshipType::StartToFinish},
      {"FinishToStart", RelationshipType::FinishToStart}, {"FinishToFinish", RelationshipType::FinishToFinish},
      {"FinishToStarT", std::nullopt},                    {"finishToStart", std::nullopt},
      {"FinishToStart ", std::nullopt},                   {"FinishTo", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, type] : link_types) {
    EXPECT_EQ(relationship_type_from_keyword(text), type) << text;
  }
}

TEST(ActivityFieldAttributes, NamesByFieldCode) {
  EXPECT_EQ(activity_data_target_attribute(ActivityDataTarget::Uuid), "activity_uuid");
  EXPECT_EQ(activity_data_target_attribute(ActivityDataTarget::ActivityType), "activity_type");
  EXPECT_EQ(activity_data_target_attribute(ActivityDataTarget::Scheduled), "scheduled");
  EXPECT_EQ(activity_data_target_attribute(ActivityDataTarget::Notes), "notes");
  EXPECT_EQ(activity_data_target_attribute(ActivityDataTarget::Storepoint), "activity_storepoint");
  // Codes without an attribute, a negative one included, answer with the empty text and do not
  // read outside the table of names.
  EXPECT_EQ(activity_data_target_attribute(static_cast<ActivityDataTarget>(35)), "");
  EXPECT_EQ(activity_data_target_attribute(static_cast<ActivityDataTarget>(83)), "");
  EXPECT_EQ(activity_data_target_attribute(static_cast<ActivityDataTarget>(89)), "");
  EXPECT_EQ(activity_data_target_attribute(static_cast<ActivityDataTarget>(-1)), "");
}

// The whole text has to be the number: blanks, trailing letters and a second sign are refused. One
// leading plus and leading zeros are allowed.
TEST(AttributeNumbers, WholeTextsOnly) {
  EXPECT_EQ(int32_from_text("+42"), 42);
  EXPECT_EQ(int32_from_text("-7"), -7);
  EXPECT_EQ(int32_from_text("007"), 7);
  EXPECT_FALSE(int32_from_text(" 4").has_value());
  EXPECT_FALSE(int32_from_text("4x").has_value());
  // One more than the largest 32-bit value, 2147483647. It is refused, not wrapped or clamped.
  EXPECT_FALSE(int32_from_text("2147483648").has_value());
  EXPECT_FALSE(int32_from_text("+-1").has_value());
  EXPECT_THROW(int32_or_throw(""), attribute_conversion_error);
  EXPECT_DOUBLE_EQ(double_or_throw("1000.005"), 1000.005);
  EXPECT_THROW(double_or_throw("nan"), attribute_conversion_error);
  // The flag is the number's value compared with zero, not a word: "01" is 1 and so true, "-0" is
  // 0 and so false, and "true" is no number and throws.
  EXPECT_TRUE(whole_number_flag_or_throw("01"));
  EXPECT_FALSE(whole_number_flag_or_throw("-0"));
  EXPECT_THROW(whole_number_flag_or_throw("true"), attribute_conversion_error);
}

// Decimal texts read as the library's number reader reads them, to the
// bit: plain decimals of every length around the fifteen digits read
// without it, zeros of either sign, halfway cases, exponents, signs, points
// without digits and the words of special values.
TEST(AttributeNumbers, DecimalsReadAsTheNumberReaderReadsThem) {
  // The reference result. std::from_chars stops at the first character it cannot use, so the end
  // is compared to refuse "1 " or "1.2.3". It also reads "inf" and "nan", which the finite check
  // turns away.
  const auto by_number_reader = [](std::string_view text) -> std::optional<double> {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
      return std::nullopt;
    }
    return value;
  };
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and has to round to the even one,
  // 9007199254740992. 123456789012345 has fifteen digits and 1234567890123456 sixteen, one on each
  // side of the limit.
  std::vector<std::string> texts{"0.000000", "-0.000000", "0", "-0", "0.1", "0.3", "-2.5", "123.456", "1000.005",
                                 "9007199254740993", "900719925474099.3", "123456789012345", "1234567890123456",
                                 "0.000000000000001", "0.0000000000000001", "1e5", "1.5E-3", "1.", ".5", "-.5",
                                 "1.2.3", "", "-", "--1", "+-1", "1,5", "0x10", "inf", "nan", "1 ", " 1", "5e400",
                                 "00000000000000000001", "4503599627370497.5", "0.30000000000000004"};
  // A fixed seed makes the same texts in each run, so a failure can be repeated.
  std::uint64_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The low bits of such a generator repeat after short periods, so only the upper 31 bits are
    // used.
    return seed >> 33;
  };
  for (int k = 0; k < 3000; ++k) {
    const std::size_t length = 1 + next() % 17;
    std::string digits;
    for (std::size_t d = 0; d < length; ++d) {
      digits += static_cast<char>('0' + next() % 10);
    }
    // The point may fall before the first digit or after the last. Digits 4071 with a minus sign
    // and the point at 2 give "-40.71"; at 4 they give "-4071" without a point. At 0 the text is
    // only "-" until the digits are added when it is stored.
    const std::size_t point = next() % (length + 1);
    std::string text = (next() % 4 == 0 ? "-" : "") + digits.substr(0, point);
    if (point != 0 && point != length) {
      text += "." + digits.substr(point);
    }
    texts.push_back(text.empty() || text == "-" ? text + digits : text);
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto expected = by_number_reader(text);
    const auto read = double_from_text(text);
    // Has to be an ASSERT: after a mismatch the lines below would read an empty optional.
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (expected) {
      // Comparing bits also tells -0.0 from 0.0, which compare equal as doubles.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*expected));
    }
  }
  // Kept out of the table because std::from_chars refuses a leading plus, while double_from_text
  // accepts one.
  EXPECT_EQ(double_from_text("+2.5"), 2.5);
}

} // namespace
} // namespace tvx

/*
 * Checks the text form of typed values: serialize_v1 writes an optional IndirectData as a kind
 * name, a colon and the value, and deserialize_v1 turns such text back into an optional. One table
 * runs both ways and demands the same text and value again. Two more run reading alone, over
 * refused texts with the errors they log and over looser forms that still give a value. The
 * remaining tests cover exact doubles, the missing value, the end of a period and enumerators
 * without a word.
 */
#include "tvx/convert/project_file/typed_value_text.hpp"

#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::hours;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using testing::LogCapture;

// Must be the same UUID as text_a, and uuid_b the same as text_b, because the tables build values
// from one and expected texts from the other. Neither may be nil, since a reference with a nil
// UUID reads as no value.
const boost::uuids::uuid uuid_a = boost::uuids::string_generator()("00112233-4455-6677-8899-aabbccddeeff");
const boost::uuids::uuid uuid_b = boost::uuids::string_generator()("0000000a-0000-0000-0000-00000000000b");
constexpr const char* text_a = "00112233-4455-6677-8899-aabbccddeeff";
constexpr const char* text_b = "0000000a-0000-0000-0000-00000000000b";

// Takes the form with a blank between date and time, not the T form that the serialized texts use.
ptime at(const char* text) { return time_from_string(text); }

// Takes its parts as std::string because the UUID texts are char pointers, which + cannot join to
// string literals.
std::string joined(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    text += part;
  }
  return text;
}

// Every kind: the text written, and the value it reads back as.
TEST(TypedValueText, EveryKindIsWrittenAndReadBack) {
  struct Case {
    IndirectData value;
    std::string text;
  };
  // The colon and the comma in these names exercise the escaping. A colon separates fields, so it
  // becomes \x3A everywhere. A comma ends a list entry, so it becomes \x2C only inside lists:
  // "Smith, John" stays as it is in the single reference and turns into Smith\x2C John in the list
  // of two. A backslash is doubled, so that a text which already contains \x3A comes back
  // unchanged.
  const ResourceAssignmentRef assignment{uuid_a, "A:1", uuid_b, "Smith, John", ResourceAssignment::FixedType::Base,
                                         8.0, ResourceAssignmentAccrueAt::End};
  // Some forms depend on the value. Currency counts thousandths and shows at least two decimals,
  // so 12345 gives 12.345 and -5000 gives -5.00. A percentage is stored as a fraction, so 0.125
  // gives 12.5%. Units are singular for 1 and -1 and plural for others, 0 included. Fractions of a
  // second appear, with six digits, only when there are some. A list ends every entry with a
  // comma, the last one too, and an empty list leaves just its kind name and colon.
  const std::vector<Case> cases = {
      {IndirectData(true), "Boolean:true"},
      {IndirectData(false), "Boolean:false"},
      {IndirectData(std::int32_t{-12}), "Integer:-12"},
      {IndirectData(1.5), "Real:1.5"},
      {IndirectData(100.0), "Real:100"},
      {IndirectData(1e20), "Real:1e+20"},
      {IndirectData(-0.25), "Real:-0.25"},
      {IndirectData(0.1), "Real:0.1"},
      {IndirectData(std::string("a:b")), "String:a\\x3Ab"},
      {IndirectData(std::string("x\\x3Ay")), "String:x\\\\x3Ay"},
      {IndirectData(std::string("")), "String:"},
      {IndirectData(uuid_a), joined({"UUID:", text_a})},
      {IndirectData(at("2023-10-16 08:00:00")), "Date Time:2023-10-16T08\\x3A00\\x3A00"},
      {IndirectData(at("2023-10-16 08:00:00.0015")), "Date Time:2023-10-16T08\\x3A00\\x3A00.001500"},
      {IndirectData(ptime(boost::posix_time::pos_infin)), "Date Time:+infinity"},
      {IndirectData(ptime()), "Date Time:not-a-date-time"},
      {IndirectData(make_date_period(at("2023-10-16 08:00:00"), at("2023-10-16 17:00:00"))),
       "Time Period:2023-10-16T08\\x3A00\\x3A00/2023-10-16T17\\x3A00\\x3A00"},
      {IndirectData(BaseSpan{5, BaseUnit::Days}), "Base Span:5 days"},
      {IndirectData(BaseSpan{1, BaseUnit::Weeks}), "Base Span:1 week"},
      {IndirectData(BaseSpan{0, BaseUnit::Days}), "Base Span:0 days"},
      {IndirectData(Ordinal{-1, BaseUnit::Hours}), "Ordinal:-1 hour"},
      {IndirectData(WorkingOrdinal{3, BaseUnit::Months}), "Working Ordinal:3 months"},
      {IndirectData(percent_t{0.5}), "Percent:50%"},
      {IndirectData(percent_t{0.125}), "Percent:12.5%"},
      {IndirectData(currency_t{12345}), "Currency:12.345"},
      {IndirectData(currency_t{1005}), "Currency:1.005"},
      {IndirectData(currency_t{-5000}), "Currency:-5.00"},
      {IndirectData(ConstraintType::AsSoonAsPossible), "Constraint Type:As soon as possible"},
      {IndirectData(ConstraintType::FinishNoEarlier), "Constraint Type:Finish no earlier"},
      {IndirectData(ConstraintType::StartNoLater), "Constraint Type:Start no later"},
      {IndirectData(ActivityType::Task), "Activity Type:Task"},
      {IndirectData(ActivityType::FinishFlag), "Activity Type:Finish Flag"},
      {IndirectData(ActivityType::Hammock), "Activity Type:Hammock"},
      {IndirectData(ResourceType::NonLabor), "Resource Type:Non-Labor"},
      {IndirectData(ResourceAssignmentAccrueAt::Prorated), "Accrue At:Prorated"},
      {IndirectData(ActivityRef{uuid_a, "A:100"}), joined({"Activity Ref:", text_a, ":A\\x3A100"})},
      {IndirectData(StorepointRef{uuid_b, "Baseline"}), joined({"Storepoint Ref:", text_b, ":Baseline"})},
      {IndirectData(CalendarRef{"5:2"}), "Calendar Ref:5\\x3A2"},
      {IndirectData(CalendarRef{""}), "Calendar Ref:"},
      {IndirectData(CostAccountRef{uuid_a, "Cost"}), joined({"Cost Account Ref:", text_a, ":Cost"})},
      {IndirectData(ActivityCodeValue("Area 1", uuid_b, Color{1.0f, 0.0f, 0.0f, 1.0f})),
       joined({"Code Value:", text_b, ":Area 1:rgb(255, 0, 0)"})},
      {IndirectData(ActivityCodeValue("Area:2", uuid_b)), joined({"Code Value:", text_b, ":Area\\x3A2:null"})},
      {IndirectData(assignment),
       joined({"Resource Assignment Ref:", text_a, ":A\\x3A1:", text_b, ":Smith, John:Base Fixed:8:End"})},
      {IndirectData(std::vector<ActivityRef>{}), "Activity Ref[]:"},
      {IndirectData(std::vector<ActivityRef>{{uuid_a, "A,1"}, {uuid_b, "B:2"}}),
       joined({"Activity Ref[]:", text_a, ":A\\x2C1,", text_b, ":B\\x3A2,"})},
      {IndirectData(std::vector<PredecessorRef>{
           {uuid_a, "A1", RelationshipType::FinishToStart, BaseSpan{2, BaseUnit::Days}, true},
           {uuid_b, "B1", RelationshipType::StartToFinish, BaseSpan{-1, BaseUnit::Hours}, false}}),
       joined({"Predecessor Ref[]:", text_a, ":A1:FS:2 days:true,", text_b, ":B1:SF:-1 hour:false,"})},
      {IndirectData(std::vector<SuccessorRef>{
           {uuid_a, "A1", RelationshipType::FinishToFinish, BaseSpan{0, BaseUnit::Days}, false}}),
       joined({"Successor Ref[]:", text_a, ":A1:FF:0 days:false,"})},
      {IndirectData(std::vector<ResourceAssignmentRef>{assignment, assignment}),
       joined({"Resource Assignment Ref[]:", text_a, ":A\\x3A1:", text_b, ":Smith\\x2C John:Base Fixed:8:End,", text_a,
               ":A\\x3A1:", text_b, ":Smith\\x2C John:Base Fixed:8:End,"})},
      {IndirectData(std::vector<ResourceRef>{{uuid_a, "Smith, John"}}),
       joined({"Resource Ref[]:", text_a, ":Smith\\x2C John,"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(serialize_v1(std::optional<IndirectData>(c.value)), c.text);
    const std::optional<IndirectData> read = deserialize_v1<IndirectData>(c.text);
    // Stops this test before the empty optional would be dereferenced below.
    ASSERT_TRUE(read);
    // Compares which alternative is held, so a text read as the wrong kind shows up as a failure
    // of its own, apart from a wrong value.
    EXPECT_EQ(read->index(), c.value.index());
    EXPECT_TRUE(*read == c.value);
    // Texts the equality ignores come back as well.
    EXPECT_EQ(serialize_v1(read), c.text);
  }
}

// Compares with EXPECT_EQ and not with a tolerance, since the text must carry enough digits to
// restore the very same double. The largest double and infinity guard the upper end, where a
// rounded text could overflow on reading.
TEST(TypedValueText, DoublesReadBackExactly) {
  for (const double value : {0.1, 1.0 / 3.0, -1e-300, 123456789.123456789, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity()}) {
    const auto read = deserialize_v1<IndirectData>(serialize_v1(std::optional<IndirectData>(IndirectData(value))));
    ASSERT_TRUE(read);
    EXPECT_EQ(std::get<double>(*read), value);
  }
  // Fractions whose hundredfold has a decimal that divides back exactly
  // (not every double has one: a third has none).
  for (const double fraction : {0.125, 0.07, 0.1, -2.5, 1e-9}) {
    // The fraction is multiplied by 100 for writing and divided again on reading, as in 0.125 to
    // 12.5% to 0.125. A rounding error in either step would fail the exact comparison below.
    const auto read =
        deserialize_v1<IndirectData>(serialize_v1(std::optional<IndirectData>(IndirectData(percent_t{fraction}))));
    ASSERT_TRUE(read);
    EXPECT_EQ(std::get<percent_t>(*read).value, fraction);
  }
  // Kept out of the loop because NaN is unequal to itself, so EXPECT_EQ could not pass; isnan is
  // used instead.
  const auto nan = deserialize_v1<IndirectData>(
      serialize_v1(std::optional<IndirectData>(IndirectData(std::numeric_limits<double>::quiet_NaN()))));
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(std::get<double>(*nan)));
}

TEST(TypedValueText, NoValueIsNull) {
  // The colon is written even though nothing follows it. Reading this text gives an empty optional
  // without an error, as the next table shows.
  EXPECT_EQ(serialize_v1(std::optional<IndirectData>()), "Null:");
}

// Texts that read as no value, with the error each logs (empty: none).
TEST(TypedValueText, TextsThatReadAsNoValue) {
  struct Case {
    std::string text;
    std::string error; // the error lines, one a line
  };
  // The cases fall into groups. An unknown, misspelt or missing kind is silently no value, and
  // kind names are case-sensitive. Booleans, numbers and several enumerations log the text they
  // refuse, while dates, spans, constraint types and references fail silently. A reference fails
  // on a missing field or a nil UUID. A list fails as a whole when one entry is bad, when its
  // final comma is missing, or when an unescaped comma cuts an entry in two, as in "A,1,".
  const std::vector<Case> cases = {
      {"Null:", ""},
      {"Null:anything", ""},
      {"", ""},
      {"Null", ""},
      {"Foo:1", ""},
      {"Base Period:5 days", ""},
      {"boolean:true", ""},
      {"Boolean:TRUE", "Invalid boolean string: TRUE"},
      {"Boolean:1", "Invalid boolean string: 1"},
      {"Boolean:", "Invalid boolean string: "},
      {"Integer:+12", "Invalid integer string: +12"},
      {"Integer: 12", "Invalid integer string:  12"},
      {"Integer:4294967296", "Invalid integer string: 4294967296"},
      {"Integer:abc", "Invalid integer string: abc"},
      {"Real:+1", "Invalid real string: +1"},
      {"Real:", "Invalid real string: "},
      {"UUID:", ""},
      {"UUID:0011223344556677", ""},
      {"Date Time:2023-13-45T00\\x3A00\\x3A00", ""},
      {"Date Time:tomorrow", ""},
      {"Time Period:2023-10-16T08\\x3A00\\x3A00", ""},
      {"Time Period:2023-10-16T08\\x3A00\\x3A00/never", ""},
      {"Base Span:5 fortnights", ""},
      {"Base Span:days", ""},
      {"Ordinal:", ""},
      {"Percent:abc", "Invalid argument while parsing percent_t\nInvalid percent string: abc"},
      {"Currency:abc", "Invalid currency string: abc"},
      {"Constraint Type:As Soon As Possible", ""},
      {"Activity Type:task", "Invalid activity type string: task"},
      {"Resource Type:labor", "Invalid resource type string: labor"},
      {"Accrue At:Later", "Invalid AccureAt string: Later"},
      {joined({"Activity Ref:", text_a}), ""},
      {"Activity Ref:00000000-0000-0000-0000-000000000000:A1", ""},
      {"Storepoint Ref:nonsense:Baseline", ""},
      {"Code Value:00000000-0000-0000-0000-000000000000:V:null", ""},
      {joined({"Code Value:", text_a, ":V"}), ""},
      {joined({"Activity Ref[]:", text_a, ":A1"}), ""},
      {joined({"Activity Ref[]:", text_a, ":A,1,"}), ""},
      {"Activity Ref[]:00000000-0000-0000-0000-000000000000:A1,", ""},
      {joined({"Resource Ref[]::R,"}), ""},
      {joined({"Predecessor Ref[]:", text_a, ":A1:fs:0 days:true,"}), ""},
      {joined({"Successor Ref[]:", text_a, ":A1:FS:soon:true,"}), ""},
      {joined({"Successor Ref[]:", text_a, ":A1:FS:1 day:true"}), ""},
      {joined({"Resource Assignment Ref[]:", text_a, "::", text_b, ":R:Base Fixed:8:Later,"}), ""},
      {joined({"Resource Assignment Ref[]:", text_a, "::", text_b, ":R:Fixed:8:End,"}), ""},
      {joined({"Resource Assignment Ref[]:", text_a, "::", text_b, ":R:Base Fixed:x:End,"}), ""},
      {joined({"Resource Assignment Ref:", text_a, "::", text_b, ":R:Base Fixed:8"}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Created anew for each case, so that errors from an earlier text cannot count towards this
    // one.
    LogCapture log;
    EXPECT_FALSE(deserialize_v1<IndirectData>(c.text));
    const std::vector<std::string> errors = log.texts(LogLevel::error);
    std::string joined_errors;
    for (const std::string& error : errors) {
      // Puts a line break between errors but none in front of the first. The percent case logs two
      // errors and therefore expects two lines, and an empty expectation demands that nothing was
      // logged at error level.
      joined_errors += (joined_errors.empty() ? "" : "\n") + error;
    }
    EXPECT_EQ(joined_errors, c.error);
  }
}

// Texts this system does not write that read all the same.
TEST(TypedValueText, LenientForms) {
  struct Case {
    std::string text;
    IndirectData value;
  };
  // Integer and Real take the leading number and drop what follows, so 12abc is 12. Spans, unlike
  // Integer, accept a plus sign, and their unit may be in either case, singular or plural. UUIDs
  // may have braces, capitals or no hyphens, and a plain nil UUID is a value although a reference
  // refuses one. Currency drops the sign and the grouping comma, so $1,234.50 becomes 1234500
  // thousandths. An unknown colour word leaves the code value without a colour, and the flag in a
  // predecessor entry accepts yes, which the Boolean kind would not.
  const std::vector<Case> cases = {
      {"Integer:12abc", IndirectData(std::int32_t{12})},
      {"Real:1e+20", IndirectData(1e20)},
      {"Real:2.5xyz", IndirectData(2.5)},
      {"UUID:{00112233-4455-6677-8899-AABBCCDDEEFF}", IndirectData(uuid_a)},
      {"UUID:00112233445566778899aabbccddeeff", IndirectData(uuid_a)},
      {"UUID:00000000-0000-0000-0000-000000000000", IndirectData(boost::uuids::uuid{})},
      {"Date Time:2023-10-16T08:00:00", IndirectData(at("2023-10-16 08:00:00"))},
      {"Base Span:+5 days", IndirectData(BaseSpan{5, BaseUnit::Days})},
      {"Base Span:5   Days", IndirectData(BaseSpan{5, BaseUnit::Days})},
      {"Base Span:5 day", IndirectData(BaseSpan{5, BaseUnit::Days})},
      // A count beyond the 32-bit range reads as 0 of its unit, so a list
      // holding it keeps its entries.
      {"Base Span:2147483648 days", IndirectData(BaseSpan{0, BaseUnit::Days})},
      {"Base Span:-99999999999 hours", IndirectData(BaseSpan{0, BaseUnit::Hours})},
      {"Ordinal:4294967296 weeks", IndirectData(Ordinal{0, BaseUnit::Weeks})},
      {"Working Ordinal:+2147483648 months", IndirectData(WorkingOrdinal{0, BaseUnit::Months})},
      {joined({"Successor Ref[]:", text_a, ":A1:SS:99999999999 days:false,", text_b, ":B1:FF:2 days:true,"}),
       IndirectData(std::vector<SuccessorRef>{
           {uuid_a, "A1", RelationshipType::StartToStart, BaseSpan{0, BaseUnit::Days}, false},
           {uuid_b, "B1", RelationshipType::FinishToFinish, BaseSpan{2, BaseUnit::Days}, true}})},
      {"Percent:13%", IndirectData(percent_t{0.13})},
      {"Percent: 50", IndirectData(percent_t{0.5})},
      {"Currency:$1,234.50", IndirectData(currency_t{1234500})},
      {"Currency:1.00", IndirectData(currency_t{1000})},
      {joined({"Code Value:", text_a, ":V:rgba(0, 0, 255, 128)"}),
       IndirectData(ActivityCodeValue("V", uuid_a, Color{0.0f, 0.0f, 1.0f, 128.0f / 255.0f}))},
      {joined({"Code Value:", text_a, ":V:blue"}), IndirectData(ActivityCodeValue("V", uuid_a))},
      {joined({"Predecessor Ref[]:", text_a, ":A1:FS:0 days:yes,"}),
       IndirectData(std::vector<PredecessorRef>{
           {uuid_a, "A1", RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days}, true}})},
      {joined({"Resource Assignment Ref[]:", text_a, "::", text_b, ":R:Total Fixed:8:Prorated,"}),
       IndirectData(std::vector<ResourceAssignmentRef>{{uuid_a, "", uuid_b, "R", ResourceAssignment::FixedType::Total,
                                                        8.0, ResourceAssignmentAccrueAt::Prorated}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<IndirectData> read = deserialize_v1<IndirectData>(c.text);
    ASSERT_TRUE(read);
    // Needed here as well, because several kinds carry the same content: a span and an ordinal
    // both hold a count and a unit.
    EXPECT_EQ(read->index(), c.value.index());
    EXPECT_TRUE(*read == c.value);
  }
}

// The text names 17:00 as the end, and the period stops just short of it. Its last instant is one
// microsecond earlier, 16:59:59.999999, that being the clock's resolution here. Code that treats
// last() as the written end would be off by that step.
TEST(TypedValueText, PeriodEndIsExclusive) {
  const auto read = deserialize_v1<IndirectData>("Time Period:2023-10-16T08\\x3A00\\x3A00/2023-10-16T17\\x3A00\\x3A00");
  ASSERT_TRUE(read);
  const auto& period = std::get<DatePeriod>(*read);
  EXPECT_EQ(period.begin(), at("2023-10-16 08:00:00"));
  EXPECT_EQ(period.last(), at("2023-10-16 16:59:59.999999"));
}

// Such a value gives an entirely empty text, without even the kind name, and so differs from the
// "Null:" of a missing value. The casts rely on these numbers having no entry in their tables, so
// a new enumerator may call for a larger number.
TEST(TypedValueText, AnEnumerationOutsideItsTableIsNotWritten) {
  struct Case {
    IndirectData value;
    const char* error;
  };
  const std::vector<Case> cases = {
      {IndirectData(static_cast<ConstraintType>(8)), "unknown constraint type"},
      {IndirectData(static_cast<ActivityType>(6)), "unknown activity type"},
      {IndirectData(static_cast<ResourceType>(3)), "unknown resource type"},
      {IndirectData(static_cast<ResourceAssignmentAccrueAt>(3)), "unknown resource accrue at"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(serialize_v1(std::optional<IndirectData>(c.value)), "");
    // Comparing the whole list also rules out a second error for the same value.
    EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{c.error});
  }
  LogCapture log;
  // Inside a reference with several fields, only the odd field is lost. The others are written as
  // usual, and the text ends with the colon after the 1, where the accrual word would have stood.
  const ResourceAssignmentRef odd{uuid_a, "", uuid_b, "R", ResourceAssignment::FixedType::Total, 1.0,
                                  static_cast<ResourceAssignmentAccrueAt>(7)};
  EXPECT_EQ(serialize_v1(std::optional<IndirectData>(IndirectData(odd))),
            joined({"Resource Assignment Ref:", text_a, "::", text_b, ":R:Total Fixed:1:"}));
  EXPECT_TRUE(log.contains(LogLevel::error, "unknown resource accrue at"));
}

} // namespace
} // namespace tvx

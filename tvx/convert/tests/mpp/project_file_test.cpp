/*
 * Checks the values that the Microsoft Project model holds before any file is read, and the rules
 * its containers, counted pointers and money formatting keep. Defaults come in two layers: what
 * the types initialise themselves, and what the set and start functions put on top, so a reader
 * that needs the second layer has to call them. Calendars and tasks are held through counted
 * pointers, which lets a calendar in the file and a resource's calendar be one record. The last
 * tests turn currency settings into a locale and compare the text it gives for amounts of both
 * signs.
 */
#include "tvx/convert/mpp/format_error.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpp/project_moneypunct.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace mpp {
namespace {

TEST(MppProjectFile, NewModelIsEmptyWithValueInitialisedHeader) {
  const project_file file;
  EXPECT_TRUE(file.calendars.empty());
  EXPECT_TRUE(file.tasks.empty());
  EXPECT_TRUE(file.resources.empty());
  EXPECT_TRUE(file.task_fields.none());
  EXPECT_TRUE(file.resource_fields.none());
  // A new model has zero seconds in a day; the working figures arrive only with
  // set_header_defaults, as the next test shows.
  EXPECT_EQ(file.defaults.seconds_per_day.seconds, 0);
  EXPECT_EQ(file.project.calendar_uid, 0);
  EXPECT_EQ(file.currency.symbol, "");
  EXPECT_TRUE((std::has_facet<std::moneypunct<char, false>>(file.locale)));
}

TEST(MppProjectFile, HeaderDefaultsOfTheReaders) {
  project_file file;
  set_header_defaults(file.defaults, file.currency, file.date_time);
  // Times and lengths are in seconds: 28800 is 8 hours, or 08:00 as a time of day, 144000 is 40
  // hours, or five such days, and 61200 is 17:00. minutes_per_day follows from the first, 28800 /
  // 60 = 480.
  EXPECT_EQ(file.defaults.seconds_per_day.seconds, 28800);
  EXPECT_EQ(file.defaults.seconds_per_week.seconds, 144000);
  EXPECT_EQ(file.defaults.days_per_month, 20);
  EXPECT_EQ(file.defaults.default_standard_rate_format, 2);
  EXPECT_EQ(file.currency.symbol, "$");
  EXPECT_EQ(file.currency.symbol_position, 1);
  EXPECT_EQ(file.currency.digits, 2);
  EXPECT_EQ(file.date_time.fy_start_date, 1);
  EXPECT_EQ(file.date_time.default_start_time.seconds, 28800);
  EXPECT_EQ(file.date_time.default_finish_time.seconds, 61200);
  EXPECT_EQ(file.date_time.am_text, "AM");
  EXPECT_EQ(minutes_per_day(file), 480);
}

TEST(MppProjectFile, RecordDefaults) {
  const task plain;
  EXPECT_EQ(plain.priority, 500);
  EXPECT_EQ(plain.type, 1);
  EXPECT_EQ(plain.fixed_cost_accrual, 2);
  EXPECT_EQ(plain.calendar_uid, -1);
  EXPECT_EQ(plain.recurring, 0);
  EXPECT_EQ(plain.recurring_id, 0);
  EXPECT_EQ(plain.duration.seconds, 0);
  task started;
  // start_task adds to the type's own defaults: id and uid become -1, so a task whose file gives
  // neither can be told from one numbered 0.
  start_task(started);
  EXPECT_EQ(started.id, -1);
  EXPECT_EQ(started.uid, -1);
  EXPECT_EQ(started.wbs_level, "0");

  calendar xml;
  set_xml_calendar_defaults(xml);
  EXPECT_EQ(xml.uid, -1);
  EXPECT_EQ(xml.name, "Standard");
  EXPECT_EQ(xml.base_calendar_uid, -1);
  // The XML defaults leave every weekday to the base calendar, whereas the MPX defaults below
  // state working and non-working days themselves.
  for (const calendar_day& day : xml.week_days) {
    EXPECT_EQ(day.day_working, day_as_base_calendar);
  }
  calendar mpx;
  // The second argument becomes the uid. Days 0 and 6 do not work; day 1 has two working periods,
  // the second ending at 61200 seconds, 17:00.
  set_mpx_calendar_defaults(mpx, 3);
  EXPECT_TRUE(mpx.is_base_calendar);
  EXPECT_EQ(mpx.uid, 3);
  EXPECT_EQ(mpx.week_days[0].day_working, day_non_working);
  EXPECT_EQ(mpx.week_days[6].day_working, day_non_working);
  EXPECT_EQ(mpx.week_days[1].working_time_count, 2);
  EXPECT_EQ(mpx.week_days[1].working_times[1].to_time.seconds, 61200);

  resource person;
  start_resource(person, 2);
  EXPECT_EQ(person.max_units, 1.0);
  EXPECT_TRUE(person.can_level);
  EXPECT_EQ(person.accrue_at, 2);
  // The second argument of start_resource, 2 here, is the number of other_fields entries.
  EXPECT_EQ(person.other_fields.size(), 2u);
  assignment work;
  set_assignment_defaults(work);
  EXPECT_EQ(work.units, 1.0);
  EXPECT_EQ(work.resource_uid, -1);
  const calendar_exception exception;
  EXPECT_EQ(exception.type, 0);
  EXPECT_TRUE(exception.name.empty());
  const extended_attribute value;
  EXPECT_EQ(value.duration_format, 2);
  const outline_code code;
  EXPECT_EQ(code.uid, -1);
  const predecessor_link link;
  EXPECT_EQ(link.lag_format, 2);
}

TEST(MppProjectFile, FirstCalendarOfANameAndFirstTaskOfAUidStay) {
  project_file file;
  auto first = make_counted<calendar>();
  first->name = "Standard";
  first->uid = 1;
  auto second = make_counted<calendar>();
  second->name = "Standard";
  second->uid = 2;
  file.calendars.emplace(first->name, first);
  // emplace leaves an existing key alone, so the second Standard is dropped without an error and
  // the first stays.
  file.calendars.emplace(second->name, second);
  ASSERT_EQ(file.calendars.size(), 1u);
  EXPECT_EQ(file.calendars.at("Standard")->uid, 1);
  EXPECT_EQ(find_calendar_by_uid(file, 1), first);
  // The lookup goes through the file's calendars, which uid 2 never entered, so the result is
  // empty.
  EXPECT_FALSE(find_calendar_by_uid(file, 2));

  auto one = make_counted<task>();
  one->name = "one";
  auto other = make_counted<task>();
  other->name = "other";
  file.tasks.emplace(7, one);
  // Tasks are keyed by uid and follow the same rule: the first record under 7 stays.
  file.tasks.emplace(7, other);
  EXPECT_EQ(file.tasks.at(7)->name, "one");
}

TEST(MppProjectFile, CalendarsWalkInNameOrder) {
  project_file file;
  // The names go in unsorted, and the walk still gives Base, Night, Standard.
  for (const char* name : {"Night", "Base", "Standard"}) {
    auto record = make_counted<calendar>();
    record->name = name;
    file.calendars.emplace(name, record);
  }
  EXPECT_EQ(file.calendars.begin()->first, "Base");
  EXPECT_EQ(std::prev(file.calendars.end())->first, "Standard");
}

TEST(MppProjectFile, FieldSetsHold256Numbers) {
  project_file file;
  file.task_fields.set(255);
  EXPECT_TRUE(file.task_fields.test(255));
  // The valid positions are 0 to 255, and set checks the position, so a field number outside them
  // throws instead of being lost.
  EXPECT_THROW(file.task_fields.set(256), std::out_of_range);
}

TEST(MppCountedPtr, RecordLivesAsLongAsAReference) {
  counted_ptr<task> reader = make_counted<task>();
  EXPECT_EQ(reader.use_count(), 1u);
  {
    // The inner block ends the file's life while the record is still wanted. The count goes from 1
    // to 2 with the file's entry, back to 1 when reader lets go, to 2 when reader takes it again,
    // and to 1 once the file is destroyed.
    project_file file;
    file.tasks.emplace(1, reader);
    EXPECT_EQ(reader.use_count(), 2u);
    reader.reset();
    EXPECT_FALSE(reader);
    ASSERT_TRUE(file.tasks.at(1));
    EXPECT_EQ(file.tasks.at(1).use_count(), 1u);
    reader = file.tasks.at(1);
  }
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader.use_count(), 1u);
  counted_ptr<task> empty;
  counted_ptr<task> copy = empty;
  // An empty pointer has no record to count, so its copies report 0.
  EXPECT_EQ(copy.use_count(), 0u);
  // Moving hands the reference over: the source becomes empty and the count stays at 1.
  copy = std::move(reader);
  EXPECT_FALSE(reader);
  EXPECT_EQ(copy.use_count(), 1u);
}

TEST(MppCountedPtr, ResourceCalendarIsTheSameRecordAsTheFilesCalendar) {
  project_file file;
  auto shared = make_counted<calendar>();
  shared->name = "Night";
  file.calendars.emplace(shared->name, shared);
  auto person = make_counted<resource>();
  person->calendar = shared;
  // The change is made through the file's entry and seen through the resource, which shows that
  // both point to one record.
  file.calendars.at("Night")->base_calendar_uid = 9;
  EXPECT_EQ(person->calendar->base_calendar_uid, 9);
}

TEST(MppDuration, SignedSecondsOfALag) {
  EXPECT_EQ(signed_seconds(duration{false, 3600, false}), 3600);
  EXPECT_EQ(signed_seconds(duration{false, 3600, true}), -3600);
  EXPECT_EQ(signed_seconds(duration{false, -3600, false}), -3600);
  // A lag is negative if either the flag or the number says so. Both together do not cancel out:
  // -3600 with the flag set stays -3600.
  EXPECT_EQ(signed_seconds(duration{false, -3600, true}), -3600);
}

TEST(MppFormatError, MessageNamesLineColumnAndTexts) {
  const format_error error(3, 14, "<integer>", "x1");
  EXPECT_STREQ(error.what(), "Format error in line 3, column 14. Expected '<integer>', found 'x1'");
  const format_error copy = error;
  EXPECT_EQ(copy.line, 3u);
  EXPECT_EQ(copy.column, 14u);
  EXPECT_EQ(copy.expected, "<integer>");
  EXPECT_EQ(copy.found, "x1");
  // A copy keeps the four members and the same message, and the message can also be read through
  // std::runtime_error, as a general handler would do.
  EXPECT_STREQ(copy.what(), error.what());
  const std::runtime_error& base = error;
  EXPECT_NE(std::string(base.what()).find("column 14"), std::string::npos);
}

// The amount is in the smallest unit of the currency: with two digits, 123456 is written as
// 1.234,56. Without showbase, money_put would leave out the symbol.
std::string mpp_money_text(const currency_information& currency, long double units, bool international = false) {
  std::ostringstream stream;
  stream.imbue(currency_locale(currency));
  stream << std::showbase;
  std::use_facet<std::money_put<char>>(stream.getloc())
      .put(std::ostreambuf_iterator<char>(stream), international, stream, ' ', units);
  return stream.str();
}

struct MppMoneyPatternCase {
  int position;
  std::string positive;
  std::string negative;
};

class MppMoneypunctPattern : public ::testing::TestWithParam<MppMoneyPatternCase> {};

TEST_P(MppMoneypunctPattern, SameForBothSigns) {
  // The last two values are the thousands separator and the decimal point.
  currency_information currency{"EUR", GetParam().position, 2, ".", ","};
  EXPECT_EQ(mpp_money_text(currency, 123456), GetParam().positive);
  EXPECT_EQ(mpp_money_text(currency, -123456), GetParam().negative);
}

// Where the symbol leads, the minus stands between it and the number. Position 7 lies outside 0 to
// 3 and gives the same text as position 1.
INSTANTIATE_TEST_SUITE_P(Positions, MppMoneypunctPattern,
                         ::testing::Values(MppMoneyPatternCase{0, "1.234,56EUR", "-1.234,56EUR"},
                                           MppMoneyPatternCase{1, "EUR1.234,56", "EUR-1.234,56"},
                                           MppMoneyPatternCase{2, "1.234,56 EUR", "-1.234,56 EUR"},
                                           MppMoneyPatternCase{3, "EUR 1.234,56", "EUR -1.234,56"},
                                           MppMoneyPatternCase{7, "EUR1.234,56", "EUR-1.234,56"}));

TEST(MppMoneypunct, FacetKeepsItsOwnCopies) {
  currency_information currency{"$", 1, 3, "", "."};
  const std::locale locale = currency_locale(currency);
  // The settings change after the locale is made, and the facet must still answer with the old
  // symbol. An empty thousands separator gives an empty grouping, so no digits are grouped.
  currency.symbol = "changed";
  const auto& facet = std::use_facet<std::moneypunct<char, false>>(locale);
  EXPECT_EQ(facet.curr_symbol(), "$");
  EXPECT_EQ(facet.frac_digits(), 3);
  EXPECT_EQ(facet.grouping(), "");
  EXPECT_EQ(facet.decimal_point(), '.');
  EXPECT_EQ(facet.negative_sign(), "-");
  EXPECT_EQ(facet.positive_sign(), "");
  // The rest of the locale is the classic one.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(locale).decimal_point(), '.');
}

} // namespace
} // namespace mpp

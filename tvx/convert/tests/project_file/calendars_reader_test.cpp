/*
 * Parses small calendar snippets with tinyxml2, hands them to load_calendars under a chosen format
 * version and checks the rules that come out. The fixture wraps a snippet in a root element and
 * keeps the parsed document and the latest result as members, so a test can hold a reference into
 * that result. Two forms are covered: the current one with non_work elements, and the one of
 * version 0.40 with nonwork elements, where the rule class also depends on the date.
 */
#include "tvx/convert/project_file/calendars_reader.hpp"

#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace tvx {
namespace {

using boost::gregorian::date;

class CalendarsReader : public ::testing::Test {
protected:
  LoadedCalendars read(const std::string& calendars, FileFormatVersion version = {5, 7}) {
    document_.Parse(("<storepoint>" + calendars + "</storepoint>").c_str());
    LoadedCalendars loaded;
    EXPECT_TRUE(load_calendars(*document_.FirstChildElement("storepoint"), version, loaded));
    return loaded;
  }
  // The only rule of the only calendar.
  const NonWork& rule(const std::string& non_work, FileFormatVersion version = {5, 7}) {
    // The container element depends on the version: 0.40 gets allcalendars, while 5.7 gets
    // calendars.
    const std::string name = version < FileFormatVersion{0, 53} ? "allcalendars" : "calendars";
    // The returned reference points into loaded_, which the next call of rule or rule_count
    // replaces, so finish with one rule before asking for another.
    loaded_ = read("<" + name + "><calendar name=\"C\">" + non_work + "</calendar></" + name + ">", version);
    EXPECT_EQ(loaded_.calendars.size(), 1u);
    EXPECT_EQ(loaded_.calendars[0]->nonWork().size(), 1u);
    return *loaded_.calendars[0]->nonWork().front();
  }
  // Unlike rule, this accepts a calendar without rules, so tests can check that a rule was
  // dropped. It writes allcalendars whatever the version, so pass one below 0.53.
  std::size_t rule_count(const std::string& non_work, FileFormatVersion version) {
    loaded_ = read("<allcalendars><calendar name=\"C\">" + non_work + "</calendar></allcalendars>", version);
    return loaded_.calendars.at(0)->nonWork().size();
  }

  tinyxml2::XMLDocument document_;
  LoadedCalendars loaded_;
};

TEST_F(CalendarsReader, CurrentFormRules) {
  const NonWork& weekly = rule("<non_work type=\"weekly\" start=\"20240106T000000\" interval=\"1\"/>");
  ASSERT_NE(dynamic_cast<const Weekly*>(&weekly), nullptr);
  EXPECT_EQ(weekly.start().date(), date(2024, 1, 6));
  // A missing until leaves not_a_date_time, which differs from the positive infinity that the next
  // rule states outright.
  EXPECT_TRUE(weekly.until().is_not_a_date_time());

  // The start is the same day as above, now with dashes and colons; both spellings are accepted.
  const NonWork& forever = rule("<non_work type=\"daily\" start=\"2024-01-06T00:00:00\" until=\"+infinity\" "
                                "interval=\"2\" count=\"3\"/>");
  ASSERT_NE(dynamic_cast<const Daily*>(&forever), nullptr);
  EXPECT_TRUE(forever.until().is_pos_infinity());

  // A cast to a reference throws std::bad_cast when the rule has another class, so no null check
  // is needed.
  const auto& monthly = dynamic_cast<const Monthly&>(
      rule("<non_work type=\"monthly\" start=\"20240131T000000\" interval=\"1\" snaps_to_eom=\"1\" nth_dow=\"0\"/>"));
  EXPECT_TRUE(monthly.snapsToEom());
  // The spelling snaps_tp_eom is read as well, and 001 counts as true.
  const auto& misspelt = dynamic_cast<const Monthly&>(
      rule("<non_work type=\"monthly\" start=\"20240131T000000\" interval=\"1\" snaps_tp_eom=\"001\"/>"));
  EXPECT_TRUE(misspelt.snapsToEom());
}

TEST_F(CalendarsReader, WeekdayNamesAreExact) {
  // Case matters: Sat gives 6, while sat is not recognised and falls back to 0 instead of failing.
  EXPECT_EQ(rule("<non_work type=\"internal_weekly\" weekday=\"Sat\"/>"), InternalWeekly(6));
  EXPECT_EQ(rule("<non_work type=\"internal_weekly\" weekday=\"sat\"/>"), InternalWeekly(0));
}

TEST_F(CalendarsReader, DamagedNumbersEndTheLoad) {
  document_.Parse("<s><calendars><calendar><non_work type=\"daily\" start=\"20240101T000000\" interval=\"x\"/>"
                  "</calendar></calendars></s>");
  LoadedCalendars loaded;
  // An interval that is no number makes the load throw; it neither returns false nor skips the
  // rule.
  EXPECT_THROW(load_calendars(*document_.FirstChildElement("s"), {5, 7}, loaded), std::exception);
}

TEST_F(CalendarsReader, OldFormRules) {
  const FileFormatVersion old{0, 40};
  const NonWork& single = rule("<nonwork type=\"single\" date=\"2003-05-01\"/>", old);
  EXPECT_EQ(single.start().date(), date(2003, 5, 1));
  EXPECT_EQ(single.count(), 1u);
  // With slashes the order is month, day, two-digit year: 05/01/03 is 1 May 2003.
  EXPECT_EQ(rule("<nonwork type=\"single\" date=\"05/01/03\"/>", old).start().date(), date(2003, 5, 1));

  // The date picks the class for repeatdayofweek: this one from 1582 gives InternalWeekly, the one
  // from 1583 gives Weekly, and the one from 1581 gives no rule.
  const NonWork& weekday =
      rule("<nonwork type=\"repeatdayofweek\" date=\"Sat, 02 Jan 1582\" until=\"No expiration\"/>", old);
  EXPECT_NE(dynamic_cast<const InternalWeekly*>(&weekday), nullptr);
  const NonWork& weekly = rule("<nonwork type=\"repeatdayofweek\" date=\"Sun, 02 Jan 1583\"/>", old);
  EXPECT_NE(dynamic_cast<const Weekly*>(&weekly), nullptr);
  EXPECT_EQ(rule_count("<nonwork type=\"repeatdayofweek\" date=\"Fri, 02 Jan 1581\"/>", old), 0u);
  // An until that cannot be read drops the rule, whereas the text No expiration above is accepted.
  EXPECT_EQ(rule_count("<nonwork type=\"repeatday\" date=\"Fri, 02 Jan 1981\" until=\"soon\"/>", old), 0u);
  EXPECT_EQ(rule_count("<nonwork type=\"other\"/>", old), 0u);
  // The monthmod value becomes the interval, here 3.
  const NonWork& monthly = rule("<nonwork type=\"repeatday\" date=\"Fri, 02 Jan 1981\" monthmod=\"3\"/>", old);
  EXPECT_EQ(monthly.interval(), 3);
}

TEST_F(CalendarsReader, LastDefaultWinsAndOtherRuleNamesAreIgnored) {
  // Having the default attribute is enough, whatever its value: A has an empty one and B says no,
  // yet B wins as the later. The nonwork element is ignored because the current form expects
  // non_work.
  const LoadedCalendars loaded = read("<calendars><calendar name=\"A\" default=\"\"><nonwork type=\"daily\"/></calendar>"
                                      "<calendar name=\"B\" default=\"no\"/></calendars>");
  ASSERT_EQ(loaded.calendars.size(), 2u);
  EXPECT_EQ(loaded.defaultName, "B");
  EXPECT_TRUE(loaded.calendars[0]->nonWork().empty());
}

TEST_F(CalendarsReader, FilesBefore025AreNotRead) {
  document_.Parse("<s/>");
  LoadedCalendars loaded;
  EXPECT_FALSE(load_calendars(*document_.FirstChildElement("s"), {0, 24}, loaded));
}

} // namespace
} // namespace tvx

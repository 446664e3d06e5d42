/*
 * Feeds XML text to read_msxml and checks the file model it fills, the warnings it logs and the
 * format_error messages it throws. The helpers put a body into a Project element and give back
 * either the model or the error's text. The tests go from units and codes translated into the
 * model's own, through items left out with a warning, to documents refused outright and the time
 * that very long tokens take. The expected messages hold line and column numbers, so a change to
 * the wrapper's line breaks changes them too.
 */
#include "tvx/convert/msxml/msxml_reader.hpp"

#include "tvx/convert/mpp/format_error.hpp"
#include "tvx/convert/mpp/project_file.hpp"

#include "tvx/testing/cost_growth.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace mpp {
namespace {

project_file read_msxml_text(const std::string& text) {
  std::istringstream in(text);
  project_file file;
  read_msxml(in, file);
  return file;
}

// Catches format_error alone; an exception of another type leaves the helper and fails the test. A
// document that reads well gives "no error", which the tests compare like a message.
std::string msxml_error_of(const std::string& text) {
  try {
    read_msxml_text(text);
  } catch (const format_error& error) {
    return error.what();
  }
  return "no error";
}

std::string msxml_project(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n" + body +
         "</Project>\n";
}

TEST(MsxmlReaderTest, ProjectSettings) {
  const project_file file = read_msxml_text(msxml_project(
      "<Title>Bridge</Title><Name>bridge.xml</Name><MinutesPerDay>450</MinutesPerDay>"
      "<ScheduleFromStart>0</ScheduleFromStart><CurrencySymbolPosition>2</CurrencySymbolPosition>"
      "<DurationFormat>53</DurationFormat><WorkFormat>6</WorkFormat><LastSaved>2023-03-02T10:00:00</LastSaved>"
      "<CurrentDate>2023-03-01T08:00:00</CurrentDate><MicrosoftProjectServerURL>1</MicrosoftProjectServerURL>"));
  EXPECT_EQ(file.project.title, "Bridge");
  EXPECT_EQ(file.file.name, "bridge.xml");
  // 450 minutes are 27000 seconds.
  EXPECT_EQ(file.defaults.seconds_per_day.seconds, 27000);
  EXPECT_EQ(file.project.schedule_from, 1);
  // The model has its own codes, so the numbers differ from those in the document: symbol position
  // 2 becomes 3, duration format 53 becomes 7 and work format 6 becomes 1.
  EXPECT_EQ(file.currency.symbol_position, 3);
  EXPECT_EQ(file.defaults.duration_format, 7);
  EXPECT_EQ(file.defaults.work_format, 1);
  // The remainder of a day's seconds is the time of day: 08:00 stays 28800, with no shift for a
  // time zone.
  EXPECT_EQ(file.project.current_date % 86400, 8 * 3600);
  EXPECT_FALSE(file.project.microsoft_project_server_url);
  // The document does not give this one; it is a default.
  EXPECT_EQ(file.date_time.fy_start_date, 1);
}

TEST(MsxmlReaderTest, CalendarsTasksLinksAndResources) {
  const project_file file = read_msxml_text(msxml_project(
      "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>"
      "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
      "<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>"
      "<WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
      "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime>"
      "</WorkingTimes></WeekDay>"
      "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod><FromDate>2023-12-25T00:00:00</FromDate>"
      "<ToDate>2023-12-26T23:59:00</ToDate></TimePeriod></WeekDay>"
      "<WeekDay><DayType>9</DayType><DayWorking>1</DayWorking></WeekDay>"
      "</WeekDays></Calendar><Calendar><Name>Standard</Name></Calendar><Calendar><UID>2</UID></Calendar>"
      "</Calendars>"
      "<Tasks><Task><UID>10</UID><ID>1</ID><Name>A &amp; B</Name><Duration>PT16H0M0S</Duration>"
      "<RemainingDuration>PT8H0M0S</RemainingDuration><DurationFormat>8</DurationFormat><ConstraintType>2</ConstraintType><ExternalTask>0</ExternalTask>"
      "<Unknown><UID>99</UID></Unknown></Task>"
      "<Task><UID>20</UID><ConstraintType>9</ConstraintType><PredecessorLink><PredecessorUID>10</PredecessorUID>"
      "<Type>1</Type><LinkLag>-4800</LinkLag></PredecessorLink></Task><task><uid>10</uid><name>dup</name></task>"
      "</Tasks>"
      "<Resources><Resource><UID>3</UID><Name>Crane</Name><StandardRate>10</StandardRate>"
      "<StandardRateFormat>3</StandardRateFormat><CalendarUID>1</CalendarUID></Resource></Resources>"
      "<Assignments><Assignment><TaskUID>10</TaskUID><ResourceUID>3</ResourceUID><Units>0.5</Units></Assignment>"
      "</Assignments>"));
  // Calendars are keyed by name. Of the three in the document the second repeats "Standard" and
  // the third has no name, so the first alone remains, with its own unique ID and week days.
  ASSERT_EQ(file.calendars.size(), 1u);
  const calendar& standard = *file.calendars.at("Standard");
  EXPECT_EQ(standard.uid, 1);
  // DayType counts from 1 and the array from 0: type 1 is week_days[0] and type 2 is week_days[1].
  EXPECT_EQ(standard.week_days[0].day_working, 0);
  EXPECT_EQ(standard.week_days[1].working_time_count, 2);
  EXPECT_EQ(standard.week_days[1].working_times[1].to_time.seconds, 17 * 3600);
  // The document says nothing of DayType 7. The 2 keeps such a day apart from one stated as not
  // working (0) or working (1).
  EXPECT_EQ(standard.week_days[6].day_working, 2);
  // Two WeekDay entries have types outside 1 to 7, namely 0 and 9, yet one exception comes of
  // them.
  ASSERT_EQ(standard.exceptions.size(), 1u);
  EXPECT_EQ(standard.exceptions[0]->type, 9);
  // The lower-case task that uses the unique ID 10 again adds nothing, and the name "A & B" below
  // shows that it does not replace the first one either.
  ASSERT_EQ(file.tasks.size(), 2u);
  const task& first = *file.tasks.at(10);
  EXPECT_EQ(first.name, "A & B");
  EXPECT_EQ(first.duration.seconds, 57600);
  EXPECT_TRUE(first.duration.elapsed);
  // The task's duration format holds for its remaining duration too.
  EXPECT_TRUE(first.remaining_duration.elapsed);
  // Constraint types are translated as well, 2 to 4; the unknown type 9 of the second task falls
  // back to 0.
  EXPECT_EQ(first.constraint_type, 4);
  EXPECT_EQ(first.other_fields.at(6), "0");
  const task& second = *file.tasks.at(20);
  EXPECT_EQ(second.id, 1); // numbered: it had no ID
  EXPECT_EQ(second.constraint_type, 0);
  ASSERT_EQ(second.predecessors.size(), 1u);
  // Lags are written in tenths of a minute, six seconds each: 4800 of them are 28800 seconds, or
  // eight hours. The model keeps the sign in a flag beside the amount, and signed_seconds puts the
  // two together.
  EXPECT_EQ(second.predecessors[0].link_lag.seconds, 28800);
  EXPECT_TRUE(second.predecessors[0].link_lag.negative);
  EXPECT_EQ(signed_seconds(second.predecessors[0].link_lag), -28800);
  // The document states the link on the later task alone; the reader adds the way back to the
  // earlier one.
  ASSERT_EQ(first.successors.size(), 1u);
  EXPECT_EQ(first.successors[0].task_uid, 20);
  const resource& crane = *file.resources.at(3);
  // In ten-thousandths this is 80.00, eight times the hourly 10 of the document, because of the
  // rate format 3. Without a format the next test reads the same 10 as 100000.
  EXPECT_EQ(crane.standard_rate, 800000);
  ASSERT_TRUE(crane.calendar);
  EXPECT_EQ(crane.calendar->name, "Standard");
  ASSERT_EQ(first.assignments.size(), 1u);
  // Assignments hang on their task, keyed by the unique ID of the resource.
  EXPECT_DOUBLE_EQ(first.assignments.at(3)->units, 0.5);
}

// Costs are written in cents, rates in currency units per hour: a file of
// Microsoft Project's holds a cost of 2015.00 as 201500 beside a rate of 10.
TEST(MsxmlReaderTest, CostsAreCentsAndRatesAreCurrencyUnits) {
  // CostPerUse stands among the rates but is read as a cost: 3000 is 30.00 and becomes 300000,
  // while the StandardRate of 10 is 10.00 and becomes 100000. So costs are multiplied by 100 and
  // rates by 10000.
  const project_file file = read_msxml_text(msxml_project(
      "<Tasks><Task><UID>1</UID><ID>1</ID><Cost>352625</Cost><ActualCost>12.5</ActualCost>"
      "<RemainingCost>-3000</RemainingCost><FixedCost>0</FixedCost>"
      "<Baseline><Number>0</Number><Cost>100</Cost><BCWS>250</BCWS></Baseline></Task></Tasks>"
      "<Resources><Resource><UID>3</UID><Name>Crew</Name><StandardRate>10</StandardRate>"
      "<OvertimeRate>20.5</OvertimeRate><CostPerUse>3000</CostPerUse><Cost>201500</Cost>"
      "<Rates><Rate><RateTable>0</RateTable><StandardRate>10</StandardRate><CostPerUse>3000</CostPerUse></Rate>"
      "</Rates></Resource></Resources>"
      "<Assignments><Assignment><TaskUID>1</TaskUID><ResourceUID>3</ResourceUID><Cost>4000</Cost>"
      "</Assignment></Assignments>"));
  struct Case {
    const char* what;
    currency read;
    currency expected;
  };
  const task& t = *file.tasks.at(1);
  const resource& crew = *file.resources.at(3);
  // The table below calls at() and front() while it is being built, so missing entries have to
  // stop the test before that.
  ASSERT_EQ(t.baselines.count(0), 1u);
  ASSERT_EQ(t.assignments.count(3), 1u);
  ASSERT_FALSE(crew.rates.empty());
  // Ten-thousandths of the currency unit.
  const Case cases[] = {
      {"task cost", t.cost, 35262500},
      {"task actual cost (a fraction of a cent)", t.actual_cost, 1250},
      {"task remaining cost", t.remaining_cost, -300000},
      {"baseline cost", t.baselines.at(0)->cost, 10000},
      {"baseline BCWS", t.baselines.at(0)->bcws, 25000},
      {"resource cost per use", crew.cost_per_use, 300000},
      {"resource cost", crew.cost, 20150000},
      {"rate table cost per use", crew.rates.front().cost_per_use, 300000},
      {"assignment cost", t.assignments.at(3)->cost, 400000},
      {"standard rate", crew.standard_rate, 100000},
      {"overtime rate", crew.overtime_rate, 205000},
      {"rate table standard rate", crew.rates.front().standard_rate, 100000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.read, c.expected) << c.what;
  }
}

// What a document holds that the model cannot take is left out, named in
// the log and counted for the import's summary; the rest is read.
TEST(MsxmlReaderTest, LeftOutItemsAreNamedAndCounted) {
  // Has to exist before the document is read, as the warnings are logged during the reading.
  tvx::testing::LogCapture log;
  const project_file file = read_msxml_text(msxml_project(
      "<Tasks><Task><UID>1</UID><ID>1</ID><Name>First</Name></Task>"
      "<Task><UID>1</UID><ID>2</ID><Name>Second</Name></Task>"
      "<Task><UID>3</UID><ID>3</ID><Name>Third</Name><Start>2024-13-45T99:99:99</Start>"
      "<Finish>2024-03-08T17:00:00</Finish><Duration>PT-8H0M0S</Duration>"
      "<PredecessorLink><PredecessorUID>5</PredecessorUID></PredecessorLink>"
      "<PredecessorLink><PredecessorUID>1</PredecessorUID></PredecessorLink></Task></Tasks>"));
  ASSERT_EQ(file.tasks.size(), 2u);
  EXPECT_EQ(file.tasks.at(1)->name, "First");
  const task& third = *file.tasks.at(3);
  // A date that cannot be read becomes 0, the value for no date, and the task stays with its other
  // fields.
  EXPECT_EQ(third.start, 0);
  EXPECT_NE(third.finish, 0);
  EXPECT_EQ(third.duration.seconds, 0);
  ASSERT_EQ(third.predecessors.size(), 1u);
  EXPECT_EQ(third.predecessors[0].task_uid, 1);
  EXPECT_EQ(file.tasks.at(1)->successors.size(), 1u);
  EXPECT_EQ(file.report.tasks_left_out, 1u);
  EXPECT_EQ(file.report.links_left_out, 1u);
  // The impossible start and the negative duration; the duration is read as 0 seconds.
  EXPECT_EQ(file.report.values_left_out, 2u);
  const auto said = [&log](const std::string& text) { return log.contains(tvx::LogLevel::warning, text); };
  EXPECT_TRUE(said("MS XML import: line 3: task 'Second' (ID 2) has the unique ID 1 of task 'First' (ID 1) before "
                   "it; it is left out"));
  EXPECT_TRUE(said("MS XML import: line 3: the value '2024-13-45T99:99:99' of start (task 3, unique ID 3) is no date "
                   "from 1900 to 9999; it is left empty"));
  // Names no line, unlike the two warnings above. A predecessor may stand further down in the
  // document, so whether it is missing can be told only once all tasks are read.
  EXPECT_TRUE(said("MS XML import: task 'Third' (ID 3) links to the unique ID 5, which no task of the document has; "
                   "the link is left out"));
}

TEST(MsxmlReaderTest, ErrorsAndHostileDocuments) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string deep = std::string(300 * 3, ' ');
  std::string nested;
  // Project is the first level, so 255 of these still fit into the limit of 256. The next one
  // starts at column 9 + 255 * 3 = 774, the column in the expected message.
  for (int i = 0; i < 300; ++i) {
    nested += "<a>";
  }
  // Columns count from 0. In the second case "<Project><Title>a</" takes 19 characters, so the
  // error points at the wrong name itself. The value "x1" is reported where it ends, at column 20.
  // The document type is refused at its opening bracket, column 18, before any entity in it is
  // expanded.
  const Case cases[] = {
      {"", "Format error in line 1, column 0: no element found"},
      {"<Project><Title>a</Name></Project>", "Format error in line 1, column 19: mismatched tag"},
      {msxml_project("<Tasks><Task><UID>x1</UID></Task></Tasks>"),
       "Format error in line 3, column 20. Expected '<integer>', found 'x1'"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE Project [<!ENTITY a \"aaaa\">]>\n<Project>&a;</Project>",
       "Format error in line 2, column 18: a document type with declarations"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE Project SYSTEM \"file:///etc/passwd\">\n<Project><Title>&x;</Title>"
       "</Project>",
       "Format error in line 3, column 16: an entity the document does not declare"},
      {"<Project>" + nested, "Format error in line 1, column 774: elements nested deeper than 256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 120));
    EXPECT_EQ(msxml_error_of(c.text), c.message);
  }
  // One character more than 64 MiB, the shortest text that is refused.
  const std::string huge = msxml_project("<Title>" + std::string((std::size_t{64} << 20) + 1, 'a') + "</Title>");
  EXPECT_NE(msxml_error_of(huge).find("a text longer than 64 MiB"), std::string::npos);
  std::string binary;
  for (int i = 0; i < 4096; ++i) {
    // The factor is odd, so each run of 256 bytes holds every byte value once, and the data is the
    // same on each run of the test.
    binary.push_back(static_cast<char>((i * 7919) & 0xFF));
  }
  EXPECT_NE(msxml_error_of(binary), "no error");
  EXPECT_NE(msxml_error_of(binary).find(": "), std::string::npos) << "the parser's reason";
}

// A long comment, a long attribute value and an element of many attributes
// cost the reader their length, not its square: expat 2.5 scans an
// unfinished token again with every block it is fed, so the document goes
// in whole. Eight times the length may take no more than about eight times
// as long (32 allowed, half the square: a 16 MB document leaves the caches,
// and on a loaded machine that alone cost 29 times; block-wise feeding took
// 64 times as long).
TEST(MsxmlReaderTest, LongTokensCostTheirLength) {
  const auto comment = [](std::size_t bytes) {
    return msxml_project("<!--" + std::string(bytes, 'c') + "--><Title>t</Title>");
  };
  const auto attribute = [](std::size_t bytes) {
    return msxml_project("<Title a=\"" + std::string(bytes, 'v') + "\">t</Title>");
  };
  const auto attributes = [](std::size_t count) {
    std::string tag = "<Title";
    for (std::size_t i = 0; i < count; ++i) {
      // The names must differ, since an element that repeats an attribute is not well-formed and
      // would be refused for that instead.
      tag += " a" + std::to_string(i) + "=\"\"";
    }
    return msxml_project(tag + ">t</Title>");
  };
  constexpr std::size_t small = std::size_t{2} << 20;
  EXPECT_EQ(msxml_error_of(comment(small)), "no error");
  EXPECT_EQ(msxml_error_of(attribute(small)), "no error");
  EXPECT_EQ(msxml_error_of(attributes(65)), "Format error in line 3, column 0: an element with more than 64 attributes");
  EXPECT_EQ(msxml_error_of(attributes(64)), "no error");
  // Only the attributes of tags count: not what comments, character data
  // and attribute values hold.
  const std::string equals(100, '=');
  EXPECT_EQ(msxml_error_of(msxml_project("<!--" + equals + "--><Title><![CDATA[" + equals + "]]></Title>"
                                         "<?x " + equals + "?><Name a=\"" + equals + "\" b='>" + equals +
                                         "'>n</Name>")),
            "no error");
  // The processor time of reading each document, the larger over the
  // smaller: thirty-two times the length keeps linear growth well apart
  // from quadratic growth (1024). Linear growth reads well above 32 here:
  // a refused tag costs little more than copying the document, and the
  // larger copy leaves the caches and faults in fresh pages (about 80 at
  // sixteen times on an idle machine, over 130 on a loaded one).
  constexpr std::size_t factor = 32;
  const double bound = tvx::testing::linear_cost_ratio_bound(1, factor);
  // The sizes 1 and 32 merely pick one of two documents built beforehand, so the time for building
  // them is not measured. Errors are caught inside msxml_error_of, so refused documents can be
  // timed too.
  const auto read_cost_ratio = [](const std::string& smaller, const std::string& larger) {
    return tvx::testing::cost_ratio(
        [&](std::size_t size) { (void)msxml_error_of(size == 1 ? smaller : larger); }, 1, factor);
  };
  // 256 KiB against 8 MiB, both well below the limit of 64 MiB for a text.
  constexpr std::size_t smaller_token = std::size_t{256} << 10;
  // Lambdas have a type each; std::function gives the list one common type.
  for (const auto& make : {std::function<std::string(std::size_t)>(comment), std::function<std::string(std::size_t)>(attribute)}) {
    EXPECT_LT(read_cost_ratio(make(smaller_token), make(factor * smaller_token)), bound);
  }
  // With 12500 and 400000 attributes both documents are refused, so this measures how long the
  // refusal takes.
  EXPECT_LT(read_cost_ratio(attributes(12500), attributes(factor * 12500)), bound);
}

} // namespace
} // namespace mpp

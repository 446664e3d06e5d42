/*
 * Checks the exact text that write_mpx gives for small models, down to quotes, separators and the
 * order of records. The tests start from one model with default settings, change it and look at
 * the output through helpers that write the model anew on each call, so a change between two calls
 * shows in the second. One helper works on lines and suits records without line feeds; another
 * cuts the first task record out of the raw text, because a quoted name may span lines. Tests on
 * warnings start their log capture before anything is written.
 */
#include "tvx/convert/mpx/mpx_writer.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_fields.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpx/mpx_values.hpp"

#include "../mpxml_import/mpp_model_builders.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace mpp {
namespace {

// A model as the readers leave it before a file: the settings defaults.
project_file mpx_writer_model() {
  project_file file;
  file.file.creator = "Tarvena";
  file.file.major_version = 4;
  file.file.code_page = "1252";
  // Comes before the formats below, which replace what it sets. With 2 as the format, durations
  // and work are written in days; the cases that want work in hours set work_format to 1.
  set_header_defaults(file.defaults, file.currency, file.date_time);
  file.defaults.duration_format = 2;
  file.defaults.work_format = 2;
  return file;
}

std::string mpx_written(const project_file& file) {
  std::ostringstream out;
  write_mpx(out, file);
  return out.str();
}

std::vector<std::string> mpx_written_lines(const project_file& file) {
  std::vector<std::string> lines;
  std::istringstream in(mpx_written(file));
  // Splits at each line feed, also at one inside quotes, so a record holding such a field would be
  // spread over several entries.
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The first written record of that type.
std::string mpx_written_record(const project_file& file, const std::string& type) {
  for (const std::string& line : mpx_written_lines(file)) {
    // The comma keeps a short type from matching a longer one, as "2" would match "20,". A record
    // without fields is the bare type, hence the second comparison.
    if (line.rfind(type + ",", 0) == 0 || line == type) {
      return line;
    }
  }
  // A text no record can equal, so that a test can also expect a record to be absent.
  return "<none>";
}

// The text after "70," of the first task record, up to the record's end (a
// line feed before a record type or the end of the text).
std::string mpx_first_task_field(const std::string& text) {
  // The line feed in front ties the match to the start of a record. Record 70 is never the first
  // line of a file, as the MPX line comes before it.
  const std::size_t at = text.find("\n70,");
  if (at == std::string::npos) {
    return "<none>";
  }
  std::size_t stop = at + 4;
  // A line feed ends the record only before a digit or at the end of the text, so the name "a\nb"
  // stays whole. A test value must therefore not have a digit right after a line feed. The cast is
  // needed because isdigit is undefined for negative values, which bytes such as \xE9 are where
  // char is signed.
  while (stop < text.size() && !(text[stop] == '\n' && (stop + 1 == text.size() || std::isdigit(static_cast<unsigned char>(text[stop + 1]))))) {
    ++stop;
  }
  return text.substr(at + 4, stop - at - 4);
}

using tvx::testing::mpp_add_task;

TEST(MpxWriterTest, AnEmptyModelStillGivesTheSettingsHeaderAndDefinitions) {
  project_file file = mpx_writer_model();
  const std::vector<std::string> lines = mpx_written_lines(file);
  std::vector<std::string> types;
  for (const std::string& line : lines) {
    // Without a comma, find gives npos and substr keeps the whole line, so a record without fields
    // still counts under its type.
    types.push_back(line.substr(0, line.find(',')));
  }
  EXPECT_EQ(types, (std::vector<std::string>{"MPX", "10", "11", "12", "30", "40", "41", "60", "61"}));
  EXPECT_EQ(lines[0], "MPX,Tarvena,4.0,1252");
  // ID and Unique ID are declared though the model asked for no fields.
  EXPECT_EQ(lines[5], "40,ID,Unique ID");
  EXPECT_EQ(lines[7], "60,ID,Unique ID");
}

TEST(MpxWriterTest, ValuesTakeTheFilesSettings) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything; what a case needs
    // has to come through the file and the task. The expected text includes the quotes as written.
    void (*fill)(project_file&, task&);
    const char* field; // the task field declared, by name
    std::string expected;
  };
  const Case cases[] = {
      {"half a unit, symbol after with a space",
       [](project_file& f, task& t) {
         // Position 2 puts the symbol after the amount with a blank. 5000 ten-thousandths are
         // 0.50.
         f.currency.symbol_position = 2;
         t.cost = 5000;
       },
       "Cost", "0.50 $"},
      {"nothing with two digits", [](project_file&, task& t) { t.cost = 0; }, "Cost", "$0.00"},
      {"no digits, no separator",
       [](project_file& f, task& t) {
         f.currency.digits = 0;
         // 12.5 units with no digits give 12: the rest is cut, where rounding to the nearest even
         // or upward could differ in other amounts.
         t.cost = 125000;
       },
       "Cost", "$12"},
      // Without the separator, which other readers take as the amount's end.
      {"thousands, cut not rounded", [](project_file&, task& t) { t.cost = 12345678999; }, "Cost",
       "$1234567.89"},
      {"thousands of a separator that is no comma",
       [](project_file& f, task& t) {
         f.currency.thousands_separator = ".";
         // 12345678999 is 1234567.8999, cut to 1234567,89. The decimal comma is also the field
         // separator, so the amount is put in quotes.
         f.currency.decimal_separator = ",";
         t.cost = 12345678999;
       },
       "Cost", "\"$1234567,89\""},
      {"negative", [](project_file&, task& t) { t.cost = -5000; }, "Cost", "$-0.50"},
      {"work in hours", [](project_file& f, task& t) {
         f.defaults.work_format = 1;
         t.work.seconds = 27000;
       },
       "Work", "7.5"},
      {"duration in 8-hour days", [](project_file&, task& t) { t.duration.seconds = 28 * 3600; }, "Duration",
       "3.5"},
      // In full, not as 4.52125e+06, which other readers take as 4.5.
      {"millions of hours of work in full",
       [](project_file& f, task& t) {
         f.defaults.work_format = 1;
         // The int64_t keeps the product from overflowing: 4521250 hours are 16276500000 seconds,
         // more than 32 bits hold. The extra 1800 seconds are the half hour.
         t.work.seconds = std::int64_t{4521250} * 3600 + 1800;
       },
       "Work", "4521250.5"},
      {"just under a million, which six digits round up",
       [](project_file& f, task& t) {
         f.defaults.work_format = 1;
         // 3599998560 / 3600 is 999999.6. Six significant digits, the default of a stream, would
         // round it to a million.
         t.work.seconds = std::int64_t{3599998560};
       },
       "Work", "999999.6"},
      {"date day first", [](project_file& f, task& t) {
         f.date_time.date_order = 1;
         f.date_time.date_separator = ".";
         // Day and month are written without leading zeros, and 8 * 3600 seconds after midnight
         // become the time beside the date.
         t.start = mpx_days_from_civil(2023, 3, 1) * 86400 + 8 * 3600;
       },
       "Start", "1.3.2023 8:00 AM"},
      // A time of day is written beside the date (other readers take a
      // bare finish date for midnight before the day's work); midnight is not.
      {"finish with its time in 24 hours", [](project_file& f, task& t) {
         f.date_time.time_format = 1;
         t.finish = mpx_days_from_civil(2023, 3, 1) * 86400 + 17 * 3600;
       },
       "Finish", "3/1/2023 17:00"},
      {"date year first", [](project_file& f, task& t) {
         f.date_time.date_order = 2;
         t.start = mpx_days_from_civil(2023, 12, 31) * 86400;
       },
       "Start", "2023/12/31"},
      {"no date", [](project_file&, task& t) { t.start = 0; }, "Start", ""},
      {"as soon as possible", [](project_file&, task& t) { t.constraint_type = 0; }, "Constraint Type",
       "As soon as possible"},
      {"finish no earlier than", [](project_file&, task& t) { t.constraint_type = 2; }, "Constraint Type",
       "Finish no earlier than"},
      {"priority 500 as a word", [](project_file&, task& t) { t.priority = 500; }, "Priority", "Medium"},
      {"priority as a number", [](project_file&, task& t) { t.priority = 900; }, "Priority", "900"},
      {"fixed duration", [](project_file&, task& t) { t.type = 1; }, "Fixed", "YES"},
      {"fixed units", [](project_file&, task& t) { t.type = 0; }, "Fixed", "NO"},
      {"comma quoted", [](project_file&, task& t) { t.name = "a,b"; }, "Name", "\"a,b\""},
      {"quote doubled", [](project_file&, task& t) { t.name = "say \"x\""; }, "Name", "\"say \"\"x\"\"\""},
      {"line feed quoted", [](project_file&, task& t) { t.name = "a\nb"; }, "Name", "\"a\nb\""},
      {"edge blanks quoted", [](project_file&, task& t) { t.name = " a "; }, "Name", "\" a \""},
      {"code page text", [](project_file&, task& t) { t.name = "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD"; }, "Name",
       "caf\xE9 \x80 ?"},
      {"lag of minus four hours",
       [](project_file& f, task& t) {
         // Adds the predecessor with unique ID 7 and ID 3; the file names it 3. Minus four hours
         // of an 8-hour day are -0.5, and the type left at its default is written as FS.
         mpp_add_task(f, 7, 3);
         predecessor_link link;
         link.task_uid = 7;
         link.link_lag = duration{false, 4 * 3600, true};
         t.predecessors.push_back(link);
       },
       "Predecessors", "3FS-0.5"},
      {"links by task ID",
       [](project_file& f, task& t) {
         mpp_add_task(f, 12, 2);
         mpp_add_task(f, 15, 4);
         // Unique IDs 12 and 15 are written as their IDs 2 and 4. The second lag is 2 * 28800
         // seconds, two days, and the comma between the links makes the field quoted.
         t.predecessors.push_back(predecessor_link{12, 1, {}, 2, false, {}});
         t.predecessors.push_back(predecessor_link{15, 3, duration{false, 2 * 28800, false}, 2, false, {}});
       },
       "Predecessors", "\"2FS,4SS+2\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project_file file = mpx_writer_model();
    task& value = mpp_add_task(file, 1, 1);
    const mpx_task_field* field = find_mpx_field(mpx_task_fields(), std::string_view(c.field));
    // Stops on a misspelt field name in the table before the pointer is used.
    ASSERT_NE(field, nullptr);
    file.task_fields.set(static_cast<std::size_t>(field->number));
    c.fill(file, value);
    // The ID (90) and unique ID (98) columns are always there.
    const std::string expected = field->number < 90 ? c.expected + ",1,1" : "1," + c.expected + ",1";
    EXPECT_EQ(mpx_first_task_field(mpx_written(file)), expected);
  }
}

TEST(MpxWriterTest, RecordsOfCalendarsResourcesAndNotes) {
  project_file file = mpx_writer_model();
  auto standard = make_counted<calendar>();
  set_mpx_calendar_defaults(*standard, 1);
  standard->name = "Standard";
  auto holiday = make_counted<calendar_exception>();
  holiday->from_date = holiday->to_date = mpx_days_from_civil(2024, 12, 25) * 86400;
  standard->exceptions.push_back(holiday);
  file.calendars.emplace(standard->name, standard);
  auto worker = make_counted<resource>();
  start_resource(*worker, 0);
  worker->uid = worker->id = 1;
  worker->name = "Crew";
  worker->standard_rate = 250000;
  worker->standard_rate_format = 4;
  file.resources.emplace(1, worker);
  file.resource_fields.set(1);
  file.resource_fields.set(42);
  file.resource_fields.set(43);
  task& value = mpp_add_task(file, 1, 1);
  value.notes = "first line\nsecond \"line\"";
  file.task_fields.set(1);

  // After the name come seven day flags from Sunday to Saturday, 1 for a working day.
  EXPECT_EQ(mpx_written_record(file, "20"), "20,Standard,0,1,1,1,1,1,0");
  // The project calendar by name, as record 30 has it; by unique ID only
  // when no calendar has that ID.
  file.project.calendar_uid = 1;
  EXPECT_EQ(mpx_written_record(file, "30").substr(0, 15), "30,,,,Standard,");
  file.project.calendar_uid = 4;
  EXPECT_EQ(mpx_written_record(file, "30").substr(0, 8), "30,,,,4,");
  // The first day record is Sunday's: day 1 with no times, because it is not worked. Monday's,
  // with its two spans, is a later record of the same type, so it is looked up among all lines
  // below.
  EXPECT_EQ(mpx_written_record(file, "25"), "25,1");
  const std::vector<std::string> lines = mpx_written_lines(file);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "25,2,8:00 AM,12:00 PM,1:00 PM,5:00 PM"), lines.end());
  // The exception starts and ends on the same day, so the end date stays empty; the closing 0
  // marks the day as not worked.
  EXPECT_EQ(mpx_written_record(file, "26"), "26,12/25/2024,,0");
  EXPECT_EQ(mpx_written_record(file, "40"), "40,Name,ID,Standard Rate,Overtime Rate,Unique ID");
  // Numbers 40 and 49 were not set by the test; the writer adds them for ID and Unique ID.
  EXPECT_EQ(mpx_written_record(file, "41"), "41,1,40,42,43,49");
  // A rate of unit 0 is an empty field.
  EXPECT_EQ(mpx_written_record(file, "50"), "50,Crew,1,$25.00/w,,1");
  // In notes the line feed becomes the byte 0x7F, which keeps the record on one line, so this
  // helper can return it whole. In the literal the hex escape ends at the "s", which is no hex
  // digit.
  EXPECT_EQ(mpx_written_record(file, "71"), "71,\"first line\x7fsecond \"\"line\"\"\"");
}

TEST(MpxWriterTest, NumbersAreDeclaredOnlyWhenEveryCarriedFieldHasOne) {
  project_file file = mpx_writer_model();
  file.task_fields.set(1);
  file.task_fields.set(70);
  file.task_fields.set(75);
  file.task_field_names = {"Text3", "Flag1"};
  // 75 is set but appears in neither record. Set fields come in the order of their numbers, and
  // the named extra fields follow in the order of their list.
  EXPECT_EQ(mpx_written_record(file, "60"), "60,Name,Predecessors,ID,Unique ID,Text3,Flag1");
  EXPECT_EQ(mpx_written_record(file, "61"), "61,1,70,90,98,6,110");
  file.task_field_names.push_back("Not A Field");
  // One name without a number drops the whole record: a shorter list of numbers would no longer
  // line up with the names of record 60.
  EXPECT_EQ(mpx_written_record(file, "61"), "<none>");
}

TEST(MpxWriterTest, AnUnknownCodePageIsWrittenAs1252WithAWarning) {
  tvx::testing::LogCapture log;
  project_file file = mpx_writer_model();
  file.file.code_page = "9999";
  EXPECT_EQ(mpx_written_lines(file).front(), "MPX,Tarvena,4.0,1252");
  EXPECT_FALSE(log.texts(tvx::LogLevel::warning).empty());
}

TEST(MpxWriterTest, AssignmentsWithoutTheirResourceAreLeftOutWholly) {
  project_file file = mpx_writer_model();
  task& value = mpp_add_task(file, 1, 1);
  auto orphan = make_counted<assignment>();
  set_assignment_defaults(*orphan);
  // No resource with this ID is in the file. The message ID is set too, so that the test also
  // shows record 76 does not outlive its assignment.
  orphan->resource_uid = 99;
  orphan->message_uid = 5;
  value.assignments.emplace(99, orphan);
  EXPECT_EQ(mpx_written_record(file, "75"), "<none>");
  EXPECT_EQ(mpx_written_record(file, "76"), "<none>");
}

TEST(MpxWriterTest, LinksToMissingTasksAreLeftOutWithAWarning) {
  tvx::testing::LogCapture log;
  project_file file = mpx_writer_model();
  file.task_fields.set(70);
  task& value = mpp_add_task(file, 1, 1);
  value.predecessors.push_back(predecessor_link{42, 1, {}, 2, false, {}});
  // The column is still declared, so the record keeps an empty field for it before ID and Unique
  // ID.
  EXPECT_EQ(mpx_written_record(file, "70"), "70,,1,1");
  // Exactly one, because the model is written once while the capture runs; another call of a
  // writing helper would add its own warning.
  EXPECT_EQ(log.texts(tvx::LogLevel::warning).size(), 1u);
}

} // namespace
} // namespace mpp

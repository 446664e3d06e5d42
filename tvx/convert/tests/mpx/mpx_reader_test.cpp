/*
 * Feeds short MPX texts, written out record by record in the tests, to read_mpx and checks the
 * project_file that comes back. One helper returns the model and a second turns a format_error
 * into its message, so a test can compare either the values or the exact error text. The texts
 * start with an MPX header line, and the records after it build on each other, so their order
 * within a text matters. One test also passes a model through write_mpx and reads the result
 * again.
 */
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpx/mpx_writer.hpp"

#include "tvx/convert/mpp/format_error.hpp"
#include "tvx/convert/mpp/project_file.hpp"

#include "tvx/core/utilities/string_conversion.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>

namespace mpp {
namespace {

constexpr const char* mpx_test_head = "MPX,Test Writer,4.1,ANSI\r\n";

// A format_error passes straight through to the caller. The model is new for each call, so nothing
// is carried from one text to the next.
project_file read_mpx_text(const std::string& text) {
  std::istringstream in(text);
  project_file file;
  read_mpx(in, file);
  return file;
}

// Only format_error becomes a text; an exception of another type leaves the helper and fails the
// test. The result "no error" stands for a text that was read to its end.
std::string mpx_error_of(const std::string& text) {
  try {
    read_mpx_text(text);
  } catch (const format_error& error) {
    return error.what();
  }
  return "no error";
}

// The decimal comma in record 10 is quoted because the comma also delimits the fields. Record 11
// still writes its hours as 7.5, so a decimal point is read as well when a comma is declared.
TEST(MpxReaderTest, SettingsRecordsAndTheCurrencyFacet) {
  const project_file file = read_mpx_text(std::string(mpx_test_head) +
                                          "10,\xA3,2,1,.,\",\"\r\n"
                                          "11,1,0,3,7.5,37.5,10 \xA3/d,5\xA3/h,0,1\r\n"
                                          "12,2,1,540,-,.,vm,nm,3,4\r\n");
  EXPECT_EQ(file.file.creator, "Test Writer");
  EXPECT_EQ(file.file.major_version, 4);
  EXPECT_EQ(file.file.minor_version, 1);
  EXPECT_EQ(file.file.code_page, "1252");
  // Text in the model is UTF-8, so the one byte A3 of the input becomes the two bytes C2 A3.
  EXPECT_EQ(file.currency.symbol, "\xC2\xA3");
  EXPECT_EQ(file.currency.symbol_position, 2);
  EXPECT_EQ(file.currency.digits, 1);
  EXPECT_EQ(file.currency.thousands_separator, ".");
  EXPECT_EQ(file.currency.decimal_separator, ",");
  EXPECT_EQ(file.defaults.duration_format, 1);
  EXPECT_EQ(file.defaults.work_format, 3);
  // 7.5 hours times 3600 give 27000 seconds, and 37.5 hours a week give 135000.
  EXPECT_EQ(file.defaults.seconds_per_day.seconds, 27000);
  EXPECT_EQ(file.defaults.seconds_per_week.seconds, 135000);
  // Money is held in ten-thousandths of the currency unit: 10 becomes 100000. The letter after the
  // slash goes to the format field, where /d is 3.
  EXPECT_EQ(file.defaults.default_standard_rate, 100000);
  EXPECT_EQ(file.defaults.default_standard_rate_format, 3);
  EXPECT_FALSE(file.defaults.task_updates_resource);
  EXPECT_TRUE(file.defaults.splits_in_progress_tasks);
  EXPECT_EQ(file.date_time.date_order, 2);
  EXPECT_EQ(file.date_time.time_format, 1);
  // The default start time is written in minutes after midnight: 540 is 09:00, held as 32400
  // seconds.
  EXPECT_EQ(file.date_time.default_start_time.seconds, 540 * 60);
  EXPECT_EQ(file.date_time.date_separator, "-");
  EXPECT_EQ(file.date_time.am_text, "vm");
  EXPECT_EQ(file.date_time.date_format, 3);
  EXPECT_TRUE(file.calendars.empty());
  EXPECT_TRUE(file.tasks.empty());
  std::ostringstream money;
  money.imbue(file.locale);
  money << std::showbase;
  // money_put takes the amount in the smallest unit, so with one digit declared -125 prints as
  // -12,5. The symbol appears only because showbase is set, and position 2 puts it after the
  // amount with a space.
  std::use_facet<std::money_put<char>>(file.locale).put(money, false, money, ' ', -125.0L);
  EXPECT_EQ(money.str(), "-12,5 \xC2\xA3");
}

// The 2 has no unit and no record 11 gives one, so it counts as two days of eight hours, 57600
// seconds. The lines here end in a bare line feed, which is accepted like CR LF.
TEST(MpxReaderTest, AbsentSettingsRecordsGiveTheirDefaults) {
  const project_file file = read_mpx_text("MPX,x,4.0,ANSI\n60,Duration\n70,2\n");
  ASSERT_EQ(file.tasks.size(), 1u);
  EXPECT_EQ(file.tasks.begin()->second->duration.seconds, 2 * 8 * 3600);
  EXPECT_EQ(file.currency.symbol, "$");
  EXPECT_EQ(file.date_time.date_separator, "/");
}

TEST(MpxReaderTest, FieldSyntax) {
  // Semicolons delimit; quotes double; bytes after a closing quote drop.
  const project_file file = read_mpx_text("MPX;x;4.0;ANSI\n\n60;Name;Text1;Notes\n"
                                          "70;\"a\"\"b\"c;  x,y  ;\"line\nbreak; kept\"\r\n"
                                          "70;  ;\"\"\n");
  // The blank line after the header gives no record. The quoted line break stays inside its field,
  // so the first task spans two lines of text and there are two tasks, not three.
  ASSERT_EQ(file.tasks.size(), 2u);
  // With neither an ID nor a Unique ID column, the tasks get the keys 1 and 2 in the order of
  // their records.
  const task& first = *file.tasks.at(1);
  EXPECT_EQ(first.name, "a\"b");
  // Name and Notes have members of their own. A column without one, here Text1, keeps its name in
  // task_field_names and its value at the same index of other_fields.
  ASSERT_EQ(file.task_field_names.size(), 1u);
  EXPECT_EQ(file.task_field_names[0], "Text1");
  // Blanks around an unquoted field are trimmed, and the comma is plain text since the header
  // chose the semicolon.
  EXPECT_EQ(first.other_fields[0], "x,y");
  EXPECT_EQ(first.notes, "line\nbreak; kept");
  EXPECT_EQ(file.tasks.at(2)->name, "");
}

// Record 30 names the project calendar; a file may give its unique ID, and
// a name no calendar has leaves the choice to the import.
TEST(MpxReaderTest, TheProjectCalendarByName) {
  // Record 20 carries no unique ID, so the calendars are numbered 1, 2, 3 in the order they
  // appear.
  const std::string calendars = std::string(mpx_test_head) + "20,Standard\n20,Night Shift\n20,7\n";
  struct Case {
    const char* field;
    std::int32_t uid;
  };
  // A name is matched before a number is tried: "7" is the name of the third calendar and gives 3,
  // while "2" names none and is taken as the unique ID 2. A calendar_uid of 0 means that none was
  // found.
  const Case cases[] = {{"Standard", 1}, {"Night Shift", 2}, {"7", 3}, {"2", 2}, {"Nowhere", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(read_mpx_text(calendars + "30,Title,,," + c.field + "\n").project.calendar_uid, c.uid);
  }
  // Calendars after the header are found as well.
  EXPECT_EQ(read_mpx_text(std::string(mpx_test_head) + "30,T,,,Late\n20,Standard\n20,Late\n").project.calendar_uid, 2);
}

// Detail records attach to the record before them: 25 and 26 to the calendar of 20, 51 and 55 to
// the resource of 50, 71 and 75 to the task of 70, and 76 to the assignment of 75. Records 40 and
// 60 name the columns that the 50 and 70 records after them fill.
TEST(MpxReaderTest, TasksResourcesAndAssignments) {
  const project_file file = read_mpx_text(
      std::string(mpx_test_head) +
      "12,1,1,480,/,:,,,9\n"
      "20,Night,0,1,1,1,1,1,0\n"
      "25,2,08:00,12:00,13:00,14:00,15:00,16:00,17:00,18:00\n"
      "26,Tue 07/01/03,,0\n"
      "40,ID,Unique ID,Name,Accrue At,Base Calendar,Text1\n"
      "50,3,7,Crane,Prorated,Night,t1\n"
      "55,Own,2,2,2,2,2,2,2\n"
      "51,two\x7flines\n"
      "60,ID,Name,Duration,Fixed,Priority,Constraint Type,Predecessors,Unique ID,Free Slack\n"
      "70,1,First,2d,No,Highest,Must Start On,,10,1d\n"
      "71,note\n"
      "75,3,50%,16h\n"
      "76,5,1,0\n"
      "70,2,Second,3.5,Yes,Low,As Soon As Possible,\"1FS+2d,1SS-1h\",20\n"
      "70,3,Third,,,,,\"2FF\",30\n"
      "80,Name,Value\n"
      "81,Link,Target\n");
  ASSERT_EQ(file.calendars.size(), 1u);
  const calendar& night = *file.calendars.at("Night");
  EXPECT_EQ(night.uid, 1);
  EXPECT_TRUE(night.is_base_calendar);
  // The flags of record 20 run from Sunday to Saturday, so index 0 is Sunday and its flag is 0.
  EXPECT_EQ(night.week_days[0].day_working, 0);
  // Day 2 of record 25 is Monday, index 1. Its eight times form four ranges, of which three are
  // kept: the last one ends at 16:00, and 17:00 to 18:00 is dropped.
  EXPECT_EQ(night.week_days[1].working_time_count, 3);
  EXPECT_EQ(night.week_days[1].working_times[2].to_time.seconds, 16 * 3600);
  ASSERT_EQ(night.exceptions.size(), 1u);
  // The end date of record 26 is empty, which makes the exception a single day.
  EXPECT_EQ(night.exceptions[0]->from_date, night.exceptions[0]->to_date);
  EXPECT_EQ(night.exceptions[0]->day.day_working, 0);

  ASSERT_EQ(file.resources.size(), 1u);
  // Resources are keyed by their unique ID, 7, and not by the ID 3 that stands before it.
  const resource& crane = *file.resources.at(7);
  EXPECT_EQ(crane.id, 3);
  EXPECT_EQ(crane.accrue_at, 2);
  // The byte 7F inside a note stands for a line break.
  EXPECT_EQ(crane.notes, "two\nlines");
  EXPECT_EQ(crane.other_fields, std::vector<std::string>{"t1"});
  ASSERT_TRUE(crane.calendar);
  // A calendar from record 55 belongs to its resource and is not listed in file.calendars, which
  // is why that map holds one entry. Its base calendar is given by the name Night and stored as
  // the unique ID 1.
  EXPECT_EQ(crane.calendar->name, "Own");
  EXPECT_FALSE(crane.calendar->is_base_calendar);
  EXPECT_EQ(crane.calendar->base_calendar_uid, 1);

  ASSERT_EQ(file.tasks.size(), 3u);
  const task& first = *file.tasks.at(10);
  EXPECT_EQ(first.duration.seconds, 16 * 3600);
  // The Fixed column sets the task type: No gives 0 here, and Yes gives 1 for the second task.
  EXPECT_EQ(first.type, 0);
  EXPECT_EQ(first.priority, 900);
  EXPECT_EQ(first.constraint_type, 4);
  EXPECT_EQ(first.free_slack.seconds, 8 * 3600);
  EXPECT_EQ(first.notes, "note");
  ASSERT_EQ(first.assignments.size(), 1u);
  // Record 75 names the resource by its ID 3, but the assignment is stored under the unique ID 7.
  const assignment& work = *first.assignments.at(7);
  EXPECT_EQ(work.task_uid, 10);
  EXPECT_DOUBLE_EQ(work.units, 0.5);
  EXPECT_EQ(work.work.seconds, 16 * 3600);
  EXPECT_EQ(work.message_uid, 5);
  EXPECT_TRUE(work.confirmed);
  // Links by task ID resolved to unique IDs, mirrored as successors.
  const task& second = *file.tasks.at(20);
  EXPECT_EQ(second.type, 1);
  ASSERT_EQ(second.predecessors.size(), 2u);
  EXPECT_EQ(second.predecessors[0].task_uid, 10);
  EXPECT_EQ(second.predecessors[0].type, 1);
  // The lag is written after the link type: +2d is two working days of eight hours, and -1h on the
  // second link is -3600 seconds.
  EXPECT_EQ(signed_seconds(second.predecessors[0].link_lag), 2 * 8 * 3600);
  EXPECT_EQ(second.predecessors[1].type, 3);
  EXPECT_EQ(signed_seconds(second.predecessors[1].link_lag), -3600);
  // Two links between the same pair of tasks stay two links, so the first task has two successor
  // entries, both for task 20.
  ASSERT_EQ(first.successors.size(), 2u);
  EXPECT_EQ(first.successors[0].task_uid, 20);
  // The link types are codes: FF is 0, FS is 1 and SS is 3.
  EXPECT_EQ(file.tasks.at(30)->predecessors.at(0).type, 0);
  EXPECT_EQ(file.tasks.at(30)->predecessors.at(0).task_uid, 20);
  ASSERT_EQ(file.project_names.size(), 1u);
  EXPECT_EQ(file.project_names.front()->name, "Name");
  EXPECT_EQ(file.project_names.front()->value, "Value");
  EXPECT_EQ(file.client_links.front()->value, "Target");
}

TEST(MpxReaderTest, TheUniqueIdListWinsAndUnknownNumbersKeepTheirColumn) {
  // Record 61 numbers the same five columns that record 60 names, and its number 25 stands under %
  // Work Complete. The 50% must still arrive in percent_work_complete, and the Name column after
  // it must not shift.
  const project_file file = read_mpx_text(std::string(mpx_test_head) +
                                          "60,Unique ID,Predecessors,Unique ID Predecessors,% Work Complete,Name\n"
                                          "61,98,70,74,25,1\n"
                                          "70,5,9,,50%,A\n"
                                          "70,6,9,5,,B\n");
  ASSERT_EQ(file.tasks.size(), 2u);
  EXPECT_DOUBLE_EQ(file.tasks.at(5)->percent_work_complete, 0.5);
  EXPECT_EQ(file.tasks.at(5)->name, "A");
  // Task 5 has only an ID list, and its 9 leads to no link. Task 6 has 9 in the ID list and 5 in
  // the unique ID list, and gets the one link to task 5.
  EXPECT_TRUE(file.tasks.at(5)->predecessors.empty());
  ASSERT_EQ(file.tasks.at(6)->predecessors.size(), 1u);
  EXPECT_EQ(file.tasks.at(6)->predecessors[0].task_uid, 5);
  EXPECT_TRUE(file.task_fields.test(26));
}

TEST(MpxReaderTest, DeclaredDecimalComma) {
  const project_file file = read_mpx_text("MPX;x;4.0;ANSI\n10;$;1;2;.;,\n11;2;0;1;7,50;37,50;$10,00/h;$15,00/h;1;0\n"
                                          "60;Name;Duration;% Complete\n70;A;10,5d;55,5%\n");
  EXPECT_EQ(file.defaults.seconds_per_day.seconds, 27000);
  EXPECT_EQ(file.defaults.default_standard_rate, 100000);
  const task& a = *file.tasks.at(1);
  // A day has 7.5 hours here, 27000 seconds, so 10,5d is ten days plus half a day of 13500
  // seconds.
  EXPECT_EQ(a.duration.seconds, 10 * 27000 + 13500);
  EXPECT_DOUBLE_EQ(a.percent_complete, 0.555);
}

// A separator that is a digit or longer than one character would run into
// the numbers it separates, and a file written with it would not read
// back: it keeps its default.
TEST(MpxReaderTest, SeparatorsThatRunIntoNumbersKeepTheirDefaults) {
  const project_file file =
      read_mpx_text(std::string(mpx_test_head) + "10,$,1,2,5,::\n12,1,1,480,9,11,AM,PM,0,0\n"
                                                 "20,Standard,1,1,1,1,1,1,1\n25,2,08:00,12:00,13:00,17:00\n");
  // The digits 5 and 9 and the two-character texts :: and 11 are refused one by one. The working
  // times in record 25 use a colon, so they are read only because the time separator stays at its
  // default.
  EXPECT_EQ(file.currency.thousands_separator, ",");
  EXPECT_EQ(file.currency.decimal_separator, ".");
  EXPECT_EQ(file.date_time.date_separator, "/");
  EXPECT_EQ(file.date_time.time_separator, ":");
  std::ostringstream written;
  // The writer takes its separators from the model, so reading its output back shows that the
  // values kept there can be parsed. The written text is printed if that fails.
  write_mpx(written, file);
  EXPECT_EQ(mpx_error_of(written.str()), "no error") << written.str();
}

TEST(MpxReaderTest, ErrorsNameLineAndColumn) {
  const std::string head = "MPX,x,4.0,ANSI\n";
  struct Case {
    // A std::string can hold a zero byte. The case that has one passes its length of 9, since a
    // plain literal would end at the zero.
    std::string text;
    std::string message;
  };
  // The column counts the bytes read so far in the line, including the delimiter or line end that
  // closed the field: for "70,2x" the line end is the sixth byte, so the column is 6. A byte order
  // mark is not skipped, and a zero byte is reported as the end of the file.
  const Case cases[] = {
      {"MPY,x", "Format error in line 1, column 3. Expected 'MPX', found 'MPY'"},
      {"\xEF\xBB\xBFMPX,x", "Format error in line 1, column 3. Expected 'MPX', found '\xEF\xBB\xBF'"},
      {"MPX", "Format error in line 1, column 3. Expected ',', found '<end of file>'"},
      {head + "99,a\n", "Format error in line 2, column 3. Expected '<record type>', found '99'"},
      {head + "x1\n", "Format error in line 2, column 3. Expected '<integer>', found 'x1'"},
      {head + "30,\"abc", "Format error in line 2, column 7. Expected '\"', found '<end of file>'"},
      {head + std::string("30,\"a\0b\"\n", 9), "Format error in line 2, column 6. Expected '\"', found '<end of file>'"},
      {head + "71,notes\n", "Format error in line 2, column 3: task notes (record 71) with no task before them"},
      {head + "20,C\n25\n", "Format error in line 3, column 3. Expected '<integer>', found '<end of line>'"},
      {head + "20,C\n25,8\n",
       "Format error in line 3, column 5: calendar hours of the week day 8, where 1 to 7 are Sunday to Saturday"},
      {head + "60,Name,,ID\n", "Format error in line 2, column 9. Expected '<field>', found ''"},
      {head + "61,1,x\n", "Format error in line 2, column 7. Expected '<integer>', found 'x'"},
      {head + "60,Duration\n70,2x\n", "Format error in line 3, column 6. Expected '<duration>', found '2x'"},
      {head + "60,Start\n70,1-2-2003\n", "Format error in line 3, column 12. Expected '<date>', found '1-2-2003'"},
      {head + "60,Predecessors\n70,\"2 FS\"\n",
       "Format error in line 3, column 10. Expected '<dependency list>', found '2 FS'"},
      {head + "60,Name\n70,a\n75,3\n",
       "Format error in line 4, column 5: a resource assignment of the resource ID 3, which no resource before it has"},
      // What a message quotes of the file is valid UTF-8: other bytes are
      // written "\xNN".
      {"\x89PNG\r\n", "Format error in line 1, column 3. Expected 'MPX', found '\\x89PN'"},
      {head + "60,Start\n70,\xE9\x01\n", "Format error in line 3, column 6. Expected '<date>', found '\xC3\xA9\\x01'"},
      {head + "11,2,0,1,x\n", "Format error in line 2, column 11. Expected '<number>', found 'x'"},
      {head + "40,Standard Rate\n50,$3/q\n", "Format error in line 3, column 8. Expected '<rate>', found '$3'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(mpx_error_of(c.text), c.message);
  }
}

// What a file holds that the model cannot take is left out, named in the
// log and counted for the import's summary; the rest of the file is read.
TEST(MpxReaderTest, LeftOutItemsAreNamedAndCounted) {
  // The capture has to exist before the text is read, because the warnings are given during the
  // read.
  tvx::testing::LogCapture log;
  const project_file file = read_mpx_text(
      "MPX,x,4.0,ANSI\n60,ID,Unique ID,Name,Duration,Predecessors\n"
      "70,1,10,First,2d,\n"
      "70,2,10,Second,2d,1\n"      // the unique ID of First
      "70,3,30,Third,-2d,\"1,5\"\n" // a negative duration, a link to no task
      "70,4,40,Fourth,1e20d,1\n");  // beyond any schedule
  ASSERT_EQ(file.tasks.size(), 3u);
  // When two tasks share a unique ID the first one stays, and the later record is counted in
  // tasks_left_out.
  EXPECT_EQ(file.tasks.at(10)->name, "First");
  EXPECT_EQ(file.tasks.at(30)->duration.seconds, 0);
  EXPECT_EQ(file.tasks.at(40)->duration.seconds, 0);
  // Of the list "1,5" the known ID is kept and turned into the unique ID 10; only the 5 is
  // dropped. A bad entry does not cost the task its other links.
  ASSERT_EQ(file.tasks.at(30)->predecessors.size(), 1u);
  EXPECT_EQ(file.tasks.at(30)->predecessors[0].task_uid, 10);
  EXPECT_EQ(file.report.tasks_left_out, 1u);
  EXPECT_EQ(file.report.links_left_out, 1u);
  // The two values are the durations -2d and 1e20d. Their tasks are kept with a duration of 0.
  EXPECT_EQ(file.report.values_left_out, 2u);
  const auto said = [&log](const std::string& text) { return log.contains(tvx::LogLevel::warning, text); };
  EXPECT_TRUE(said("MPX import: line 4: task 'Second' (ID 2) has the unique ID 10 of task 'First' (ID 1) before it; "
                   "it is left out"));
  EXPECT_TRUE(said("MPX import: line 5: the Duration '-2d' is negative; the field is left empty"));
  EXPECT_TRUE(said("MPX import: line 6: the Duration '1e20d' lies beyond ten thousand years; the field is left empty"));
  EXPECT_TRUE(said("MPX import: task 'Third' (ID 3) links to the ID 5, which no task of the file has; the link is "
                   "left out"));
}

TEST(MpxReaderTest, HostileInputEndsWithAFormatError) {
  std::string binary = "MPX,";
  // The multiplier is odd, so the low byte takes all 256 values once in each 256 steps, starting
  // 0, 239, 222. The 4096 steps cover them 16 times, in the same order on every run.
  for (int i = 0; i < 4096; ++i) {
    binary.push_back(static_cast<char>((i * 7919) & 0xFF));
  }
  EXPECT_NE(mpx_error_of(binary), "no error");
  EXPECT_TRUE(tvx::is_valid_utf8(mpx_error_of(binary)));
  // The field is one byte longer than 64 MiB, and reading it ends with an error that names the
  // length.
  const std::string huge = "MPX,x,4.0,ANSI\n30,\"" + std::string((std::size_t{64} << 20) + 1, 'a') + "\"\n";
  EXPECT_NE(mpx_error_of(huge).find("<field too long>"), std::string::npos);
  // Many empty or comment records are read in bounded time.
  EXPECT_EQ(mpx_error_of("MPX,x,4.0,ANSI\n" + std::string(1 << 20, '\n')), "no error");
  // An unknown code page is read as 1252.
  tvx::testing::LogCapture log;
  const project_file file = read_mpx_text("MPX,x,4.0,de_DE.UTF-8\n30,\xE9t\xE9\n");
  // The unknown name is kept as written, although the bytes are read as 1252, where E9 is é.
  EXPECT_EQ(file.file.code_page, "de_DE.UTF-8");
  EXPECT_EQ(file.project.title, "\xC3\xA9t\xC3\xA9");
}

} // namespace
} // namespace mpp

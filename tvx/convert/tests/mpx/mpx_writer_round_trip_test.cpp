// Models written as MPX and read back, and sample files read, written, read
// and written again.

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpx/mpx_values.hpp"
#include "tvx/convert/mpx/mpx_writer.hpp"

#include "../mpp/mpp_written_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mpp {
namespace {

// Parameters and results keep the two steps apart: this one turns a model into text with
// write_mpx, the next turns text into a model with read_mpx, so nesting them gives a whole round
// trip.
std::string mpx_round_text(const project_file& file) { return testing::written_text(file, write_mpx); }
project_file mpx_round_read(const std::string& text) { return testing::read_text(text, read_mpx); }

// A day count times 86400 seconds, so the result is midnight of that day. The model uses such
// whole days because a time of day would not come back, and 0 stands for no date.
date mpx_round_day(int year, int month, int day) { return mpx_days_from_civil(year, month, day) * 86400; }

// Every member the MPX writer writes, with values the formats hold exactly.
// Left out because MPX cannot carry them: baselines, custom fields, outline
// codes, exception recurrences, elapsed flags, times of day of dates, more
// than three working times a day, task types other than 0 and 1.
project_file mpx_round_model() {
  project_file file;
  file.file = file_information{"Tarvena", "", 0, 4, "1252"};
  // Fills all three settings blocks at once, so it has to run before the lines below that change
  // single members; after them it could put the defaults back.
  set_header_defaults(file.defaults, file.currency, file.date_time);
  // The symbol is the euro sign in UTF-8, which code page 1252 holds as one byte. With a comma as
  // the decimal separator, written amounts contain the character that also separates fields, so
  // they come back only if they are quoted.
  file.currency = currency_information{"\xE2\x82\xAC", 3, 2, ".", ","};
  file.defaults.duration_format = 2;
  file.defaults.work_format = 1;
  // A day of 7.5 hours (27000 seconds) and a week of five such days (135000). The durations
  // further down are multiples or halves of 27000, so as counts of days they are short decimals
  // and lose nothing as text.
  file.defaults.seconds_per_day = duration{false, 27000, false};
  file.defaults.seconds_per_week = duration{false, 135000, false};
  // Money is held in ten-thousandths of a currency unit: 500000 is 50.00 and 80000 is 8.00.
  // Amounts in this model have at most two decimals, since the writer cuts further ones off.
  file.defaults.default_standard_rate = 500000;
  file.defaults.default_standard_rate_format = 2;
  file.defaults.default_overtime_rate = 80000;
  file.defaults.default_overtime_rate_format = 3;
  file.defaults.default_task_type = 1;
  file.defaults.task_updates_resource = false;
  file.date_time.date_order = 1;
  file.date_time.time_format = 1;
  file.date_time.date_separator = ".";
  file.date_time.default_start_time = duration{false, 7 * 3600, false};

  auto standard = make_counted<calendar>();
  // Gives the calendar its default week and the unique ID 1 that the project's calendar_uid refers
  // to. Index 0 is Sunday and index 6 Saturday.
  set_mpx_calendar_defaults(*standard, 1);
  standard->name = "Standard";
  // Saturday is a day off by default; making it working from 9:00 to 13:00 shows that the week
  // comes from the file and not from the reader's defaults. The count says how many working_times
  // entries are in use.
  standard->week_days[6].day_working = day_is_working;
  standard->week_days[6].working_time_count = 1;
  standard->week_days[6].working_times[0] = {duration{false, 9 * 3600, false}, duration{false, 13 * 3600, false}};
  // Three days, 24 to 26 December, so that the end date of the record is filled; for a single day
  // the writer leaves it empty.
  auto closed = make_counted<calendar_exception>();
  closed->type = 1;
  closed->period = 1;
  closed->from_date = mpx_round_day(2024, 12, 24);
  closed->to_date = mpx_round_day(2024, 12, 26);
  standard->exceptions.push_back(closed);
  file.calendars.emplace(standard->name, standard);

  project_information& p = file.project;
  // The title has a comma and quotes, the manager has blanks at both ends and the comments have a
  // line feed: each is lost or splits the record unless the writer escapes it and the reader
  // undoes that.
  p.title = "Bridge, phase \"2\"";
  p.company = "ACME";
  p.manager = " Kim ";
  // The file holds the name of the calendar with this ID, so 1 comes back only if the reader finds
  // the calendar again from "Standard".
  p.calendar_uid = 1;
  p.start_date = mpx_round_day(2024, 1, 8);
  p.finish_date = mpx_round_day(2024, 6, 28);
  p.current_date = mpx_round_day(2024, 2, 1);
  p.comments = "two\nlines";
  p.cost = 12345600;
  p.work = duration{false, 3600 * 40, false};
  p.percent_complete = 12.5;
  p.subject = "Subject";
  p.author = "Author";
  p.keywords = "keywords";

  // These numbers declare the resource columns. A member set below without its number here would
  // not be written and so would fail the comparison.
  for (const int number : {1, 2, 3, 10, 40, 41, 42, 43, 44, 45, 46, 48, 49}) {
    file.resource_fields.set(static_cast<std::size_t>(number));
  }
  // Extra columns go by name, and their values stand at the same positions in other_fields:
  // "Text1" here belongs to "carried" below. Both lists must have the same length and order.
  file.resource_field_names = {"Text1"};
  auto crew = make_counted<resource>();
  start_resource(*crew, 1);
  crew->id = 1;
  crew->uid = 5;
  crew->name = "Crew \xC3\xA9";
  crew->initials = "C";
  crew->group = "Field";
  crew->notes = "resource notes";
  crew->max_units = 2;
  crew->standard_rate = 1000000;
  crew->standard_rate_format = 3;
  crew->overtime_rate = 150000;
  crew->overtime_rate_format = 2;
  crew->cost_per_use = 25000;
  crew->accrue_at = 1;
  crew->overallocated = true;
  crew->base_calendar = "Standard";
  crew->other_fields = {"carried"};
  file.resources.emplace(crew->uid, crew);

  for (const int number : {1, 2, 3, 14, 20, 30, 32, 40, 43, 44, 50, 51, 52, 53, 54, 55, 58, 59, 68, 70, 80, 81,
                           82, 90, 91, 93, 94, 95, 98, 99}) {
    file.task_fields.set(static_cast<std::size_t>(number));
  }
  file.task_field_names = {"Text1", "Flag1"};
  // IDs are 1, 2 and 3 for the unique IDs 10, 20 and 30. They differ on purpose of the links: the
  // file names a predecessor by ID while the model holds its unique ID, so a mix-up of the two
  // shows.
  for (const std::int32_t uid : {10, 20, 30}) {
    auto t = make_counted<task>();
    start_task(*t);
    t->uid = uid;
    t->id = uid / 10;
    t->name = "Task " + std::to_string(uid);
    t->wbs = "1." + std::to_string(uid);
    t->outline_level = 1;
    t->outline_number = std::to_string(uid / 10);
    t->work = duration{false, 3600 * 12, false};
    t->cost = 10000 * uid;
    t->actual_cost = 500;
    t->duration = duration{false, 27000 * 3, false};
    t->remaining_duration = duration{false, 27000, false};
    t->percent_complete = 66;
    // The three tasks start on 9, 10 and 11 January and finish on 13, 14 and 15 January, because
    // uid / 10 adds 1, 2 or 3 days.
    t->start = t->early_start = t->late_start = mpx_round_day(2024, 1, 8 + uid / 10);
    t->finish = t->early_finish = t->late_finish = mpx_round_day(2024, 1, 12 + uid / 10);
    t->type = uid == 20 ? 0 : 1;
    t->milestone = uid == 30;
    t->critical = uid == 10;
    // Task 20 has a constraint that needs a date; the others have type 0, as soon as possible,
    // with 0 for no date.
    t->constraint_type = uid == 20 ? 6 : 0;
    t->constraint_date = uid == 20 ? mpx_round_day(2024, 1, 9) : 0;
    t->free_slack = duration{false, 27000, false};
    t->total_slack = duration{false, 2 * 27000, false};
    // 500 is written as the word "Medium" and 900 as a number, so both ways of writing a priority
    // are read back.
    t->priority = uid == 30 ? 900 : 500;
    t->notes = uid == 10 ? "line one\nline \"two\"" : "";
    t->other_fields = {"text " + std::to_string(uid), uid == 10 ? "Yes" : "No"};
    file.tasks.emplace(uid, t);
  }
  // Lags are two days of 27000 seconds, minus half a day (the last flag of the duration is its
  // sign) and none. Task 30 has its links in the order 20, 10, and the test compares them by
  // position, so that order must survive.
  file.tasks.at(20)->predecessors.push_back(predecessor_link{10, 1, duration{false, 27000 * 2, false}, 2, false, {}});
  file.tasks.at(30)->predecessors.push_back(predecessor_link{20, 3, duration{false, 27000 / 2, true}, 2, false, {}});
  file.tasks.at(30)->predecessors.push_back(predecessor_link{10, 0, {}, 2, false, {}});
  file.tasks.at(30)->recurring = 1;
  auto work = make_counted<assignment>();
  set_assignment_defaults(*work);
  work->uid = 1;
  work->task_uid = 10;
  work->resource_uid = 5;
  work->units = 0.5;
  work->work = duration{false, 3600 * 6, false};
  // Assignments are keyed by the unique ID of their resource, here 5, not by their own, which is
  // 1.
  file.tasks.at(10)->assignments.emplace(5, work);
  // The first text is the value and the second the name, as the last two checks of the next test
  // show.
  file.project_names.push_back(make_counted<named_text>(named_text{"Bridge", "C:\\p.mpp"}));
  return file;
}

TEST(MpxWriterRoundTripTest, AModelComesBackMemberByMember) {
  const project_file model = mpx_round_model();
  // Only one pass is made here, so a value that the writer drops shows up as a difference from the
  // model instead of being dropped on both sides.
  const project_file back = mpx_round_read(mpx_round_text(model));

  EXPECT_EQ(back.file.creator, model.file.creator);
  EXPECT_EQ(back.file.major_version, 4);
  EXPECT_EQ(back.file.code_page, "1252");
  EXPECT_EQ(back.currency.symbol, model.currency.symbol);
  EXPECT_EQ(back.currency.symbol_position, 3);
  EXPECT_EQ(back.currency.thousands_separator, ".");
  EXPECT_EQ(back.currency.decimal_separator, ",");
  EXPECT_EQ(back.defaults.work_format, 1);
  EXPECT_EQ(back.defaults.seconds_per_day.seconds, 27000);
  EXPECT_EQ(back.defaults.seconds_per_week.seconds, 135000);
  EXPECT_EQ(back.defaults.default_standard_rate, 500000);
  EXPECT_EQ(back.defaults.default_overtime_rate, 80000);
  EXPECT_EQ(back.defaults.default_overtime_rate_format, 3);
  EXPECT_EQ(back.defaults.default_task_type, 1);
  EXPECT_FALSE(back.defaults.task_updates_resource);
  EXPECT_EQ(back.date_time.date_order, 1);
  EXPECT_EQ(back.date_time.time_format, 1);
  EXPECT_EQ(back.date_time.default_start_time.seconds, 7 * 3600);

  ASSERT_EQ(back.calendars.size(), 1u);
  const calendar& standard = *back.calendars.at("Standard");
  EXPECT_EQ(standard.week_days[6].day_working, day_is_working);
  EXPECT_EQ(standard.week_days[6].working_time_count, 1);
  EXPECT_EQ(standard.week_days[6].working_times[0].to_time.seconds, 13 * 3600);
  EXPECT_EQ(standard.week_days[0].day_working, day_non_working);
  // Monday was not touched in the model, so its two spans are the default ones.
  EXPECT_EQ(standard.week_days[1].working_time_count, 2);
  ASSERT_EQ(standard.exceptions.size(), 1u);
  EXPECT_EQ(standard.exceptions[0]->from_date, mpx_round_day(2024, 12, 24));
  EXPECT_EQ(standard.exceptions[0]->to_date, mpx_round_day(2024, 12, 26));

  const project_information& p = back.project;
  EXPECT_EQ(p.title, model.project.title);
  EXPECT_EQ(p.manager, " Kim ");
  EXPECT_EQ(p.calendar_uid, 1);
  EXPECT_EQ(p.start_date, model.project.start_date);
  EXPECT_EQ(p.finish_date, model.project.finish_date);
  EXPECT_EQ(p.current_date, model.project.current_date);
  EXPECT_EQ(p.comments, "two\nlines");
  EXPECT_EQ(p.cost, 12345600);
  EXPECT_EQ(p.work.seconds, 40 * 3600);
  EXPECT_DOUBLE_EQ(p.percent_complete, 12.5);
  EXPECT_EQ(p.keywords, "keywords");

  ASSERT_EQ(back.resources.size(), 1u);
  const resource& crew = *back.resources.at(5);
  const resource& crewModel = *model.resources.at(5);
  EXPECT_EQ(crew.name, crewModel.name);
  EXPECT_EQ(crew.initials, "C");
  EXPECT_EQ(crew.group, "Field");
  EXPECT_EQ(crew.notes, "resource notes");
  EXPECT_DOUBLE_EQ(crew.max_units, 2);
  EXPECT_EQ(crew.standard_rate, 1000000);
  EXPECT_EQ(crew.standard_rate_format, 3);
  EXPECT_EQ(crew.overtime_rate, 150000);
  EXPECT_EQ(crew.cost_per_use, 25000);
  EXPECT_EQ(crew.accrue_at, 1);
  EXPECT_TRUE(crew.overallocated);
  EXPECT_EQ(crew.base_calendar, "Standard");
  EXPECT_EQ(back.resource_field_names, model.resource_field_names);
  EXPECT_EQ(crew.other_fields, crewModel.other_fields);

  ASSERT_EQ(back.tasks.size(), 3u);
  EXPECT_EQ(back.task_field_names, model.task_field_names);
  // The loop goes over the model's tasks. Together with the equal count above, finding each
  // expected unique ID means that no task was added, lost or renumbered.
  for (const auto& [uid, expected] : model.tasks) {
    SCOPED_TRACE(uid);
    const task& t = *back.tasks.at(uid);
    EXPECT_EQ(t.id, expected->id);
    EXPECT_EQ(t.name, expected->name);
    EXPECT_EQ(t.wbs, expected->wbs);
    EXPECT_EQ(t.outline_level, expected->outline_level);
    EXPECT_EQ(t.outline_number, expected->outline_number);
    EXPECT_EQ(t.notes, expected->notes);
    EXPECT_EQ(t.work.seconds, expected->work.seconds);
    EXPECT_EQ(t.cost, expected->cost);
    EXPECT_EQ(t.actual_cost, expected->actual_cost);
    EXPECT_EQ(t.duration.seconds, expected->duration.seconds);
    EXPECT_EQ(t.remaining_duration.seconds, expected->remaining_duration.seconds);
    EXPECT_DOUBLE_EQ(t.percent_complete, expected->percent_complete);
    EXPECT_EQ(t.start, expected->start);
    EXPECT_EQ(t.finish, expected->finish);
    EXPECT_EQ(t.early_start, expected->early_start);
    EXPECT_EQ(t.late_finish, expected->late_finish);
    EXPECT_EQ(t.type, expected->type);
    EXPECT_EQ(t.milestone, expected->milestone);
    EXPECT_EQ(t.critical, expected->critical);
    EXPECT_EQ(t.constraint_type, expected->constraint_type);
    EXPECT_EQ(t.constraint_date, expected->constraint_date);
    EXPECT_EQ(t.free_slack.seconds, expected->free_slack.seconds);
    EXPECT_EQ(t.total_slack.seconds, expected->total_slack.seconds);
    EXPECT_EQ(t.priority, expected->priority);
    EXPECT_EQ(t.recurring, expected->recurring);
    EXPECT_EQ(t.other_fields, expected->other_fields);
    // Has to stop the test on a difference, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(t.predecessors.size(), expected->predecessors.size());
    for (std::size_t i = 0; i < t.predecessors.size(); ++i) {
      EXPECT_EQ(t.predecessors[i].task_uid, expected->predecessors[i].task_uid);
      EXPECT_EQ(t.predecessors[i].type, expected->predecessors[i].type);
      // Compares the lag with its sign applied: minus half a day is -13500. Its seconds alone are
      // 13500 and would still match if the sign were lost.
      EXPECT_EQ(signed_seconds(t.predecessors[i].link_lag), signed_seconds(expected->predecessors[i].link_lag));
    }
  }
  const assignment& work = *back.tasks.at(10)->assignments.at(5);
  EXPECT_DOUBLE_EQ(work.units, 0.5);
  EXPECT_EQ(work.work.seconds, 6 * 3600);
  ASSERT_EQ(back.project_names.size(), 1u);
  EXPECT_EQ(back.project_names.front()->name, "C:\\p.mpp");
  EXPECT_EQ(back.project_names.front()->value, "Bridge");
}

TEST(MpxWriterRoundTripTest, WrittenFilesReadAndWriteBackByteForByte) {
  const std::string model = mpx_round_text(mpx_round_model());
  // Covers members the test above does not look at, but only what reached the first text: a value
  // missing from it is missing from the second as well.
  EXPECT_EQ(mpx_round_text(mpx_round_read(model)), model);
}

// Whatever the reader takes, the writer writes so that it reads back.
TEST(MpxWriterRoundTripTest, OddSettingsTheReaderTakesAreWrittenReadably) {
  for (const char* text : {
           "MPX,\n10,/",          // a currency symbol of a slash, written in the default rates
           "MPX,\n10,EURO$,60",   // a symbol longer than the amounts, at a place written without it
       }) {
    SCOPED_TRACE(text);
    const std::string written = mpx_round_text(mpx_round_read(text));
    // The input is not compared, because the writer adds records that these two lines do not have.
    // What must hold is that a second pass over the written text changes nothing.
    EXPECT_EQ(mpx_round_text(mpx_round_read(written)), written);
  }
}

TEST(MpxWriterRoundTripTest, EverySampleWrittenReadsAndWritesBackByteForByte) {
  TVX_REQUIRE_TEST_DATA();
  testing::expect_samples_write_back("mpx", ".mpx", read_mpx, write_mpx, "sample.de.mpx");
}

} // namespace
} // namespace mpp

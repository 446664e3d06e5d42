// Models written as Microsoft Project XML and read back; samples read,
// written, read and written again; MPX samples carried over into XML.

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/convert/msxml/msxml_writer.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpx/mpx_values.hpp"

#include "../mpp/mpp_written_text.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace mpp {
namespace {

// Both helpers stay in memory, so a round trip needs no temporary file.
std::string msxml_round_text(const project_file& file) { return testing::written_text(file, write_msxml); }
project_file msxml_round_read(const std::string& text) { return testing::read_text(text, read_msxml); }

// Seconds since 1970 with no time zone applied, the same scale the reader gives back, so expected
// dates do not depend on the machine's settings.
date msxml_round_time(int year, int month, int day, int hour) {
  return mpx_days_from_civil(year, month, day) * 86400 + hour * 3600;
}

// Every member the XML writer writes. Left out as the format's writer
// leaves them: comments, keywords, resources beyond their identity and
// standard rate, assignments beyond task, resource and units, exception
// working times and recurrences, task dates other than the current, early,
// late and actual ones, costs.
project_file msxml_round_model() {
  project_file file;
  // The defaults go in first, so that the values assigned below have the last word.
  set_header_defaults(file.defaults, file.currency, file.date_time);
  file.defaults.duration_format = 2;
  file.defaults.work_format = 1;
  file.defaults.default_task_type = 2;
  file.defaults.default_fixed_cost_accrual = 1;
  file.defaults.honor_constraints = true;
  file.defaults.multiple_critical_paths = true;
  file.defaults.baseline_for_earned_value = 3;
  // The symbol is spelled as bytes, which keeps it independent of the source file's encoding and
  // sends text of more than one byte per character through the writer and reader.
  file.currency = currency_information{"\xE2\x82\xAC", 2, 3, ",", "."};
  file.date_time.time_format = 1;
  file.date_time.week_start_day = 1;
  file.date_time.fy_start_date = 4;
  // A duration holds its seconds in the middle member; the last flag marks it negative, as the lag
  // of the predecessor link further down shows.
  file.date_time.default_start_time = duration{false, 8 * 3600, false};
  file.date_time.default_finish_time = duration{false, 17 * 3600, false};

  project_information& p = file.project;
  p.uid = "{ABC}";
  // The ampersand has to be escaped in XML, so this title also checks that escaping and unescaping
  // cancel out.
  p.title = "Bridge & tunnel";
  p.subject = "Subject";
  p.category = "Category";
  p.company = "Company";
  p.manager = "Manager";
  p.author = "Author";
  p.creation_date = msxml_round_time(2024, 1, 2, 9);
  p.revision = 7;
  p.schedule_from = 1;
  p.start_date = msxml_round_time(2024, 1, 8, 8);
  p.finish_date = msxml_round_time(2024, 6, 28, 17);
  p.calendar_uid = 1;
  p.status_date = msxml_round_time(2024, 2, 1, 17);
  p.current_date = msxml_round_time(2024, 2, 2, 8);
  p.microsoft_project_server_url = true;

  auto definition = make_counted<extended_attribute_definition>();
  // The field number ties three places together: this text, the map key it becomes, and the
  // integer 188743731 in the extended attributes of both tasks. Change one and the others must
  // follow.
  definition->field_id = "188743731";
  definition->field_name = "Text1";
  definition->alias = "Tarvena ID";
  definition->calculation_type = 2;
  definition->default_value = 4;
  definition->value_list.push_back({1, "one", "the first"});
  p.extended_attributes.emplace(definition->field_id, definition);
  auto outline = make_counted<outline_code_definition>();
  outline->field_id = "188743734";
  outline->alias = "Areas";
  outline->leaf_only = true;
  // The tasks' outline codes name this field and point at value 1, so the leading 1 here must stay
  // in step with them.
  outline->values.push_back({1, 0, "North", "north side"});
  outline->masks.push_back({1, 3, 2, "."});
  p.outline_codes.emplace(outline->field_id, outline);

  auto standard = make_counted<calendar>();
  set_xml_calendar_defaults(*standard);
  standard->uid = 1;
  standard->name = "Standard";
  standard->is_base_calendar = true;
  // No calendar stands behind this one; -1 says so and has to come back as -1, not as 0.
  standard->base_calendar_uid = -1;
  for (std::size_t d = 0; d < 7; ++d) {
    calendar_day& day = standard->week_days[d];
    // Day 0 is Sunday and day 6 Saturday, so Monday to Friday work.
    day.day_working = d == 0 || d == 6 ? day_non_working : day_is_working;
    if (day.day_working == day_is_working) {
      // The count says how many working_times entries are in use. The two spans of four hours make
      // 8 hours, the 28800 seconds used as one day in the durations below.
      day.working_time_count = 2;
      day.working_times[0] = {duration{false, 8 * 3600, false}, duration{false, 12 * 3600, false}};
      day.working_times[1] = {duration{false, 13 * 3600, false}, duration{false, 17 * 3600, false}};
    }
  }
  auto holiday = make_counted<calendar_exception>();
  holiday->from_date = msxml_round_time(2024, 12, 25, 0);
  // 86340 is 86400 less 60, so the exception ends at 23:59 of the day it starts on and does not
  // touch the next day.
  holiday->to_date = msxml_round_time(2024, 12, 25, 0) + 86340;
  holiday->type = 1;
  holiday->occurrences = 1;
  holiday->period = 1;
  holiday->month_day = 1;
  standard->exceptions.push_back(holiday);
  file.calendars.emplace(standard->name, standard);

  auto crew = make_counted<resource>();
  // Runs before the assignments below, so that they override what it sets up.
  start_resource(*crew, 10);
  crew->uid = 3;
  crew->id = 1;
  crew->name = "Crew";
  crew->type = 0;
  crew->material_label = "t";
  crew->max_units = 1.5;
  crew->accrue_at = 1;
  crew->standard_rate = 800000;
  crew->standard_rate_format = 3;
  // Costs are written in hundredths of the unit, so 12345, or 1.2345, goes out as 123.4500 and
  // keeps its last digit.
  crew->cost_per_use = 12345;
  file.resources.emplace(crew->uid, crew);

  auto summary = make_counted<task>();
  start_task(*summary);
  summary->uid = 0;
  summary->id = 0;
  summary->name = "Bridge";
  // The summary task sits at number 0 and level 0. Zero is a real UID here and must not be taken
  // for a missing one.
  summary->outline_number = "0";
  summary->outline_level = 0;
  summary->summary = true;
  file.tasks.emplace(0, summary);
  // The two tasks take opposite sides of most choices below: a flag set and cleared, a date given
  // and left at 0, slack below and above zero.
  for (const std::int32_t uid : {1, 2}) {
    auto t = make_counted<task>();
    start_task(*t);
    // One slot for each of the 17 names in task_field_names at the end of this function. The slots
    // are matched by position, so 3, 6 and 12 below must stay in line with that list.
    t->other_fields.resize(17);
    t->uid = uid;
    t->id = uid;
    // Angle brackets would open a tag if they went out unescaped.
    t->name = "Task <" + std::to_string(uid) + ">";
    t->type = uid == 1 ? 0 : 2;
    t->create_date = msxml_round_time(2024, 1, 3, 10);
    t->contact = "Contact";
    t->wbs = "1." + std::to_string(uid);
    t->outline_number = std::to_string(uid);
    t->outline_level = 1;
    t->priority = 700;
    // Three days of 8 hours. That is 86400 seconds, which happens to equal one calendar day.
    t->duration = duration{false, 3 * 28800, false};
    t->effort_driven = uid == 1;
    t->milestone = uid == 2;
    t->start = msxml_round_time(2024, 1, 8, 8);
    t->finish = msxml_round_time(2024, 1, 10, 17);
    t->critical = uid == 2;
    t->free_slack = duration{false, uid * 4800, false};
    // Task 1 carries the minus in the seconds, while the link's lag uses the flag. Comparing
    // through signed_seconds lets the sign come back in either form.
    t->total_slack = duration{false, uid == 1 ? -4800 : 9600, false};
    t->early_start = msxml_round_time(2024, 1, 8, 8);
    t->early_finish = msxml_round_time(2024, 1, 10, 17);
    t->late_start = msxml_round_time(2024, 1, 9, 8);
    t->late_finish = msxml_round_time(2024, 1, 11, 17);
    // 0 stands for no date: format_msxml_date_time gives an empty text for it, and the reader has
    // to end up at 0 again.
    t->actual_start = uid == 1 ? msxml_round_time(2024, 1, 8, 8) : 0;
    t->actual_duration = duration{false, uid == 1 ? 28800 : 0, false};
    // Task 1 adds up, with one day done and two left of three. Task 2 does not: nothing is done
    // and two days are left. A reader that worked out the remainder from the duration would return
    // 86400 for it instead of 57600.
    t->remaining_duration = duration{false, 2 * 28800, false};
    t->constraint_type = uid == 2 ? 3 : 0;
    t->constraint_date = uid == 2 ? msxml_round_time(2024, 2, 1, 17) : 0;
    // A line break and quotation marks inside element text have to survive as they are.
    t->notes = "notes\nwith \"quotes\"";
    t->physical_percent_complete = 25;
    t->other_fields[3] = std::to_string(uid); // CalendarUID, carried
    t->other_fields[6] = "0";                 // ExternalTask
    t->other_fields[12] = "0";                // IsNull, always written
    t->extended_attributes.push_back(extended_attribute{1, 188743731, "A" + std::to_string(uid), "0", 7});
    auto baseline = make_counted<task_baseline>();
    // The number repeats the map key, so both must change together.
    baseline->number = 0;
    baseline->start = msxml_round_time(2024, 1, 8, 8);
    baseline->duration = duration{false, 28800, false};
    baseline->cost = 50000;
    t->baselines.emplace(0, baseline);
    t->outline_codes.push_back(outline_code{5, "188743734", 1});
    file.tasks.emplace(uid, t);
  }
  // Task 1 follows task 2 with a lag of minus two days, 57600 seconds with the negative flag set.
  // The link also makes the writer put task 2 before task 1. It is added after the loop because
  // at() throws for a task that does not exist yet.
  file.tasks.at(1)->predecessors.push_back(predecessor_link{2, 3, duration{false, 28800 * 2, true}, 2, false, {}});
  auto work = make_counted<assignment>();
  set_assignment_defaults(*work);
  work->task_uid = 2;
  work->resource_uid = 3;
  work->units = 0.75;
  // Assignments hang on their task and are keyed by the resource's UID, here the crew's 3.
  file.tasks.at(2)->assignments.emplace(3, work);
  // The order is the meaning: a name's position is the index into other_fields, with CalendarUID
  // at 3, ExternalTask at 6 and IsNull at 12.
  file.task_field_names.assign({"ACWP", "BCWP", "BCWS", "CalendarUID", "CV", "DurationFormat", "ExternalTask",
                                "ExternalTaskProject", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress",
                                "IgnoreResourceCalendar", "IsNull", "IsSubproject", "IsSubprojectReadonly",
                                "ResumeValid", "SubprojectName"});
  return file;
}

TEST(MsxmlWriterRoundTripTest, AModelComesBackMemberByMember) {
  const project_file model = msxml_round_model();
  const project_file back = msxml_round_read(msxml_round_text(model));

  const project_information& p = back.project;
  EXPECT_EQ(p.uid, "{ABC}");
  EXPECT_EQ(p.title, model.project.title);
  // The model never sets file.name; after reading, it holds the title.
  EXPECT_EQ(back.file.name, model.project.title);
  // The first pair fixes the element type of the list, and the braced ones after it convert to
  // that type. Drop its std::pair and the loop no longer compiles.
  for (const auto& [got, expected] : {std::pair{p.subject, model.project.subject},
                                      {p.category, model.project.category},
                                      {p.company, model.project.company},
                                      {p.manager, model.project.manager},
                                      {p.author, model.project.author}}) {
    EXPECT_EQ(got, expected);
  }
  for (const auto& [got, expected] :
       {std::pair{p.creation_date, model.project.creation_date}, {p.start_date, model.project.start_date},
        {p.finish_date, model.project.finish_date}, {p.status_date, model.project.status_date},
        {p.current_date, model.project.current_date}}) {
    EXPECT_EQ(got, expected);
  }
  EXPECT_EQ(p.revision, 7);
  EXPECT_EQ(p.schedule_from, 1);
  EXPECT_EQ(p.calendar_uid, 1);
  EXPECT_TRUE(p.microsoft_project_server_url);
  EXPECT_EQ(back.currency.symbol, model.currency.symbol);
  EXPECT_EQ(back.currency.symbol_position, 2);
  EXPECT_EQ(back.currency.digits, 3);
  EXPECT_EQ(back.defaults.work_format, 1);
  EXPECT_EQ(back.defaults.default_task_type, 2);
  EXPECT_EQ(back.defaults.default_fixed_cost_accrual, 1);
  EXPECT_EQ(back.defaults.baseline_for_earned_value, 3);
  EXPECT_TRUE(back.defaults.multiple_critical_paths);
  // Compared with the model rather than a number, since this value comes from set_header_defaults
  // and is not assigned in the test.
  EXPECT_EQ(back.defaults.seconds_per_day.seconds, model.defaults.seconds_per_day.seconds);
  EXPECT_EQ(back.date_time.week_start_day, 1);
  EXPECT_EQ(back.date_time.fy_start_date, 4);
  EXPECT_EQ(back.date_time.default_finish_time.seconds, 17 * 3600);

  // at() throws when the key is absent, which fails the test before a missing definition could be
  // dereferenced.
  const extended_attribute_definition& definition = *p.extended_attributes.at("188743731");
  EXPECT_EQ(definition.alias, "Tarvena ID");
  EXPECT_EQ(definition.calculation_type, 2);
  EXPECT_EQ(definition.default_value, 4);
  // ASSERT, not EXPECT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(definition.value_list.size(), 1u);
  EXPECT_EQ(definition.value_list[0].description, "the first");
  const outline_code_definition& outline = *p.outline_codes.at("188743734");
  EXPECT_TRUE(outline.leaf_only);
  ASSERT_EQ(outline.values.size(), 1u);
  EXPECT_EQ(outline.values[0].value, "North");
  ASSERT_EQ(outline.masks.size(), 1u);
  EXPECT_EQ(outline.masks[0].length, 2);

  const calendar& standard = *back.calendars.at("Standard");
  EXPECT_TRUE(standard.is_base_calendar);
  EXPECT_EQ(standard.base_calendar_uid, -1);
  for (std::size_t d = 0; d < 7; ++d) {
    // Checks that both kinds of day return as they were: the weekend without working times, the
    // weekdays with two spans.
    EXPECT_EQ(standard.week_days[d].day_working, model.calendars.at("Standard")->week_days[d].day_working);
    EXPECT_EQ(standard.week_days[d].working_time_count,
              model.calendars.at("Standard")->week_days[d].working_time_count);
  }
  // Monday's second span, which ends at 17:00; a reader that kept only the first span would leave
  // this entry unfilled.
  EXPECT_EQ(standard.week_days[1].working_times[1].to_time.seconds, 17 * 3600);
  ASSERT_EQ(standard.exceptions.size(), 1u);
  EXPECT_EQ(standard.exceptions[0]->from_date, msxml_round_time(2024, 12, 25, 0));
  EXPECT_EQ(standard.exceptions[0]->to_date, msxml_round_time(2024, 12, 25, 0) + 86340);
  // The model leaves the holiday's day as it was constructed, so this pins what an exception
  // without working times reads as.
  EXPECT_EQ(standard.exceptions[0]->day.day_working, day_non_working);

  const resource& crew = *back.resources.at(3);
  EXPECT_EQ(crew.name, "Crew");
  EXPECT_EQ(crew.type, 0);
  EXPECT_EQ(crew.material_label, "t");
  EXPECT_DOUBLE_EQ(crew.max_units, 1.5);
  EXPECT_EQ(crew.accrue_at, 1);
  EXPECT_EQ(crew.standard_rate, 800000);
  EXPECT_EQ(crew.standard_rate_format, 3);
  EXPECT_EQ(crew.cost_per_use, 12345);

  // The summary task and the two numbered ones. Stopping here on a wrong count keeps the lookups
  // below from throwing.
  ASSERT_EQ(back.tasks.size(), 3u);
  EXPECT_TRUE(back.tasks.at(0)->summary);
  EXPECT_EQ(back.tasks.at(0)->outline_number, "0");
  for (const std::int32_t uid : {1, 2}) {
    SCOPED_TRACE(uid);
    const task& t = *back.tasks.at(uid);
    const task& expected = *model.tasks.at(uid);
    EXPECT_EQ(t.name, expected.name);
    EXPECT_EQ(t.type, expected.type);
    EXPECT_EQ(t.create_date, expected.create_date);
    EXPECT_EQ(t.contact, expected.contact);
    EXPECT_EQ(t.wbs, expected.wbs);
    EXPECT_EQ(t.outline_number, expected.outline_number);
    EXPECT_EQ(t.priority, 700);
    EXPECT_EQ(t.duration.seconds, expected.duration.seconds);
    EXPECT_EQ(t.effort_driven, expected.effort_driven);
    EXPECT_EQ(t.milestone, expected.milestone);
    EXPECT_EQ(t.critical, expected.critical);
    // Slack is compared with its sign, so -4800 and 4800 seconds count as different while the way
    // the minus is stored does not matter.
    EXPECT_EQ(signed_seconds(t.free_slack), signed_seconds(expected.free_slack));
    EXPECT_EQ(signed_seconds(t.total_slack), signed_seconds(expected.total_slack));
    for (const auto& [got, want] : {std::pair{t.start, expected.start},
                                    {t.finish, expected.finish},
                                    {t.early_start, expected.early_start},
                                    {t.early_finish, expected.early_finish},
                                    {t.late_start, expected.late_start},
                                    {t.late_finish, expected.late_finish},
                                    {t.actual_start, expected.actual_start},
                                    {t.constraint_date, expected.constraint_date}}) {
      // Dates left at 0 in the model are in this list too, so a reader that filled them with some
      // other date would be caught.
      EXPECT_EQ(got, want);
    }
    EXPECT_EQ(t.actual_duration.seconds, expected.actual_duration.seconds);
    EXPECT_EQ(t.remaining_duration.seconds, expected.remaining_duration.seconds);
    EXPECT_EQ(t.constraint_type, expected.constraint_type);
    EXPECT_EQ(t.notes, expected.notes);
    EXPECT_DOUBLE_EQ(t.physical_percent_complete, 25);
    // The whole vector is compared, so the number of slots, their positions and the empty ones
    // have to match, not only the three that were filled.
    EXPECT_EQ(t.other_fields, expected.other_fields);
    ASSERT_EQ(t.extended_attributes.size(), 1u);
    EXPECT_EQ(t.extended_attributes[0].value, expected.extended_attributes[0].value);
    // The field number is text in the definition but an integer here.
    EXPECT_EQ(t.extended_attributes[0].field_id, 188743731);
    ASSERT_EQ(t.baselines.size(), 1u);
    EXPECT_EQ(t.baselines.at(0)->start, expected.baselines.at(0)->start);
    EXPECT_EQ(t.baselines.at(0)->duration.seconds, 28800);
    EXPECT_EQ(t.baselines.at(0)->cost, 50000);
    ASSERT_EQ(t.outline_codes.size(), 1u);
    EXPECT_EQ(t.outline_codes[0].uid, 5);
    EXPECT_EQ(t.outline_codes[0].value_id, 1);
  }
  const predecessor_link& link = back.tasks.at(1)->predecessors.at(0);
  EXPECT_EQ(link.task_uid, 2);
  EXPECT_EQ(link.type, 3);
  // The link's 57600 seconds with the negative flag must read as -57600; losing the flag would
  // turn a lead into a delay.
  EXPECT_EQ(signed_seconds(link.link_lag), -2 * 28800);
  EXPECT_DOUBLE_EQ(back.tasks.at(2)->assignments.at(3)->units, 0.75);
}

TEST(MsxmlWriterRoundTripTest, WrittenDocumentsReadAndWriteBackByteForByte) {
  // Compares the first text with the second, not with the model. A member that the writer leaves
  // out would pass here unseen, which is why the test above goes through the members one by one.
  const std::string model = msxml_round_text(msxml_round_model());
  EXPECT_EQ(msxml_round_text(msxml_round_read(model)), model);
}

TEST(MsxmlWriterRoundTripTest, EverySampleWrittenReadsAndWritesBackByteForByte) {
  TVX_REQUIRE_TEST_DATA();
  // The same idea for the sample files: the reader and writer are handed over as a pair, and the
  // helper picks the samples by folder and ending.
  testing::expect_samples_write_back("mspdi", ".xml", read_msxml, write_msxml);
}

// What both formats carry survives MPX, the model, XML and the model again.
TEST(MsxmlWriterRoundTripTest, MpxSamplesCarryOverIntoXml) {
  TVX_REQUIRE_TEST_DATA();
  tvx::testing::LogCapture log;
  for (const auto& path : tvx::testing::test_data_files("mpx", ".mpx")) {
    const std::string name = path.filename().string();
    // Left out by its exact file name, so any other .mpx sample, also one added later, takes part.
    if (name == "sample.de.mpx") {
      continue;
    }
    SCOPED_TRACE(name);
    // Binary mode hands read_mpx the bytes as stored, without line ends being translated on some
    // platforms.
    std::ifstream in(path, std::ios::binary);
    project_file mpx;
    read_mpx(in, mpx);
    const project_file xml = msxml_round_read(msxml_round_text(mpx));
    EXPECT_EQ(xml.project.title, mpx.project.title);
    EXPECT_EQ(xml.calendars.size(), mpx.calendars.size());
    // at(uid) below would throw for a task that got lost. A failed ASSERT ends the whole test, so
    // later samples are not looked at.
    ASSERT_EQ(xml.tasks.size(), mpx.tasks.size());
    // Tasks are matched by UID, not by place, since the XML lists predecessors first and may order
    // them differently.
    for (const auto& [uid, expected] : mpx.tasks) {
      SCOPED_TRACE(uid);
      const task& t = *xml.tasks.at(uid);
      EXPECT_EQ(t.id, expected->id);
      EXPECT_EQ(t.name, expected->name);
      EXPECT_EQ(t.outline_level, expected->outline_level);
      EXPECT_EQ(t.constraint_type, expected->constraint_type);
      EXPECT_EQ(t.constraint_date, expected->constraint_date);
      EXPECT_EQ(t.early_start, expected->early_start);
      EXPECT_EQ(t.late_finish, expected->late_finish);
      // Summary tasks are compared only by the members above; their durations and links are not
      // held to match.
      if (!expected->summary) {
        EXPECT_EQ(t.duration.seconds, expected->duration.seconds);
        ASSERT_EQ(t.predecessors.size(), expected->predecessors.size());
        // Links are matched by position, so their order within a task has to survive. The lag may
        // be off by 3 seconds, half a step: 100 seconds is 16.67 tenths of a minute, rounds to 17
        // and reads back as 102.
        for (std::size_t i = 0; i < t.predecessors.size(); ++i) {
          EXPECT_EQ(t.predecessors[i].task_uid, expected->predecessors[i].task_uid);
          EXPECT_EQ(t.predecessors[i].type, expected->predecessors[i].type);
          // Tenths of a minute hold the lag to six seconds.
          EXPECT_NEAR(static_cast<double>(signed_seconds(t.predecessors[i].link_lag)),
                      static_cast<double>(signed_seconds(expected->predecessors[i].link_lag)), 3.0);
        }
      }
    }
  }
}

} // namespace
} // namespace mpp

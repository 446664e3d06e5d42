/*
 * Checks the text that write_msxml gives for small models, down to element order and indentation,
 * along with the formatting functions and the task order behind it. The tests start from a model
 * with only header defaults, add what they need, write it to a string and search that string.
 * Several then read the same text back, because stored and written values can differ: costs, rates
 * and constraint types are converted on the way out and again on the way in.
 */
#include "tvx/convert/msxml/msxml_writer.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/convert/msxml/msxml_values.hpp"

#include "../mpxml_import/mpp_model_builders.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mpp {
namespace {

project_file msxml_writer_model() {
  project_file file;
  set_header_defaults(file.defaults, file.currency, file.date_time);
  return file;
}

std::string msxml_written(const project_file& file) {
  std::ostringstream out;
  write_msxml(out, file);
  return out.str();
}

// Finds the part anywhere in the text, so a search has to carry enough surrounding markup, or run
// on a slice, to mean one particular element.
bool msxml_has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using tvx::testing::mpp_add_task;

TEST(MsxmlWriterTest, AnEmptyModelGivesEverySectionEmpty) {
  const std::string text = msxml_written(msxml_writer_model());
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n", 0), 0u);
  for (const char* section :
       {"OutlineCodes", "ExtendedAttributes", "Calendars", "Tasks", "Resources", "Assignments"}) {
    SCOPED_TRACE(section);
    // A section without content still gets its opening and closing tag, on two lines.
    EXPECT_TRUE(msxml_has(text, std::string("\n  <") + section + ">\n  </" + section + ">\n"));
  }
  // The closing tag is 10 characters and the line break one more, hence 11.
  EXPECT_EQ(text.substr(text.size() - 11), "</Project>\n");
}

TEST(MsxmlWriterTest, ValueForms) {
  EXPECT_EQ(format_msxml_currency(0), "0.0000");
  EXPECT_EQ(format_msxml_currency(12345), "1.2345");
  // The whole part is 0 here, so the minus has to be written separately or it would vanish.
  EXPECT_EQ(format_msxml_currency(-5), "-0.0005");
  EXPECT_EQ(format_msxml_currency(125000), "12.5000");
  // 90061 seconds is 25 hours, a minute and a second. Hours run past 24 and are not turned into
  // days, a form that read_msxml_duration refuses.
  EXPECT_EQ(format_msxml_duration(duration{false, 90061, false}), "PT25H1M1S");
  // Midnight and no time at all are the same value, and both give an empty text.
  EXPECT_EQ(format_msxml_time(duration{}), "");
  EXPECT_EQ(format_msxml_time(duration{false, 13 * 3600 + 5 * 60, false}), "13:05:00");
  // For the same reason the first second of 1970 cannot be written as a date.
  EXPECT_EQ(format_msxml_date_time(0), "");
  EXPECT_EQ(format_msxml_date_time(1677628800 + 8 * 3600), "2023-03-01T08:00:00");
  EXPECT_EQ(msxml_duration_format(2), 7);
  EXPECT_EQ(msxml_duration_format(7), 21);
  // -1 falls back to 7, the code that 2 gives, so the two cannot be told apart afterwards.
  EXPECT_EQ(msxml_duration_format(-1), 7);
  EXPECT_EQ(msxml_duration_format(32), 4);
}

TEST(MsxmlWriterTest, PredecessorsComeFirstAndCyclesEnd) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> tasks; // uid and its predecessors
    std::vector<std::int32_t> order;
  };
  // In the fourth case task 1 waits for 3 and then 2, and 2 waits for 4, which gives 3, 4, 2, 1.
  // In the cycle, task 2 finds task 1 already begun, does not go back to it and comes out first.
  const Case cases[] = {
      {"predecessor with the higher number", {{1, {2}}, {2, {}}}, {2, 1}},
      {"two in a cycle", {{1, {2}}, {2, {1}}}, {2, 1}},
      {"a self link", {{1, {1}}, {2, {}}}, {1, 2}},
      {"depth first, in list order", {{1, {3, 2}}, {2, {4}}, {3, {}}, {4, {}}}, {3, 4, 2, 1}},
      {"a link to a missing task", {{1, {9}}}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project_file file = msxml_writer_model();
    for (const auto& [uid, predecessors] : c.tasks) {
      task& value = mpp_add_task(file, uid, uid);
      for (const std::int32_t other : predecessors) {
        // A link stores just a number, so it may name a task that is added later or not at all.
        value.predecessors.push_back(predecessor_link{other, 1, {}, 2, false, {}});
      }
    }
    // Comparing whole lists also shows that no task comes out twice and that the missing 9 is not
    // made up.
    EXPECT_EQ(msxml_task_order(file), c.order);
  }
}

TEST(MsxmlWriterTest, ALongChainIsOrderedWithoutRecursion) {
  project_file file = msxml_writer_model();
  constexpr std::int32_t count = 200000;
  for (std::int32_t uid = 1; uid <= count; ++uid) {
    // Task 1 needs 2, which needs 3, and so on, so the first task visited leads 200000 links deep.
    // One call per link could exhaust the stack.
    task& value = mpp_add_task(file, uid, uid);
    if (uid < count) {
      value.predecessors.push_back(predecessor_link{uid + 1, 1, {}, 2, false, {}});
    }
  }
  const std::vector<std::int32_t> order = msxml_task_order(file);
  // front() and back() are undefined on an empty vector, so a wrong size has to stop the test
  // here.
  ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(order.front(), count);
  EXPECT_EQ(order.back(), 1);
}

// Other readers take a task's progress and costs from these elements only:
// without them a quarter-done task with costs reads as untouched and free.
TEST(MsxmlWriterTest, ATaskCarriesItsPercentCompleteCostsAndRemainingDuration) {
  project_file file = msxml_writer_model();
  task& value = mpp_add_task(file, 1, 1);
  value.percent_complete = 25;
  // 123400 ten-thousandths is 12.34, which the XML holds as 1234 hundredths: 1234.0000.
  value.cost = 123400;
  value.actual_cost = 30000;
  value.remaining_cost = 93400;
  // Finished: none remains, which is written too.
  value.remaining_duration.seconds = 0;
  // Left as the builder makes it, to show that zero progress and zero costs are written and not
  // skipped.
  mpp_add_task(file, 2, 2);

  const std::string text = msxml_written(file);
  // With no calendars in the model, the first UID 1 in the text is the task's. The slice up to UID
  // 2 holds task 1 alone, as the two have no links to change their order.
  const std::size_t first = text.find("<UID>1</UID>");
  const std::size_t second = text.find("<UID>2</UID>");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  const std::string task1 = text.substr(first, second - first);
  struct Case {
    const char* element;
    const char* ofTheFirst;
    const char* ofTheSecond;
  };
  for (const Case& c : {Case{"PercentComplete", "25", "0"}, Case{"Cost", "1234.0000", "0.0000"},
                        Case{"ActualCost", "300.0000", "0.0000"}, Case{"RemainingCost", "934.0000", "0.0000"},
                        Case{"RemainingDuration", "PT0H0M0S", "PT8H0M0S"}}) {
    SCOPED_TRACE(c.element);
    const std::string open = std::string("<") + c.element + ">";
    const std::string close = std::string("</") + c.element + ">";
    EXPECT_TRUE(msxml_has(task1, open + c.ofTheFirst + close));
    EXPECT_TRUE(msxml_has(text.substr(second), open + c.ofTheSecond + close));
  }
  // The schema's order: progress and cost after the slack, before the actual dates.
  EXPECT_LT(task1.find("<TotalSlack>"), task1.find("<PercentComplete>"));
  EXPECT_LT(task1.find("<Cost>"), task1.find("<ActualStart>"));

  std::istringstream in(text);
  project_file back;
  read_msxml(in, back);
  EXPECT_EQ(back.tasks.at(1)->percent_complete, 25);
  EXPECT_EQ(back.tasks.at(1)->cost, 123400);
  EXPECT_EQ(back.tasks.at(1)->actual_cost, 30000);
  EXPECT_EQ(back.tasks.at(1)->remaining_cost, 93400);
  // Only task 1 was set to nothing remaining; task 2 must keep its full 8 hours.
  EXPECT_EQ(back.tasks.at(2)->remaining_duration.seconds, 8 * 3600);
}

TEST(MsxmlWriterTest, CalendarsTasksAndResourcesAsTheyAreWritten) {
  project_file file = msxml_writer_model();
  auto base = make_counted<calendar>();
  set_xml_calendar_defaults(*base);
  base->uid = 1;
  base->week_days[0].day_working = day_non_working;
  base->week_days[1].day_working = day_is_working;
  base->week_days[1].working_time_count = 1;
  // The span starts at a zero duration, which is midnight but is formatted as an empty text.
  base->week_days[1].working_times[0] = working_time{duration{}, duration{false, 8 * 3600, false}};
  file.calendars.emplace(base->name, base);
  task& value = mpp_add_task(file, 1, 1);
  // XML 1.0 does not allow the control character at the end, so it is dropped, and the name read
  // back is shorter by that one character.
  value.name = "Tom & Jerry's <show>\x01";
  value.notes = "a\r\nb";
  value.constraint_type = 2;
  auto baseline = make_counted<task_baseline>();
  value.baselines.emplace(0, baseline);
  mpp_add_task(file, 2, 2).constraint_type = 0;
  auto crew = make_counted<resource>();
  start_resource(*crew, 0);
  crew->uid = crew->id = 1;
  crew->standard_rate = 800000;
  crew->standard_rate_format = 3;
  // 30.00 a use; the baseline's cost 12.34.
  crew->cost_per_use = 300000;
  // The baseline is already in the task, but the counted pointer shares the object, so this change
  // still reaches the written text.
  baseline->cost = 123400;
  file.resources.emplace(1, crew);

  const std::string text = msxml_written(file);
  // Sunday does not work, Monday works from midnight, the rest follow the base.
  EXPECT_TRUE(msxml_has(text, "<DayType>1</DayType>\n          <DayWorking>0</DayWorking>\n"
                              "          <WorkingTimes>\n          </WorkingTimes>"));
  // No start element comes before the end time, because midnight has no text form.
  EXPECT_TRUE(msxml_has(text, "<WorkingTime>\n              <ToTime>08:00:00</ToTime>\n"));
  EXPECT_FALSE(msxml_has(text, "<DayType>3</DayType>"));
  EXPECT_TRUE(msxml_has(text, "<Name>Tom &amp; Jerry's &lt;show&gt;</Name>"));
  // A parser turns a bare carriage return and line feed into one line feed. The character
  // reference keeps the return, and the notes read back unchanged.
  EXPECT_TRUE(msxml_has(text, "<Notes>a&#13;\nb</Notes>"));
  // The file has its own numbering: 2 is written as 6 and read back as 2. Type 0 is not written at
  // all, which the search after the second task's UID shows.
  EXPECT_TRUE(msxml_has(text, "<ConstraintType>6</ConstraintType>"));
  EXPECT_EQ(text.find("<ConstraintType>", text.find("<UID>2</UID>")), std::string::npos);
  // This baseline has no start, finish or duration, and the text goes from its number to its cost
  // without elements for them, yet the duration format is written.
  EXPECT_TRUE(msxml_has(text, "<Baseline>\n        <Number>0</Number>\n        <Interim>0</Interim>\n"
                              "        <DurationFormat>7</DurationFormat>\n"
                              "        <EstimatedDuration>0</EstimatedDuration>\n"
                              "        <Cost>1234.0000</Cost>"));
  // Costs in cents, rates in currency units.
  EXPECT_TRUE(msxml_has(text, "<StandardRate>10.0000</StandardRate>\n      <StandardRateFormat>3</StandardRateFormat>\n"
                              "      <CostPerUse>3000.0000</CostPerUse>"));

  // What was written reads back.
  std::istringstream in(text);
  project_file back;
  read_msxml(in, back);
  EXPECT_EQ(back.tasks.at(1)->name, "Tom & Jerry's <show>");
  EXPECT_EQ(back.tasks.at(1)->notes, "a\r\nb");
  EXPECT_EQ(back.tasks.at(1)->constraint_type, 2);
  // The rate of 800000 is 80 in ten-thousandths and was written as 10.0000, an eighth, so reading
  // has to multiply by eight again.
  EXPECT_EQ(back.resources.at(1)->standard_rate, 800000);
  EXPECT_EQ(back.resources.at(1)->cost_per_use, 300000);
  EXPECT_EQ(back.tasks.at(1)->baselines.at(0)->cost, 123400);
}

// An assignment is written with its UID first, as the schema orders it:
// readers that key assignments by it refuse or drop one without. An
// assignment read from a file that gave none is written without one.
TEST(MsxmlWriterTest, AnAssignmentLeadsWithItsUid) {
  struct Case {
    std::int32_t uid;
    const char* opening;
  };
  // -1 stands for no UID. The second text starts straight with the task's UID, so no element with
  // -1 in it may appear.
  for (const Case& c : {Case{4201, "<Assignment>\n      <UID>4201</UID>\n      <TaskUID>1</TaskUID>\n"},
                        Case{-1, "<Assignment>\n      <TaskUID>1</TaskUID>\n"}}) {
    SCOPED_TRACE(c.uid);
    project_file file = msxml_writer_model();
    task& owner = mpp_add_task(file, 1, 1);
    auto work = make_counted<assignment>();
    set_assignment_defaults(*work);
    work->uid = c.uid;
    work->task_uid = 1;
    work->resource_uid = 3;
    owner.assignments.emplace(3, work);
    const std::string text = msxml_written(file);
    // On failure the message shows the text from the assignments on, not the whole document.
    EXPECT_TRUE(msxml_has(text, c.opening)) << text.substr(text.find("<Assignments>"));
    std::istringstream in(text);
    project_file back;
    read_msxml(in, back);
    ASSERT_EQ(back.tasks.at(1)->assignments.size(), 1u);
    // Reading has to tell the two apart as well: 4201 comes back as 4201, and a missing element as
    // -1.
    EXPECT_EQ(back.tasks.at(1)->assignments.at(3)->uid, c.uid);
  }
}

} // namespace
} // namespace mpp

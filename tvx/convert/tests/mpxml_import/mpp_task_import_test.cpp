/*
 * Runs the task import on hand-built models and checks the activities, activity codes,
 * user-defined fields and calendars it leaves in the storepoint. The fixture's helpers build
 * summary and leaf tasks, import() takes calendars and then tasks into the target project, and the
 * lookup helpers read the results back by name, with marker values for whatever is not there.
 * Several tests turn on the format: the XML import makes codes of summaries, while MPX keeps them
 * as activities and makes codes of text fields. Everything a test puts into the model has to be
 * there before import() runs.
 */
#include "tvx/convert/mpxml_import/mpp_task_import.hpp"

#include "mpp_model_builders.hpp"

#include "tvx/convert/mpxml_import/mpp_calendar_import.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace tvx {
namespace {

using testing::mpp_add_calendar;
using testing::mpp_add_task;

class MppTaskImport : public testing::MppImportStepsTest {
protected:

  // Adds a standard calendar unless the test brought its own. Calendars come before tasks because
  // tasks refer to them, and the step counter is cleared in between so that it counts the task
  // import alone. The result is false when an activity was refused.
  bool import(MpxmlFormat format) {
    if (file.calendars.empty()) {
      mpp_add_calendar(file, 1, "Standard");
    }
    importMppCalendars(target.project.get(), file, format, report);
    step = 0;
    return importMppTasks(target.project.get(), file, format, taskMap, textFields, report);
  }
  // The unique ID doubles as the row number. Outline number and level are set separately, so a
  // test can make them disagree.
  mpp::task& summary(std::int32_t uid, std::string name, std::string outline, std::int32_t level) {
    mpp::task& task = mpp_add_task(file, uid, uid, std::move(name));
    task.summary = true;
    task.outline_number = std::move(outline);
    task.outline_level = level;
    return task;
  }
  // The level follows from the dots in the outline number: "2.1.1" has two, so the level is 3.
  mpp::task& leaf(std::int32_t uid, std::string outline) {
    mpp::task& task = mpp_add_task(file, uid, uid, "Task " + std::to_string(uid));
    task.outline_number = std::move(outline);
    task.outline_level = 1 + static_cast<std::int32_t>(std::count(task.outline_number.begin(),
                                                                   task.outline_number.end(), '.'));
    return task;
  }
  // Tells four outcomes apart: "?" when the activity or the code does not exist, the name of the
  // none value when that is assigned, the name of an ordinary value, and an empty text when
  // nothing is assigned.
  std::string valueOf(const std::string& activityId, const std::string& codeName) {
    const Activity* activity = target.storepoint->findActivityById(activityId);
    const ActivityCode* code = target.storepoint->getActivityCodeByName(codeName);
    if (!activity || !code) {
      return "?";
    }
    const boost::uuids::uuid value = target.storepoint->getAssignedValue(activity->getUuid(), code->uuid());
    // The none value is not among values(), so it has to be checked before the search below, which
    // would otherwise end in the empty text.
    if (value == code->noneValue().uuid()) {
      return code->noneValue().name();
    }
    for (const auto& candidate : code->values()) {
      if (candidate.uuid() == value) {
        return candidate.name();
      }
    }
    return "";
  }
  std::vector<std::string> valueNames(const std::string& codeName) {
    std::vector<std::string> names;
    if (const ActivityCode* code = target.storepoint->getActivityCodeByName(codeName)) {
      for (const auto& value : code->values()) {
        names.push_back(value.name());
      }
    }
    return names;
  }
  // Fields are searched by name because their UUIDs are not known to the tests. The result is -2
  // when the field or the activity is missing and -1 when the field exists but holds no number for
  // this activity.
  double numberOf(const std::string& activityId, const std::string& fieldName) {
    const Activity* activity = target.storepoint->findActivityById(activityId);
    for (const auto& [uuid, field] : target.storepoint->userDefinedFields()) {
      if (field.name() == fieldName && activity) {
        const auto value = activity->getUserDefinedValue(uuid);
        return value && std::holds_alternative<double>(*value) ? std::get<double>(*value) : -1;
      }
    }
    return -2;
  }
};

// Each outline level gets a code named after its number, and a leaf takes its values from the
// summaries whose outline numbers lead to its own: "2.1.1" lies under "2" (Build) and "2.1"
// (Foundations). Leaf "1.1" has no summary on level 2 and gets the none value there. All six tasks
// count as steps, but just the three leaves become activities and enter taskMap.
TEST_F(MppTaskImport, SummariesBecomeLevelCodes) {
  summary(1, "Design", "1", 1);
  summary(2, "Build", "2", 1);
  summary(3, "Foundations", "2.1", 2);
  leaf(4, "2.1.1");
  leaf(5, "1.1");
  leaf(6, "3");
  EXPECT_TRUE(import(MpxmlFormat::MsXml));
  EXPECT_EQ(target.storepoint->activityCount(), 3u);
  EXPECT_EQ(valueNames("1"), (std::vector<std::string>{"Design", "Build"}));
  EXPECT_EQ(valueNames("2"), (std::vector<std::string>{"Foundations"}));
  EXPECT_EQ(valueOf("4", "1"), "Build");
  EXPECT_EQ(valueOf("4", "2"), "Foundations");
  EXPECT_EQ(valueOf("5", "1"), "Design");
  EXPECT_EQ(valueOf("5", "2"), "<none>");
  EXPECT_EQ(step, 6);
  EXPECT_EQ(taskMap.size(), 3u);
  EXPECT_FALSE(taskMap.contains(1));
}

TEST_F(MppTaskImport, SummaryNamesShareAValueAndBlankStandsForNone) {
  summary(1, "Phase", "1", 1);
  summary(2, "Phase", "2", 1);
  summary(3, "<none>", "3", 1);
  summary(4, "", "4", 1);
  leaf(5, "1.1");
  leaf(6, "2.1");
  leaf(7, "3.1");
  import(MpxmlFormat::MsXml);
  EXPECT_EQ(valueNames("1"), (std::vector<std::string>{"Phase", "Blank"}));
  EXPECT_EQ(valueOf("5", "1"), "Phase");
  EXPECT_EQ(valueOf("6", "1"), "Phase");
  EXPECT_EQ(valueOf("7", "1"), "Blank");
}

// Compared as text, "1.10" would sort before "1.9", and the order of unique IDs would also put Ten
// first. Comparing the parts as numbers puts Nine first.
TEST_F(MppTaskImport, OutlineNumbersInNaturalOrder) {
  summary(1, "Ten", "1.10", 2);
  summary(2, "Nine", "1.9", 2);
  summary(3, "Top", "1", 1);
  import(MpxmlFormat::MsXml);
  EXPECT_EQ(valueNames("2"), (std::vector<std::string>{"Nine", "Ten"}));
}

// The level comes from the file and can be any number. Two summaries cannot nest two billion
// levels deep, so the first is dropped with a warning and just level 1 gets a code.
TEST_F(MppTaskImport, OutlineLevelBeyondTheSummariesIsSkipped) {
  testing::LogCapture log;
  summary(1, "Deep", "1", 2000000000);
  summary(2, "Top", "2", 1);
  import(MpxmlFormat::MsXml);
  EXPECT_EQ(target.storepoint->activityCodes().size(), 1u);
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
}

TEST_F(MppTaskImport, XmlWithoutSummariesHasNoCodes) {
  leaf(1, "1");
  leaf(2, "2");
  EXPECT_TRUE(import(MpxmlFormat::MsXml));
  EXPECT_TRUE(target.storepoint->activityCodes().empty());
  EXPECT_EQ(numberOf("1", "Unique ID (Imported)"), 1.0);
  EXPECT_EQ(numberOf("2", "Row Number (Imported)"), 2.0);
}

// In MPX the summary stays an activity with its own unique ID field; -2 is what numberOf returns
// for a field that does not exist.
TEST_F(MppTaskImport, MpxKeepsSummariesAndHasNoRowNumberField) {
  summary(1, "Design", "1", 1);
  leaf(2, "1.1");
  import(MpxmlFormat::Mpx);
  EXPECT_EQ(target.storepoint->activityCount(), 2u);
  EXPECT_EQ(numberOf("1", "Unique ID (Imported)"), 1.0);
  EXPECT_EQ(numberOf("1", "Row Number (Imported)"), -2);
}

// A blank row of Microsoft Project's task table (IsNull 1) is no task.
TEST_F(MppTaskImport, BlankRowsAreSkipped) {
  // The values in other_fields match these names by position, so IsNull is the second value of
  // each task. An empty value does not make a row blank: tasks 1 and 3 come in and task 2 alone is
  // skipped.
  file.task_field_names = {"CalendarUID", "IsNull"};
  mpp_add_task(file, 1, 1).other_fields = {"", "0"};
  mpp_add_task(file, 2, 2).other_fields = {"", "1"};
  mpp_add_task(file, 3, 3).other_fields = {"", ""};
  testing::LogCapture log;
  EXPECT_TRUE(import(MpxmlFormat::MsXml));
  EXPECT_EQ(target.storepoint->activityCount(), 2u);
  EXPECT_EQ(target.storepoint->findActivityById("2"), nullptr);
  EXPECT_FALSE(taskMap.contains(2));
  EXPECT_TRUE(log.contains(LogLevel::info, "Task row 2 (unique ID 2) is blank; skipped"));
}

// A calendar named by the task wins over the elapsed-duration calendar, as task 5 shows; task 4
// names none and gets the elapsed one. The values "-1" and "x" name no calendar, so those tasks
// get none of their own.
TEST_F(MppTaskImport, CalendarFromCalendarUid) {
  file.task_field_names = {"Notes", "CalendarUID"};
  mpp_add_calendar(file, 1, "Standard");
  mpp_add_calendar(file, 3, "Night Shift");
  file.project.calendar_uid = 1;
  mpp_add_task(file, 1, 1).other_fields = {"", "3"};
  mpp_add_task(file, 2, 2).other_fields = {"", "-1"};
  mpp_add_task(file, 3, 3).other_fields = {"", "x"};
  mpp::task& elapsed = mpp_add_task(file, 4, 4);
  elapsed.duration.elapsed = true;
  elapsed.other_fields = {"", ""};
  mpp::task& both = mpp_add_task(file, 5, 5);
  both.duration.elapsed = true;
  both.other_fields = {"", "3"};
  import(MpxmlFormat::MsXml);
  const auto own = [this](const char* id) {
    const Calendar* calendar = target.storepoint->findActivityById(id)->getOwnCalendar();
    return calendar ? calendar->name() : std::string("(default)");
  };
  EXPECT_EQ(own("1"), "Night Shift");
  EXPECT_EQ(own("2"), "(default)");
  EXPECT_EQ(own("3"), "(default)");
  EXPECT_EQ(own("4"), "7 Day (Elapsed Duration Tasks)");
  EXPECT_EQ(own("5"), "Night Shift");
}

// Codes follow the order of the file's fields, not their numbers, so Text3 comes before Text2.
// Text4 and Text5 are empty in all tasks and get no code. Equal texts share one value: North, used
// by two tasks, is listed once.
TEST_F(MppTaskImport, MpxTextFieldsBecomeCodes) {
  file.task_field_names = {"Text1", "Text3", "Text2", "Number1", "Text4", "Text5", "Text6"};
  const std::vector<std::vector<std::string>> values = {{"North", "A", "x", "1", "", "", "seventh"},
                                                        {"North", "B", "", "2", "", "", ""},
                                                        {"South", "", "y", "", "", "", ""}};
  std::int32_t uid = 1;
  for (const auto& fields : values) {
    mpp_add_task(file, uid, uid).other_fields = fields;
    ++uid;
  }
  import(MpxmlFormat::Mpx);
  std::vector<std::string> codes;
  for (const ActivityCode& code : target.storepoint->activityCodes()) {
    codes.push_back(code.name());
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"Text1", "Text3", "Text2", "Number1"}));
  EXPECT_EQ(valueNames("Text1"), (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(valueNames("Text3"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(valueOf("1", "Text1"), "North");
  EXPECT_EQ(valueOf("2", "Text1"), "North");
  EXPECT_EQ(valueOf("3", "Text1"), "South");
  EXPECT_EQ(valueOf("3", "Text2"), "y");
  EXPECT_EQ(valueOf("1", "Text3"), ""); // nothing assigned
  EXPECT_EQ(target.storepoint->getActivityCodeByName("Text6"), nullptr);
}

// An activity ID taken from the "Tarvena ID" field is kept as it is, so the second "A" is refused,
// its task stays out of taskMap and the result is false. A clash of row numbers is milder: the
// second task of row 7 moves on to 8. The refused task still counts as a step.
TEST_F(MppTaskImport, RefusedActivityMakesTheResultFalse) {
  testing::LogCapture log;
  auto definition = mpp::make_counted<mpp::extended_attribute_definition>();
  definition->field_id = "188743731";
  definition->alias = "Tarvena ID";
  file.project.extended_attributes.emplace("188743731", definition);
  mpp_add_task(file, 1, 1).extended_attributes.push_back(mpp::extended_attribute{0, 188743731, "A", "", 2});
  mpp_add_task(file, 2, 2).extended_attributes.push_back(mpp::extended_attribute{0, 188743731, "A", "", 2});
  // Row numbers need not be unique: each task keeps its own activity.
  mpp_add_task(file, 3, 7);
  mpp_add_task(file, 4, 7);
  EXPECT_FALSE(import(MpxmlFormat::MsXml));
  EXPECT_EQ(target.storepoint->activityCount(), 3u);
  EXPECT_EQ(taskMap.at(1), "A");
  EXPECT_FALSE(taskMap.contains(2));
  EXPECT_EQ(taskMap.at(3), "7");
  EXPECT_EQ(taskMap.at(4), "8");
  EXPECT_EQ(step, 4);
}

} // namespace
} // namespace tvx

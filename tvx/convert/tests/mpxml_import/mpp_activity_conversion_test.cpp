/*
 * Checks how a task of an mpp::project_file becomes an Activity: id and notes, dates, durations,
 * type, costs, constraint, floats and text fields. A test fills the fixture's source model,
 * imports the calendars into the target project, then converts tasks and reads the returned
 * Activity. Calendars go first because durations and finishes are worked out on them. Periods are
 * half open: a "next" value is the midnight after the last day, so a task finishing on 6 March has
 * 7 March as its next. Two further tests call the notes scanner directly, without a project.
 */
#include "tvx/convert/mpxml_import/mpp_activity_conversion.hpp"

#include "mpp_model_builders.hpp"

#include "tvx/convert/mpxml_import/mpp_calendar_import.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <limits>
#include <string>

namespace tvx {
namespace {

using testing::at_time;
using testing::mpp_add_task;
using testing::mpp_at;
using testing::mpp_hours;

// One notes text and what the scan must make of it. An id of nullopt means that no tag may be
// found, and rest is then not compared; otherwise rest is the notes with the tag and its id cut
// out.
struct MppNotesTagCase {
  const char* name;
  std::string notes;
  std::optional<std::string> id;
  std::string rest;
};

class MppNotesTagScan : public ::testing::TestWithParam<MppNotesTagCase> {};

// Comparing the two has_value() results with an ASSERT ends the test on a mismatch, so the id of
// the case is dereferenced below only when it is there.
TEST_P(MppNotesTagScan, FirstLineAndAtMostOneMore) {
  const auto tag = find_mpp_notes_tag(GetParam().notes);
  ASSERT_EQ(tag.has_value(), GetParam().id.has_value());
  if (tag) {
    EXPECT_EQ(tag->id, *GetParam().id);
    EXPECT_EQ(tag->notes, GetParam().rest);
  }
}

// The id runs from the tag to the end of the first line, and the line break stays in the rest. The
// last tag with an id wins: "X Tarvena ID: Y" after a tag gives Y and leaves the earlier tag in
// the rest. If the last tag has nothing behind it, the one before it counts and takes the whole
// remainder, "X Tarvena ID: ", as its id. A tag on the second line, or notes of three lines, give
// no tag at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, MppNotesTagScan,
    ::testing::Values(MppNotesTagCase{"TagAlone", "Tarvena ID: A100", "A100", ""},
                      MppNotesTagCase{"LineFeedStays", "Tarvena ID: A100\nsecond line", "A100", "\nsecond line"},
                      MppNotesTagCase{"CarriageReturnLineFeed", "Tarvena ID: A100\r\nsecond", "A100", "\r\nsecond"},
                      MppNotesTagCase{"TextBeforeTheTag", "See Tarvena ID: B-7", "B-7", "See "},
                      MppNotesTagCase{"LastTagOfTheLine", "Tarvena ID: X Tarvena ID: Y", "Y", "Tarvena ID: X "},
                      MppNotesTagCase{"EmptyIdAtTheEnd", "Tarvena ID: X Tarvena ID: ", "X Tarvena ID: ", ""},
                      MppNotesTagCase{"TagOnTheSecondLine", "first\nTarvena ID: A100", std::nullopt, ""},
                      MppNotesTagCase{"ThreeLines", "Tarvena ID: A1\nsecond\nthird", std::nullopt, ""},
                      MppNotesTagCase{"NoId", "Tarvena ID: ", std::nullopt, ""},
                      MppNotesTagCase{"NoTag", "Plain notes", std::nullopt, ""},
                      MppNotesTagCase{"Empty", "", std::nullopt, ""}),
    [](const auto& info) { return info.param.name; });

// 4 << 20 is 4194304 digits on one line. A matcher that recursed for each character would exhaust
// the stack here, so the scan has to work without depth that grows with the text.
TEST(MppNotesTagScanLong, MegabytesOfNotesAreScannedFlat) {
  std::string notes = "Tarvena ID: " + std::string(4 << 20, '7');
  const auto tag = find_mpp_notes_tag(notes);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->id.size(), std::size_t{4 << 20});
}

// The target project, the source model and the text field map live as long as one test, so several
// conversions in a test see what earlier ones left in them.
class MppActivityConversionTest : public ::testing::Test {
protected:
  testing::MppImportProject target;
  mpp::project_file file = testing::mpp_model();
  MppTextFieldValues textFields;

  // Tasks without any dates start on the data date, so it is fixed here to keep their expected
  // dates stable.
  MppActivityConversionTest() { target.storepoint->setDataDate(at_time(2024, 3, 1)); }
  // Reads the model as it stands at the moment of the call. Whatever the calendar import depends
  // on, such as a task with an elapsed duration, has to be added before it.
  void calendars() {
    testing::mpp_add_calendar(file, 1, "Standard");
    testing::MppQuietSteps steps;
    importMppCalendars(target.project.get(), file, MpxmlFormat::MsXml, steps.report);
  }
  // Passes the shared textFields along, so entries gathered by one call are still there at the
  // next unless the test clears them.
  Activity convert(const mpp::task& task, MpxmlFormat format = MpxmlFormat::MsXml) {
    return convertActivity(target.project.get(), task, file, format, textFields);
  }
  // The alias is what marks the field as the carrier of the id. The field id is a string here but
  // a number in the task's attribute, and the two must agree for the attribute to be found.
  void tagDefinition(const std::string& fieldId) {
    auto definition = mpp::make_counted<mpp::extended_attribute_definition>();
    definition->field_id = fieldId;
    definition->alias = "Tarvena ID";
    file.project.extended_attributes.emplace(fieldId, definition);
  }
};

// The task has uid 1 and row number 12, and the id comes from the row. The notes hold no tag and
// so pass through unchanged.
TEST_F(MppActivityConversionTest, RowNumberIsTheIdAndNotesStay) {
  calendars();
  mpp::task& task = mpp_add_task(file, 1, 12, "Pour\tslab");
  task.notes = "Check the forms";
  const Activity activity = convert(task);
  EXPECT_EQ(activity.getId(), "12");
  EXPECT_EQ(activity.getNotes(), "Check the forms");
  // The tab is dropped, not turned into a space, which joins the two words.
  EXPECT_EQ(activity.getDescription(), "Pourslab");
}

// The second A100 moves to A101 and the third to A102. The fourth task asks for A101 itself, finds
// it and A102 taken by those moves, and ends at A103. One conversion object serves all four tasks.
TEST_F(MppActivityConversionTest, NotesTagGivesTheIdAndClashesMoveOn) {
  calendars();
  MppActivityConversion conversion(target.project.get(), file, MpxmlFormat::MsXml);
  mpp::task& first = mpp_add_task(file, 1, 1);
  first.notes = "Tarvena ID: A100\r\nsecond";
  mpp::task& second = mpp_add_task(file, 2, 2);
  second.notes = "Tarvena ID: A100";
  mpp::task& third = mpp_add_task(file, 3, 3);
  third.notes = "Tarvena ID: A100";
  mpp::task& fourth = mpp_add_task(file, 4, 4);
  fourth.notes = "Tarvena ID: A101";
  std::vector<std::string> ids;
  // The four references are used after more tasks were added, so this relies on mpp_add_task
  // returning references that stay valid while the file grows.
  for (const mpp::task* task : {&first, &second, &third, &fourth}) {
    // Each result is stored before the next task is converted, so that its id is already taken
    // when the next one is chosen.
    Activity* stored = target.storepoint->createActivity(conversion.convert(*task, textFields));
    ASSERT_NE(stored, nullptr);
    ids.push_back(stored->getId());
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"A100", "A101", "A102", "A103"}));
  // Only the tag and its id leave the notes; the line break behind them stays as the start of the
  // text.
  EXPECT_EQ(target.storepoint->findActivityById("A100")->getNotes(), "\r\nsecond");
}

// B1 to B5 are stored, and one MppIdBumps is used throughout, so what it keeps from one call must
// not spoil a later answer. A free id comes back as it is, even without a number.
TEST_F(MppActivityConversionTest, IdBumpsSkipWhatEarlierClashesWalked) {
  MppIdBumps bumps;
  for (int number = 1; number <= 5; ++number) {
    target.storepoint->createActivity(Activity("B" + std::to_string(number), target.storepoint));
  }
  EXPECT_EQ(bumps.freeId(*target.storepoint, "B9"), "B9");
  // B1 to B5 are taken, so the number climbs to 6. The call only names the id; the test stores B6
  // itself on the next line.
  EXPECT_EQ(bumps.freeId(*target.storepoint, "B1"), "B6");
  target.storepoint->createActivity(Activity("B6", target.storepoint));
  // B3 is taken and so are B4, B5 and the newly stored B6, which leaves B7.
  EXPECT_EQ(bumps.freeId(*target.storepoint, "B3"), "B7");
  EXPECT_EQ(bumps.freeId(*target.storepoint, "B"), "B");
  target.storepoint->createActivity(Activity("C", target.storepoint));
  // A taken id without a number at its end gets one, beginning at 1.
  EXPECT_EQ(bumps.freeId(*target.storepoint, "C"), "C1");
}

// When the attribute supplies the id, the tag in the notes is neither used nor cut out, so the
// notes keep their full text.
TEST_F(MppActivityConversionTest, TagAttributeWinsOverNotes) {
  calendars();
  tagDefinition("188743731");
  mpp::task& task = mpp_add_task(file, 1, 3);
  task.notes = "Tarvena ID: Z9";
  task.extended_attributes.push_back(mpp::extended_attribute{0, 188743731, "B-7", "", 2});
  const Activity activity = convert(task);
  EXPECT_EQ(activity.getId(), "B-7");
  EXPECT_EQ(activity.getNotes(), "Tarvena ID: Z9");
}

// An attribute that is present but empty must not become an empty id. The notes hold no tag
// either, so row number 3 is what remains.
TEST_F(MppActivityConversionTest, EmptyTagAttributeFallsBackToTheRowNumber) {
  calendars();
  tagDefinition("188743731");
  mpp::task& task = mpp_add_task(file, 1, 3);
  task.extended_attributes.push_back(mpp::extended_attribute{0, 188743731, "", "", 2});
  EXPECT_EQ(convert(task).getId(), "3");
}

// Starts lose their time of day, and finishes move to the following midnight: 6 March 17:00
// becomes 7 March. The creation time is the exception and keeps 10:15.
TEST_F(MppActivityConversionTest, DatesAtMidnight) {
  calendars();
  mpp::task& task = mpp_add_task(file, 1, 1);
  task.start = mpp_at(2024, 3, 4, 8);
  task.finish = mpp_at(2024, 3, 6, 17);
  task.duration = mpp_hours(24);
  task.remaining_duration = mpp_hours(24);
  task.early_start = mpp_at(2024, 3, 4, 8);
  task.early_finish = mpp_at(2024, 3, 6, 17);
  task.late_start = mpp_at(2024, 3, 5, 8);
  task.late_finish = mpp_at(2024, 3, 7, 17);
  task.create_date = mpp_at(2024, 2, 1, 10, 15);
  const Activity activity = convert(task);
  EXPECT_EQ(activity.currentStart(), at_time(2024, 3, 4));
  EXPECT_EQ(activity.currentNext(), at_time(2024, 3, 7));
  EXPECT_EQ(activity.earlyStart(), at_time(2024, 3, 4));
  EXPECT_EQ(activity.earlyNext(), at_time(2024, 3, 7));
  EXPECT_EQ(activity.lateStart(), at_time(2024, 3, 5));
  EXPECT_EQ(activity.lateNext(), at_time(2024, 3, 8));
  EXPECT_EQ(activity.getCreationTime(), at_time(2024, 2, 1, 10, 15));
  // 24 hours at 8 hours a day are 3 days, the same as the span from 4 March up to 7 March.
  EXPECT_EQ(activity.getOriginalDuration(), (BaseSpan{3, BaseUnit::Days}));
  EXPECT_EQ(activity.getAtCompletionDuration(), (BaseSpan{3, BaseUnit::Days}));
  EXPECT_FALSE(activity.isStarted());
}

// The first task has no dates at all, the second only early ones.
TEST_F(MppActivityConversionTest, WithoutDatesFromTheDataDate) {
  calendars();
  mpp::task& task = mpp_add_task(file, 1, 1);
  task.duration = mpp_hours(16);
  const Activity activity = convert(task);
  // Without a finish a task runs its duration on its calendar.
  EXPECT_EQ(activity.currentStart(), at_time(2024, 3, 1));
  // 16 hours are 2 days, run from Friday 1 March. The imported calendar has no days off, so
  // Saturday counts and the task ends at midnight on 3 March.
  EXPECT_EQ(activity.currentNext(), at_time(2024, 3, 3));
  // Lacking its own start and finish, this task takes its current dates from the early dates
  // instead of the data date.
  mpp::task& started = mpp_add_task(file, 2, 2);
  started.early_start = mpp_at(2024, 3, 5, 8);
  started.early_finish = mpp_at(2024, 3, 6, 17);
  const Activity early = convert(started);
  EXPECT_EQ(early.currentStart(), at_time(2024, 3, 5));
  EXPECT_EQ(early.currentNext(), at_time(2024, 3, 7));
}

// An actual start without an actual finish makes the task started but not finished.
TEST_F(MppActivityConversionTest, ProgressFromTheActualDates) {
  calendars();
  mpp::task& task = mpp_add_task(file, 1, 1);
  task.actual_start = mpp_at(2024, 3, 4, 8);
  task.finish = mpp_at(2024, 3, 11, 17);
  task.duration = mpp_hours(40);
  task.remaining_duration = mpp_hours(16);
  const Activity activity = convert(task);
  EXPECT_TRUE(activity.isStarted());
  EXPECT_FALSE(activity.isFinished());
  EXPECT_EQ(activity.currentStart(), at_time(2024, 3, 4));
  EXPECT_EQ(activity.getRemainingDuration(), (BaseSpan{2, BaseUnit::Days}));
  // The period from 4 March up to 12 March is 8 days on a calendar without days off, although the
  // duration of 40 hours is only 5. The remaining 16 hours are 2 days, and the actual duration is
  // the difference, 6.
  EXPECT_EQ(activity.getAtCompletionDuration(), (BaseSpan{8, BaseUnit::Days}));
  EXPECT_EQ(activity.getActualDuration(), (BaseSpan{6, BaseUnit::Days}));
}

// The milestone flag alone gives a start milestone when there are no dates to decide by. A zero
// duration without the flag gives a finish milestone, and a task with neither stays an ordinary
// task.
TEST_F(MppActivityConversionTest, MilestoneTypes) {
  calendars();
  mpp::task& flagged = mpp_add_task(file, 1, 1);
  flagged.milestone = true;
  EXPECT_EQ(convert(flagged).getType(), ActivityType::StartMilestone);
  mpp::task& zero = mpp_add_task(file, 2, 2);
  zero.duration = {};
  EXPECT_EQ(convert(zero).getType(), ActivityType::FinishMilestone);
  EXPECT_EQ(convert(mpp_add_task(file, 3, 3)).getType(), ActivityType::Task);
}

// A duration read before the dates was copied into the remaining duration
// of a task not yet started, and an MPX file without a remaining duration
// then lost the task's duration.
TEST_F(MppActivityConversionTest, DurationsOutlastTheOrderOfTheSetters) {
  calendars();
  struct Case {
    const char* name;
    MpxmlFormat format;
    // Tells whether the file lists a remaining duration for its tasks. If it doesn't, the zero in
    // the task means "not given" and the value has to be derived.
    bool remainingColumn;
    mpp::date actualStart;
    mpp::date actualFinish;
    // MPX rows give it as a fraction or as a number up to 100; 0.4 and 40 must lead to the same
    // result.
    double percent;
    std::int64_t remainingHours;
    std::int32_t original;
    std::int32_t remaining;
  };
  // The original duration is 80 hours, so 10 days, in each row, though the dates span 12. Without
  // the column, 40 percent done leaves 10 * 0.6 = 6 days, and a finished task leaves 0. With the
  // column its value wins over the percentage: 24 hours give 3 days, not 6, and 56 hours give 7.
  const Case cases[] = {
      {"MPX unstarted", MpxmlFormat::Mpx, false, 0, 0, 0, 0, 10, 10},
      {"MPX in progress", MpxmlFormat::Mpx, false, mpp_at(2024, 3, 4), 0, 0.4, 0, 10, 6},
      {"MPX in progress, percent as a number", MpxmlFormat::Mpx, false, mpp_at(2024, 3, 4), 0, 40, 0, 10, 6},
      {"MPX finished", MpxmlFormat::Mpx, false, mpp_at(2024, 3, 4), mpp_at(2024, 3, 15), 1, 0, 10, 0},
      {"MPX with the column", MpxmlFormat::Mpx, true, mpp_at(2024, 3, 4), 0, 0.4, 24, 10, 3},
      {"XML in progress", MpxmlFormat::MsXml, true, mpp_at(2024, 3, 4, 8), 0, 30, 56, 10, 7},
      {"XML unstarted", MpxmlFormat::MsXml, true, 0, 0, 0, 80, 10, 10},
  };
  std::int32_t uid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one file, so the flag is set or cleared for each of them; otherwise it would
    // carry over from the case before.
    file.task_fields.set(43, c.remainingColumn);
    ++uid;
    mpp::task& task = mpp_add_task(file, uid, uid);
    // A zero date stands for no date, so a task not yet started gets a planned start here.
    task.start = c.actualStart != 0 ? c.actualStart : mpp_at(2024, 3, 4, 8);
    task.finish = mpp_at(2024, 3, 15, 17);
    task.actual_start = c.actualStart;
    task.actual_finish = c.actualFinish;
    task.percent_complete = c.percent;
    task.duration = mpp_hours(80);
    task.remaining_duration = mpp_hours(c.remainingHours);
    const Activity activity = convert(task, c.format);
    EXPECT_EQ(activity.getOriginalDuration(), (BaseSpan{c.original, BaseUnit::Days}));
    EXPECT_EQ(activity.getRemainingDuration(), (BaseSpan{c.remaining, BaseUnit::Days}));
  }
}

// The day a milestone or a finish at the start of a day stands for: a
// milestone at the start of a working day is a start milestone on that day,
// one at its end a finish milestone at that day's end, and a finish at or
// before the first working hour ends the previous working day.
TEST_F(MppActivityConversionTest, MilestonesAndMidnightFinishesKeepTheirDay) {
  calendars();
  // Weekday 0 is Sunday and 6 is Saturday. The rules go onto the default calendar, which the
  // import has to have set first. Without the weekend, the Monday cases would step back to Sunday
  // instead of Friday.
  target.storepoint->getDefaultCalendar()->addNonWork(std::make_unique<InternalWeekly>(0));
  target.storepoint->getDefaultCalendar()->addNonWork(std::make_unique<InternalWeekly>(6));
  struct Case {
    const char* name;
    bool milestone;
    std::int64_t hours;
    mpp::date start;
    mpp::date finish;
    ActivityType type;
    DateTime currentStart;
    DateTime currentNext;
  };
  // 7 March 2024 is a Thursday and 11 March a Monday. A finish on Monday at 08:00 belongs to
  // Friday 8 March, whose end is midnight on 9 March. A finish at 00:00 on 8 March ends the 7th,
  // so the next value stays 8 March. A start on Friday at 17:00 has no working time left that day
  // and moves to Monday 11 March. For milestones start and next are the same moment.
  const Case cases[] = {
      {"start milestone", true, 0, mpp_at(2024, 3, 7, 8), mpp_at(2024, 3, 7, 8), ActivityType::StartMilestone,
       at_time(2024, 3, 7), at_time(2024, 3, 7)},
      {"milestone at the day's end", true, 0, mpp_at(2024, 3, 7, 17), mpp_at(2024, 3, 7, 17),
       ActivityType::FinishMilestone, at_time(2024, 3, 8), at_time(2024, 3, 8)},
      {"no duration on Monday morning", false, 0, mpp_at(2024, 3, 11, 8), mpp_at(2024, 3, 11, 8),
       ActivityType::FinishMilestone, at_time(2024, 3, 9), at_time(2024, 3, 9)},
      {"finish at midnight", false, 16, mpp_at(2024, 3, 6, 8), mpp_at(2024, 3, 8, 0), ActivityType::Task,
       at_time(2024, 3, 6), at_time(2024, 3, 8)},
      {"finish at the first working hour", false, 8, mpp_at(2024, 3, 8, 8), mpp_at(2024, 3, 11, 8),
       ActivityType::Task, at_time(2024, 3, 8), at_time(2024, 3, 9)},
      {"start at the day's end", false, 8, mpp_at(2024, 3, 8, 17), mpp_at(2024, 3, 11, 17), ActivityType::Task,
       at_time(2024, 3, 11), at_time(2024, 3, 12)},
  };
  std::int32_t uid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++uid;
    mpp::task& task = mpp_add_task(file, uid, uid);
    task.milestone = c.milestone;
    task.duration = task.remaining_duration = mpp_hours(c.hours);
    // The early dates repeat the planned ones, so the comparison of the two periods below shows
    // that both follow the same day rules.
    task.start = task.early_start = c.start;
    task.finish = task.early_finish = c.finish;
    const Activity activity = convert(task);
    EXPECT_EQ(activity.getType(), c.type);
    EXPECT_EQ(activity.currentStart(), c.currentStart);
    EXPECT_EQ(activity.currentNext(), c.currentNext);
    EXPECT_EQ(activity.earlyPeriod(), activity.currentPeriod());
  }
  // MPX dates are days: a finish is the end of its day whatever its time.
  mpp::task& day = mpp_add_task(file, uid + 1, uid + 1);
  // Both dates are at 00:00. Read as XML, such a finish would end the day before, as in the
  // "finish at midnight" case; read as MPX, it covers 7 March whole.
  day.start = mpp_at(2024, 3, 7);
  day.finish = mpp_at(2024, 3, 7);
  EXPECT_EQ(convert(day, MpxmlFormat::Mpx).currentNext(), at_time(2024, 3, 8));
}

// The first three amounts are in the units of the file, the last two in those of currency_t, which
// are ten times as large: 1000000 becomes 100000.
struct MppCostCase {
  mpp::currency cost;
  mpp::currency actual;
  mpp::currency remaining;
  std::int64_t budget;
  std::int64_t costToDate;
};

// The inherited fixture isn't parameterised itself, so WithParamInterface adds the parameter to
// it.
class MppActivityCosts : public MppActivityConversionTest, public ::testing::WithParamInterface<MppCostCase> {};

// The cost to date follows from the budget and the remaining cost. In the first row it is 100000 -
// 60000 = 40000. In the second the actual cost of 400000 gives the budget, so it is 40000 - 60000
// = -20000, and the negative result is kept.
TEST_P(MppActivityCosts, BudgetAndStoredCostToDate) {
  calendars();
  mpp::task& task = mpp_add_task(file, 1, 1);
  task.cost = GetParam().cost;
  task.actual_cost = GetParam().actual;
  task.remaining_cost = GetParam().remaining;
  const Activity activity = convert(task);
  EXPECT_EQ(activity.getBudgetedCost(), currency_t{GetParam().budget});
  EXPECT_EQ(activity.storedCostToDate(), currency_t{GetParam().costToDate});
  // The cost to date is stored as a derived value and must not be marked as one that a user
  // entered.
  EXPECT_FALSE(activity.isCostToDateEntered());
}

INSTANTIATE_TEST_SUITE_P(Cases, MppActivityCosts,
                         ::testing::Values(MppCostCase{1000000, 0, 600000, 100000, 40000},
                                           MppCostCase{1000000, 400000, 600000, 40000, -20000},
                                           MppCostCase{std::numeric_limits<std::int64_t>::max(), 0,
                                                       std::numeric_limits<std::int64_t>::min(),
                                                       std::numeric_limits<std::int64_t>::max() / 10 + 1,
                                                       std::numeric_limits<std::int64_t>::max() / 10 + 1}));

// The constraint date loses its time of day, and 40 percent becomes the fraction 0.4.
TEST_F(MppActivityConversionTest, ConstraintFloatsAndPercent) {
  calendars();
  mpp::task& task = mpp_add_task(file, 1, 1);
  task.constraint_type = 6;
  task.constraint_date = mpp_at(2024, 5, 2, 10);
  task.free_slack = mpp::duration{false, 4800, false};
  // An XML day of slack is 4800 units, so 14500 units are 3 whole days and the other 100 are cut
  // off.
  task.total_slack = mpp::duration{false, 3 * 4800 + 100, false};
  task.physical_percent_complete = 40;
  const Activity activity = convert(task);
  EXPECT_EQ(constraint_type(activity.getConstraint()), ConstraintType::StartNoEarlier);
  EXPECT_EQ(constraint_date(activity.getConstraint()), at_time(2024, 5, 2));
  EXPECT_EQ(activity.getFreeFloat(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(activity.getTotalFloat(), (BaseSpan{3, BaseUnit::Days}));
  EXPECT_DOUBLE_EQ(activity.getPhysicalPercentComplete().value, 0.4);

  mpp::task& mpx = mpp_add_task(file, 2, 2);
  // MPX slack counts 28800 units to a day, which makes this 2 days; the XML scale would make it
  // 12.
  mpx.total_slack = mpp::duration{false, 2 * 28800, false};
  // The number 9 ends up as AsSoonAsPossible, so an unplaced type leaves the task without a dated
  // constraint.
  mpx.constraint_type = 9;
  const Activity fromMpx = convert(mpx, MpxmlFormat::Mpx);
  EXPECT_EQ(fromMpx.getTotalFloat(), (BaseSpan{2, BaseUnit::Days}));
  EXPECT_EQ(constraint_type(fromMpx.getConstraint()), ConstraintType::AsSoonAsPossible);
}

// Values in other_fields belong to the name at the same index in task_field_names. Text2 is empty
// and gets no entry, and Text7 and Text8 lie beyond the sixth, which leaves five.
TEST_F(MppActivityConversionTest, MpxGathersTheFirstSixTextFields) {
  calendars();
  file.task_field_names = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};
  mpp::task& task = mpp_add_task(file, 1, 1);
  task.other_fields = {"a", "", "c", "d", "e", "f", "g", "h"};
  convert(task, MpxmlFormat::Mpx);
  EXPECT_EQ(textFields.size(), 5u);
  EXPECT_EQ(textFields.at("Text1").texts, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(textFields.contains("Text2"));
  EXPECT_FALSE(textFields.contains("Text7"));
  // The map gathers across calls, so it is emptied first; otherwise the MPX entries would hide
  // whether the XML conversion adds something.
  textFields.clear();
  convert(task, MpxmlFormat::MsXml);
  EXPECT_TRUE(textFields.empty());
}

TEST_F(MppActivityConversionTest, ElapsedDurationsOnTheSevenDayCalendar) {
  // This task exists only so that the import finds an elapsed duration and creates the seven day
  // calendar. It must therefore be added before calendars() runs.
  mpp_add_task(file, 9, 9).duration.elapsed = true;
  calendars();
  // Saturday 2 March is off in the default calendar. From 1 March up to 5 March that calendar
  // would count 3 days, so the expected 4 show that the seven day calendar was used.
  target.storepoint->getDefaultCalendar()->addNonWork(std::make_unique<InternalWeekly>(6));
  mpp::task& task = mpp_add_task(file, 1, 1);
  task.start = mpp_at(2024, 3, 1);
  task.finish = mpp_at(2024, 3, 4, 12);
  // Elapsed hours count 24 to a day: 96 make 4 days, where 8 hour days would make 12.
  task.duration = mpp_hours(96, false, true);
  task.remaining_duration = mpp_hours(96, false, true);
  const Activity activity = convert(task);
  EXPECT_EQ(activity.getOriginalDuration(), (BaseSpan{4, BaseUnit::Days}));
  EXPECT_EQ(activity.getAtCompletionDuration(), (BaseSpan{4, BaseUnit::Days}));
}

} // namespace
} // namespace tvx

/*
 * Exports a fixture project as MPX and as Microsoft Project XML and checks the result at three
 * depths. Some tests look at the filled model, before any text exists; some at the written text;
 * others read or import that text and compare it with the fixture. Tests change the fixture first
 * and export afterwards, since each export takes the project as it is at that moment. Several run
 * one body for both formats and branch where a format lacks a field or uses another unit.
 */
#include "tvx/convert/mpxml/mpxml_export.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpx/mpx_values.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/convert/mpxml/mpxml_import.hpp"
#include "tvx/convert/mpxml_export/mpp_export.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <boost/uuid/uuid_io.hpp>

#include "../xer/xer_export_fixture.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

namespace tvx {
namespace {

using testing::at;
using testing::days;
using testing::uuid_of;

// Seconds, with the hour added to midnight. In the expectations 8 is the start of a working day
// and 17 its end.
mpp::date mpp_export_day(int year, int month, int day, int hour) {
  return mpp::mpx_days_from_civil(year, month, day) * 86400 + hour * 3600;
}

// The fixture's project filled into a model of one format.
class MpxmlExportTest : public ::testing::Test {
protected:
  mpp::project_file filled(MpxmlFormat format) {
    mpp::project_file model;
    // Sets the defaults first, then the export fills the model on top of them.
    setMppDefaults(model);
    // An EXPECT, since ASSERT returns without a value and cannot be used in a function that
    // returns a model. On failure the caller gets whatever was filled so far.
    EXPECT_TRUE(exportProjectFile(fixture.project, *fixture.layout, model, format));
    return model;
  }
  const mpp::task& taskOf(const mpp::project_file& model, const Activity* activity) {
    for (const auto& [uid, task] : model.tasks) {
      // Finds the task by the activity ID in its first extended attribute, as the export chooses
      // the unique IDs itself. The emptiness check comes first so that tasks without attributes,
      // which stand for no activity, are passed over.
      if (!task->extended_attributes.empty() && task->extended_attributes[0].value == activity->getId()) {
        return *task;
      }
    }
    // Static, so that the returned reference stays valid. The failure is recorded, and the
    // caller's checks go on against an empty task. A task that was found belongs to the model,
    // which has to outlive its use.
    static const mpp::task none;
    ADD_FAILURE() << "no task for " << activity->getId();
    return none;
  }
  std::string written(MpxmlFormat format) {
    std::ostringstream out;
    EXPECT_TRUE(format == MpxmlFormat::Mpx ? export_mpx(fixture.project, *fixture.layout, out)
                                           : export_msxml(fixture.project, *fixture.layout, out));
    return out.str();
  }

  // A member, so googletest builds a fresh project for each test and changes made by one do not
  // reach the next.
  testing::XerExportProject fixture;
};

TEST_F(MpxmlExportTest, TheFilesBeginAndEndAsTheFormatsDo) {
  fixture.project.setTitle("Golden");
  const std::string mpx = written(MpxmlFormat::Mpx);
  EXPECT_EQ(mpx.rfind("MPX,Tarvena,4.0,1252\n", 0), 0u);
  const std::string xml = written(MpxmlFormat::MsXml);
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n", 0), 0u);
  // The closing tag has 10 characters, and the line feed makes 11. Comparing the tail also shows
  // that nothing follows the root element.
  EXPECT_EQ(xml.substr(xml.size() - 11), "</Project>\n");
}

TEST_F(MpxmlExportTest, HeaderAndSettingsFollowTheProjectAndLayout) {
  ProjectProperties properties;
  properties.company = "ACME";
  properties.category = "Civil";
  properties.keywords = "bridge";
  properties.creationDate = at(2024, 1, 2);
  fixture.project.setProperties(properties);
  fixture.project.setBaseUnit(BaseUnit::Months);
  // Symbol, position, digits, thousands and decimal separator, in that order. Both formats must
  // take them from the layout, not from the project.
  fixture.layout->setCurrency(CurrencyOptions{"EUR", 3, 1, ".", ","});
  for (const MpxmlFormat format : {MpxmlFormat::Mpx, MpxmlFormat::MsXml}) {
    SCOPED_TRACE(static_cast<int>(format));
    const bool xml = format == MpxmlFormat::MsXml;
    const mpp::project_file model = filled(format);
    EXPECT_EQ(model.file.creator, "Tarvena");
    EXPECT_EQ(model.file.code_page, "1252");
    EXPECT_EQ(model.defaults.work_format, 7);
    EXPECT_EQ(model.currency.symbol, "EUR");
    EXPECT_EQ(model.currency.symbol_position, 3);
    EXPECT_EQ(model.currency.digits, 1);
    EXPECT_EQ(model.currency.decimal_separator, ",");
    EXPECT_EQ(model.project.company, "ACME");
    EXPECT_EQ(model.project.manager, "");
    EXPECT_EQ(model.project.keywords, "bridge");
    EXPECT_EQ(model.project.start_date, mpp_export_day(2024, 3, 4, 8));
    // Category, status date and creation date are filled for XML alone; for MPX they stay empty or
    // 0, which is no date.
    EXPECT_EQ(model.project.category, xml ? "Civil" : "");
    EXPECT_EQ(model.project.status_date, xml ? mpp_export_day(2024, 3, 4, 8) : 0);
    EXPECT_EQ(model.project.creation_date, xml ? mpp_export_day(2024, 1, 2, 0) : 0);
    // This definition names the custom field that carries the activity IDs, the values by which
    // taskOf finds its tasks. Both formats have it in the model.
    ASSERT_EQ(model.project.extended_attributes.count("1"), 1u);
    EXPECT_EQ(model.project.extended_attributes.at("1")->alias, "Tarvena ID");
    EXPECT_EQ(model.project.extended_attributes.at("1")->field_id, "188743731");
  }
}

TEST_F(MpxmlExportTest, TaskFieldsFromTheActivities) {
  const mpp::project_file xml = filled(MpxmlFormat::MsXml);
  const mpp::project_file mpx = filled(MpxmlFormat::Mpx);
  // The task with unique ID 0 stands for the project as a whole, above the activities at outline
  // level 1.
  const mpp::task& summary = *xml.tasks.at(0);
  EXPECT_TRUE(summary.summary);
  EXPECT_EQ(summary.outline_number, "0");
  EXPECT_EQ(summary.id, 0);

  const mpp::task& survey = taskOf(xml, fixture.survey);
  EXPECT_EQ(survey.name, fixture.survey->getDescription());
  EXPECT_EQ(survey.start, mpp_export_day(2024, 3, 4, 8));
  // Five working days from Monday 4 March at 8:00 end on Friday 8 March at 17:00, not at the
  // midnight after it.
  EXPECT_EQ(survey.finish, mpp_export_day(2024, 3, 8, 17));
  EXPECT_EQ(survey.duration.seconds, 5 * 28800);
  // Tenths of a minute in XML, seconds in MPX.
  EXPECT_EQ(survey.total_slack.seconds, 2 * 4800);
  // Two days are 57600 seconds. A tenth of a minute is 6 seconds, so the XML model holds 57600 / 6
  // = 9600 in the same member. Code that reads total_slack has to know the format.
  EXPECT_EQ(taskOf(mpx, fixture.survey).total_slack.seconds, 2 * 28800);
  EXPECT_FALSE(survey.critical);
  EXPECT_EQ(survey.cost, 12345000);
  EXPECT_EQ(survey.actual_cost, 0);
  // Nothing has been spent yet, so the whole cost, 1234.50, remains.
  EXPECT_EQ(survey.remaining_cost, survey.cost);
  EXPECT_EQ(survey.calendar_uid, 1);
  EXPECT_EQ(survey.outline_level, 1);

  const mpp::task& foundations = taskOf(xml, fixture.foundations);
  EXPECT_TRUE(foundations.critical);
  EXPECT_EQ(foundations.constraint_type, 6);
  // A constraint on a start carries the beginning of the working day, 8:00; the one on Handover's
  // finish further down carries its end, 17:00.
  EXPECT_EQ(foundations.constraint_date, mpp_export_day(2024, 3, 13, 8));
  ASSERT_EQ(foundations.predecessors.size(), 1u);
  EXPECT_EQ(foundations.predecessors[0].task_uid, survey.uid);
  EXPECT_EQ(foundations.predecessors[0].type, 1);
  // Two days: written as 9600 tenths of a minute.
  EXPECT_EQ(mpp::signed_seconds(foundations.predecessors[0].link_lag), 2 * 28800);

  const mpp::task& handover = taskOf(xml, fixture.handover);
  EXPECT_TRUE(handover.milestone);
  // The MPX model does not flag the same activity as a milestone.
  EXPECT_FALSE(taskOf(mpx, fixture.handover).milestone);
  EXPECT_EQ(handover.constraint_type, 3);
  EXPECT_EQ(handover.constraint_date, mpp_export_day(2024, 3, 25, 17));
  EXPECT_EQ(handover.calendar_uid, 2);
  ASSERT_EQ(handover.predecessors.size(), 2u);
  EXPECT_EQ(handover.predecessors[1].type, 2);
  // The sign is kept apart from the seconds in a duration, so the lead of one day is compared
  // through signed_seconds.
  EXPECT_EQ(mpp::signed_seconds(handover.predecessors[1].link_lag), -28800);

  const mpp::task& mobilise = taskOf(xml, fixture.mobilise);
  // For a completed activity the duration is the actual one, and the early and late dates checked
  // below are the actual dates.
  EXPECT_EQ(mobilise.duration.seconds, mobilise.actual_duration.seconds);
  EXPECT_EQ(mobilise.duration.seconds, 4 * 28800);
  EXPECT_EQ(fixture.mobilise->getActualDuration().count, 4);
  EXPECT_EQ(mobilise.early_start, mobilise.actual_start);
  EXPECT_EQ(mobilise.late_finish, mobilise.actual_finish);
  EXPECT_EQ(mobilise.actual_start, mpp_export_day(2024, 2, 26, 8));

  const mpp::task& commissioning = taskOf(xml, fixture.commissioning);
  // This activity is in progress, and its early start follows its start date.
  EXPECT_EQ(commissioning.early_start, commissioning.start);
  EXPECT_DOUBLE_EQ(commissioning.physical_percent_complete, 40);
}

TEST_F(MpxmlExportTest, CalendarsResourcesAndAssignments) {
  const mpp::project_file model = filled(MpxmlFormat::MsXml);
  ASSERT_EQ(model.calendars.size(), 2u);
  const mpp::calendar& standard = *model.calendars.at("Standard");
  // Calendars are keyed by name while the project refers to its calendar by unique ID, so the two
  // have to agree.
  EXPECT_EQ(model.project.calendar_uid, standard.uid);
  EXPECT_EQ(standard.week_days[0].day_working, mpp::day_non_working);
  EXPECT_EQ(standard.week_days[6].working_time_count, 0);
  EXPECT_EQ(standard.week_days[1].working_time_count, 2);
  EXPECT_EQ(standard.week_days[1].working_times[1].to_time.seconds, 61200);
  ASSERT_EQ(standard.exceptions.size(), 1u);
  EXPECT_EQ(standard.exceptions[0]->from_date, mpp_export_day(2024, 3, 29, 0));
  // The exception covers 29 March from midnight to 23:59, one minute short of the next day, so
  // that it does not reach into 30 March.
  EXPECT_EQ(standard.exceptions[0]->to_date, mpp_export_day(2024, 3, 29, 0) + 23 * 3600 + 59 * 60);

  ASSERT_EQ(model.resources.size(), 1u);
  const mpp::resource& crane = *model.resources.begin()->second;
  // The number is derived from the resource's UUID, so it is the same in each export and needs no
  // stored counter.
  EXPECT_EQ(crane.uid, static_cast<std::int32_t>(uuidModulo(fixture.crane->uuid(), 699999)));
  EXPECT_EQ(crane.type, 1);
  EXPECT_EQ(crane.accrue_at, 2);
  // 50.00 with format 3, per day; the cost per use below is 100.00. Both are in ten-thousandths.
  EXPECT_EQ(crane.standard_rate, 500000);
  EXPECT_EQ(crane.standard_rate_format, 3);
  EXPECT_EQ(crane.cost_per_use, 1000000);

  // 40 units in total over 5 days, on a crane of 8: one crane each day.
  const mpp::task& survey = taskOf(model, fixture.survey);
  ASSERT_EQ(survey.assignments.size(), 1u);
  const mpp::assignment& lift = *survey.assignments.begin()->second;
  EXPECT_EQ(lift.resource_uid, crane.uid);
  EXPECT_EQ(lift.task_uid, survey.uid);
  // 40 units over 5 days are 8 a day, and 8 / 8 gives 1.0, the whole crane.
  EXPECT_DOUBLE_EQ(lift.units, 1.0);
  // Derived from both UUIDs of the pair. This is the plain remainder, which holds as long as no
  // other assignment has taken it.
  EXPECT_EQ(lift.uid,
            static_cast<std::int32_t>(uuidPairModulo(fixture.survey->getUuid(), fixture.crane->uuid(), 6999990)));
}

// Two activity and resource pairs whose UUIDs sum to the same remainder
// (survey ...01 with the crane ...c1, foundations ...02 with a hoist ...c0)
// still get assignments of different unique IDs, in both formats and read
// back: a reader keys assignments by them. The first keeps its remainder.
TEST_F(MpxmlExportTest, AssignmentUidsStayUniqueWhenTheirPairsMeet) {
  auto hoist = std::make_shared<Resource>("Hoist", ResourceType::NonLabor, "Hours", 8.0, BaseUnit::Days, 8,
                                          currency_t{50000}, currency_t{0},
                                          uuid_of("00000000-0000-0000-0000-0000000000c0"));
  fixture.storepoint->resources().addResource(hoist);
  fixture.storepoint->resources().addAssignment(ResourceAssignment{fixture.foundations->getUuid(), hoist,
                                                                   ResourceAssignment::FixedType::Base, 1.0,
                                                                   ResourceAssignmentAccrueAt::Prorated});
  const std::uint64_t met = uuidPairModulo(fixture.survey->getUuid(), fixture.crane->uuid(), 6999990);
  // A precondition, not a result: if the fixture's UUIDs changed and the pairs no longer met, the
  // checks below would pass without testing anything.
  ASSERT_EQ(uuidPairModulo(fixture.foundations->getUuid(), hoist->uuid(), 6999990), met);
  // Collects the IDs in the order of the maps, so the lists of two exports can be compared as they
  // are.
  const auto uidsOf = [](const mpp::project_file& model) {
    std::vector<std::int32_t> uids;
    for (const auto& [key, task] : model.tasks) {
      for (const auto& [uid, assignment] : task->assignments) {
        uids.push_back(assignment->uid);
      }
    }
    return uids;
  };
  for (const MpxmlFormat format : {MpxmlFormat::Mpx, MpxmlFormat::MsXml}) {
    SCOPED_TRACE(static_cast<int>(format));
    const mpp::project_file model = filled(format);
    std::vector<std::int32_t> uids = uidsOf(model);
    ASSERT_EQ(uids.size(), 3u);
    EXPECT_EQ(taskOf(model, fixture.survey).assignments.begin()->second->uid, static_cast<std::int32_t>(met));
    std::sort(uids.begin(), uids.end());
    // Equal numbers are neighbours after sorting, so adjacent_find reaching the end means there
    // are no duplicates.
    EXPECT_EQ(std::adjacent_find(uids.begin(), uids.end()), uids.end());
    // A second export must give the same IDs in the same places. The list is collected again
    // because uids has been sorted by now.
    EXPECT_EQ(uidsOf(filled(format)), uidsOf(model));
  }
  std::istringstream in(written(MpxmlFormat::MsXml));
  mpp::project_file back;
  mpp::xml_reader(in, back).read();
  std::vector<std::int32_t> read = uidsOf(back);
  // With two equal IDs one assignment could replace the other in the reader's map, so the count is
  // checked before uniqueness.
  ASSERT_EQ(read.size(), 3u);
  std::sort(read.begin(), read.end());
  EXPECT_EQ(std::adjacent_find(read.begin(), read.end()), read.end());
}

// Percent complete is progress: an activity not started writes 0 for the
// task and its assignments even when its at-completion duration outruns its
// remaining one (an import measures it over the current period: a task whose
// dates span a day more than its duration); a reader would open it as
// started. Started activities write their at-completion percent complete.
TEST_F(MpxmlExportTest, PercentCompleteIsZeroUntilAnActivityStarts) {
  fixture.survey->setCurrentNextDate(at(2024, 3, 12));
  fixture.survey->setAtCompletionDuration(days(6));
  ASSERT_FALSE(fixture.survey->isStarted());
  // Both preconditions matter: the activity has not started and yet its at-completion percentage
  // is above 0. Without this the expected 0 would prove nothing.
  ASSERT_GT(fixture.survey->getAtCompletionPercentComplete().value, 0.0);
  ASSERT_TRUE(fixture.commissioning->isInProgress());
  struct Case {
    const Activity* activity;
    double percent;
  };
  // The activity holds a fraction and the model a percentage, hence the factor of 100.
  const double inProgress = fixture.commissioning->getAtCompletionPercentComplete().value * 100.0;
  ASSERT_GT(inProgress, 0.0);
  for (const MpxmlFormat format : {MpxmlFormat::Mpx, MpxmlFormat::MsXml}) {
    SCOPED_TRACE(static_cast<int>(format));
    const mpp::project_file model = filled(format);
    for (const Case& c : {Case{fixture.survey, 0.0}, Case{fixture.foundations, 0.0},
                          Case{fixture.commissioning, inProgress}, Case{fixture.mobilise, 100.0}}) {
      SCOPED_TRACE(c.activity->getId());
      EXPECT_DOUBLE_EQ(taskOf(model, c.activity).percent_complete, c.percent);
    }
    const mpp::task& survey = taskOf(model, fixture.survey);
    ASSERT_EQ(survey.assignments.size(), 1u);
    EXPECT_DOUBLE_EQ(survey.assignments.begin()->second->percent_work_complete, 0.0);
  }
}

// Each assignment carries its work and cost, planned, so far and (where the
// format has the fields) remaining, and its percent work complete, as the
// format's own reader reads them:
// a unit is the resource's units per base of its monetary base, so that work
// at the rate written is the cost.
TEST_F(MpxmlExportTest, AssignmentsCarryTheirWorkAndCost) {
  // Two days done and three to go make five in total, so 2 / 5 of the 40 units, 16, are used so
  // far.
  fixture.survey->setActualStart(at(2024, 3, 4));
  fixture.survey->setActualDuration(BaseSpan{2, BaseUnit::Days});
  fixture.survey->setRemainingDuration(BaseSpan{3, BaseUnit::Days});
  const ResourceStatusing statusing = fixture.project.resourceStatusing();
  const ResourceAssignment& held = *fixture.storepoint->resources().assignmentsOfActivity(fixture.survey->getUuid()).begin();
  // 40 units of the crane, 8 a day: 320 days of 8 hours; 16 units so far.
  ASSERT_DOUBLE_EQ(held.totalUnits(*fixture.survey, statusing), 40.0);
  ASSERT_DOUBLE_EQ(held.units(*fixture.survey, statusing), 16.0);
  // One unit is 8 days of 8 hours, 230400 seconds.
  constexpr std::int64_t unit_seconds = 8 * 8 * 3600;
  // At 50 a day for 8 units a unit costs 400, and 100 a use.
  const mpp::currency total = mppMoney(held.totalCost(*fixture.survey, statusing).value);
  const mpp::currency so_far = mppMoney(held.cost(*fixture.survey, statusing).value);
  // 40 units at 400 are 16000, plus 100 for the use: 16100. So far 16 units give 6400 plus the
  // same 100: 6500. The factor 10000 turns them into the model's money unit.
  ASSERT_EQ(total, 16100 * 10000);
  ASSERT_EQ(so_far, 6500 * 10000);
  const double done = fixture.survey->getAtCompletionPercentComplete().value * 100.0;
  ASSERT_GT(done, 0.0);

  struct Case {
    MpxmlFormat format;
    // MPX record 75 has no remaining work or cost, nor percent work complete.
    bool remaining;
  };
  for (const Case& c : {Case{MpxmlFormat::Mpx, false}, Case{MpxmlFormat::MsXml, true}}) {
    SCOPED_TRACE(static_cast<int>(c.format));
    std::istringstream in(written(c.format));
    mpp::project_file back;
    if (c.format == MpxmlFormat::Mpx) {
      mpp::read_mpx(in, back);
    } else {
      mpp::xml_reader(in, back).read();
    }
    // Takes the unique ID from a freshly filled model, because the activity ID does not come back
    // from MPX and taskOf could not search the read model. This works since the export numbers
    // tasks the same way each time.
    const std::int32_t surveyUid = taskOf(filled(c.format), fixture.survey).uid;
    ASSERT_TRUE(back.tasks.contains(surveyUid));
    const mpp::task& survey = *back.tasks.at(surveyUid);
    ASSERT_EQ(survey.assignments.size(), 1u);
    const mpp::assignment* lift = survey.assignments.begin()->second.get();
    EXPECT_EQ(lift->work.seconds, 40 * unit_seconds);
    EXPECT_EQ(lift->actual_work.seconds, 16 * unit_seconds);
    EXPECT_EQ(lift->cost, total);
    EXPECT_EQ(lift->actual_cost, so_far);
    // 40 - 16 = 24 units remain. For MPX the members stay 0, as the record has no fields for them.
    EXPECT_EQ(lift->remaining_work.seconds, c.remaining ? 24 * unit_seconds : 0);
    EXPECT_EQ(lift->remaining_cost, c.remaining ? total - so_far : 0);
    // The percentage has passed through text, so it is compared with a tolerance and not exactly.
    EXPECT_NEAR(lift->percent_work_complete, c.remaining ? done : 0.0, 1e-4);
  }
}

TEST_F(MpxmlExportTest, UniqueIdsFromImportedNumbersThenCreationOrderThenHashes) {
  const UserDefinedField imported("Unique ID (Imported)", UserDefinedFieldType::Number, generate_uuid());
  fixture.storepoint->addUserDefinedField(imported);
  // Changes are made on a copy that is then stored under the same UUID, so the storepoint replaces
  // the activity and the links to it still hold.
  Activity copy = *fixture.handover;
  copy.setUserDefinedValue(imported.uuid(), 42.0);
  fixture.storepoint->setActivity(copy, Storepoint::ByUuid);
  Activity text = *fixture.mobilise;
  // A text that only begins with a number must not count as an imported ID: Mobilise is expected
  // to get 3 from its creation order, not 42.
  text.setUserDefinedValue(imported.uuid(), std::string("42abc"));
  fixture.storepoint->setActivity(text, Storepoint::ByUuid);
  const auto created = [&](Activity* activity, int day) {
    Activity changed = *activity;
    changed.setCreationTime(at(2024, 1, day));
    fixture.storepoint->setActivity(changed, Storepoint::ByUuid);
  };
  created(fixture.commissioning, 1);
  created(fixture.survey, 2);
  // The same time as Survey on purpose. Creation order cannot tell the two apart, so only one of
  // them can have the number 2.
  created(fixture.foundations, 2);
  created(fixture.mobilise, 3);
  created(fixture.handover, 4);

  const MppTaskUids uids = assignMppTaskUids(*fixture.storepoint, {});
  // An imported number comes first, though Handover is the last one created.
  EXPECT_EQ(uids.activities.at(fixture.handover->getUuid()), 42);
  // 42 is taken: creation order, after Commissioning and Survey.
  EXPECT_EQ(uids.activities.at(fixture.commissioning->getUuid()), 1);
  EXPECT_EQ(uids.activities.at(fixture.survey->getUuid()), 2);
  EXPECT_EQ(uids.activities.at(fixture.mobilise->getUuid()), 3);
  // Created in the same second as Survey: a hashed number.
  const std::int32_t hashed = uids.activities.at(fixture.foundations->getUuid());
  // Above the numbers given by creation order and below the limit of the hash, so it does not meet
  // 1, 2 or 3.
  EXPECT_GT(hashed, 3);
  EXPECT_LT(hashed, 399999);
  // The same input has to give the same number, or tasks would change their IDs from one export to
  // the next.
  EXPECT_EQ(mppMixUid(0, 1, 399999), mppMixUid(0, 1, 399999));
}

TEST_F(MpxmlExportTest, BandsAreSummaryTasksInXmlAndLeftOutOfMpx) {
  const ActivityCode* area = fixture.storepoint->getActivityCodeByName("Area");
  ASSERT_NE(area, nullptr);
  fixture.layout->codeOptions().synchronize();
  std::vector<CodeOption> options = fixture.layout->codeOptions().options();
  for (CodeOption& option : options) {
    // Leaves Area as the one code shown, so the layout groups activities by it and nothing else.
    // The options are edited as a copy and take effect with setOptions.
    option.shown = option.code == area->uuid();
  }
  fixture.layout->codeOptions().setOptions(options);

  const mpp::project_file xml = filled(MpxmlFormat::MsXml);
  std::vector<std::string> xmlRows;
  for (const auto& [uid, task] : xml.tasks) {
    if (uid != 0) {
      // Rows look like "3 1.2 band". The ID stands in front so that stoi in the sort below reads
      // it and orders 10 after 9, which comparing texts would not.
      xmlRows.push_back(std::to_string(task->id) + " " + task->outline_number + (task->summary ? " band" : ""));
    }
  }
  std::sort(xmlRows.begin(), xmlRows.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a) < std::stoi(b);
  });
  bool banded = false;
  for (const auto& [uid, task] : xml.tasks) {
    if (uid != 0 && task->summary) {
      banded = true;
      // Activities without an Area value are collected in a band of their own.
      EXPECT_TRUE(task->name == "North" || task->name == "South" || task->name == "No value assigned") << task->name;
    }
  }
  EXPECT_TRUE(banded);

  const mpp::project_file mpx = filled(MpxmlFormat::Mpx);
  std::vector<std::int32_t> ids;
  for (const auto& [uid, task] : mpx.tasks) {
    EXPECT_TRUE(uid == 0 || !task->summary);
    // Without bands there is nothing to nest, so each activity is at level 1 and only the
    // project's task is at 0.
    EXPECT_EQ(task->outline_level, uid == 0 ? 0 : 1);
    if (uid != 0) {
      ids.push_back(task->id);
    }
  }
  std::sort(ids.begin(), ids.end());
  // The IDs run from 1 to 5 without gaps: bands left out of MPX do not use up numbers.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // The difference between the two models is exactly the band rows; the project's task is in both
  // and cancels out.
  EXPECT_EQ(xml.tasks.size(), mpx.tasks.size() + (xmlRows.size() - ids.size()));
}

TEST_F(MpxmlExportTest, ExportedProjectsImportBack) {
  fixture.project.setTitle("Golden");
  for (const MpxmlFormat format : {MpxmlFormat::Mpx, MpxmlFormat::MsXml}) {
    SCOPED_TRACE(static_cast<int>(format));
    const bool xml = format == MpxmlFormat::MsXml;
    std::istringstream in(written(format));
    testing::LogCapture log;
    const FileProgress progress;
    // Imports through the public functions, so that this covers the whole way from project to text
    // and back to a project.
    const std::unique_ptr<Project> back =
        xml ? import_msxml(in, "Back", progress) : import_mpx(in, "Back", progress);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), "Golden");
    const Storepoint& storepoint = *back->currentStorepoint();
    // The project's summary row is no activity in either format; the
    // activity IDs come back from XML's custom field only.
    EXPECT_EQ(storepoint.activityCount(), 5u);
    for (const Activity* original : {fixture.survey, fixture.foundations, fixture.handover, fixture.mobilise}) {
      SCOPED_TRACE(original->getId());
      const Activity* found = nullptr;
      for (const auto& held : storepoint.activities()) {
        // Matched by description, since MPX does not bring the activity IDs back. The fixture's
        // descriptions therefore have to be different from each other.
        if (held->getDescription() == original->getDescription()) {
          found = held.get();
        }
      }
      ASSERT_NE(found, nullptr);
      if (xml) {
        EXPECT_EQ(found->getId(), original->getId());
      }
      // A completed activity is skipped here: its exported duration is the actual one and need not
      // equal its original duration.
      if (!original->isComplete()) {
        EXPECT_EQ(found->getOriginalDuration().count, original->getOriginalDuration().count);
      }
      EXPECT_EQ(constraint_type(found->getConstraint()), constraint_type(original->getConstraint()));
      const auto expectedDate = constraint_date(original->getConstraint());
      const auto gotDate = constraint_date(found->getConstraint());
      // Has to stop the test on a difference, as gotDate is dereferenced below when only
      // expectedDate has been checked.
      ASSERT_EQ(gotDate.has_value(), expectedDate.has_value());
      if (expectedDate) {
        // Compares the day alone, because the export adds a time of day, 8:00 or 17:00, to the
        // constraint date.
        EXPECT_EQ(gotDate->date(), expectedDate->date());
      }
    }
    // The finish milestone comes back as one (XML: a milestone at the end
    // of its day), and so its links keep their types.
    for (const auto& held : storepoint.activities()) {
      if (held->getDescription() == fixture.handover->getDescription()) {
        EXPECT_EQ(held->getType(), ActivityType::FinishMilestone);
        EXPECT_EQ(held->currentNext(), fixture.handover->currentNext());
      }
    }
    std::vector<std::string> links;
    for (const Relationship& relationship : storepoint.getRelationships()) {
      // Each link becomes a text of predecessor, type and lag. Both lists are sorted, so the order
      // in which the import creates links does not matter.
      links.push_back(relationship.predecessor()->getDescription() + " " + std::string(relationship.typeName()) +
                      " " + std::to_string(relationship.lag().count));
    }
    std::sort(links.begin(), links.end());
    std::vector<std::string> expected;
    for (const Relationship& relationship : fixture.storepoint->getRelationships()) {
      // Lags come back as whole days; 16 hours of work are two of them.
      const BaseSpan lag = relationship.lag();
      const std::int32_t days = lag.unit == BaseUnit::Hours ? lag.count / 8 : lag.count;
      expected.push_back(relationship.predecessor()->getDescription() + " " + std::string(relationship.typeName()) +
                         " " + std::to_string(days));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(links, expected);
  }
}

// Durations, lags and floats in both formats are work: whole 8-hour days,
// and spans under a day as that many hours, minutes or seconds of work
// wherever they start (a late-evening start takes no day away).
TEST(MppSpanDuration, SpansBecomeSecondsOfWork) {
  struct Case {
    BaseSpan span;
    DateTime from;
    std::int64_t seconds;
  };
  const DateTime monday = testing::at(2024, 3, 4);
  // 22:00, so that four hours run past midnight and past the end of the working day.
  const DateTime evening = monday + boost::posix_time::hours(22);
  // The last two cases have no start date: hours need none and keep their value, while a count of
  // days gives 0 without one.
  const Case cases[] = {
      {BaseSpan{3, BaseUnit::Days}, monday, 3 * 28800},
      {BaseSpan{-1, BaseUnit::Days}, monday, -28800},
      {BaseSpan{16, BaseUnit::Hours}, monday, 16 * 3600},
      {BaseSpan{4, BaseUnit::Hours}, evening, 4 * 3600},
      {BaseSpan{-6, BaseUnit::Hours}, monday, -6 * 3600},
      {BaseSpan{90, BaseUnit::Minutes}, monday, 5400},
      {BaseSpan{45, BaseUnit::Seconds}, monday, 45},
      {BaseSpan{4, BaseUnit::Hours}, DateTime(), 4 * 3600},
      {BaseSpan{2, BaseUnit::Days}, DateTime(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(span_to_string(c.span));
    EXPECT_EQ(mpp::signed_seconds(mppSpanDuration(c.span, c.from)), c.seconds);
  }
}

// An hourly schedule keeps its durations and lags in both formats.
TEST_F(MpxmlExportTest, HourSpansAreExportedAsHoursOfWork) {
  fixture.storepoint->setBaseUnit(BaseUnit::Hours);
  // Four hours are half a day, so a conversion to whole days would show up as 0 or 28800 seconds.
  fixture.survey->setOriginalDurationValue(BaseSpan{4, BaseUnit::Hours});
  for (const MpxmlFormat format : {MpxmlFormat::Mpx, MpxmlFormat::MsXml}) {
    SCOPED_TRACE(static_cast<int>(format));
    const mpp::project_file model = filled(format);
    const mpp::task& survey = taskOf(model, fixture.survey);
    EXPECT_EQ(survey.duration.seconds, 4 * 3600);
    const mpp::task& commissioning = taskOf(model, fixture.commissioning);
    ASSERT_EQ(commissioning.predecessors.size(), 1u);
    EXPECT_EQ(commissioning.predecessors[0].type, 3);
    EXPECT_EQ(mpp::signed_seconds(commissioning.predecessors[0].link_lag), 16 * 3600);
  }
  const std::string mpx = written(MpxmlFormat::Mpx);
  // The link to the task with ID 1: 16 hours over an 8-hour day are written as 2. The 0.5 searched
  // for next is the duration of four hours.
  EXPECT_NE(mpx.find(",1SS+2,"), std::string::npos);
  EXPECT_NE(mpx.find("$0.00,$0.00,0.5,"), std::string::npos);
  const std::string xml = written(MpxmlFormat::MsXml);
  // 16 hours are 57600 seconds, or 9600 tenths of a minute. The search text includes line feeds
  // and indentation, so it depends on the layout of the XML as well.
  EXPECT_NE(xml.find("<Type>3</Type>\n        <CrossProject>0</CrossProject>\n        <LinkLag>9600</LinkLag>"),
            std::string::npos);
}

TEST_F(MpxmlExportTest, FilesAreWrittenWholeAndOnlyFromAGanttLayout) {
  // A random name keeps runs at the same time, or files left from an earlier one, out of each
  // other's way.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("mpxml_export_" + boost::uuids::to_string(generate_uuid()));
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(export_mpx_file(fixture.project, *fixture.layout, folder / "golden.mpx"));
  EXPECT_TRUE(export_msxml_file(fixture.project, *fixture.layout, folder / "golden.xml"));
  EXPECT_GT(std::filesystem::file_size(folder / "golden.mpx"), 0u);
  EXPECT_GT(std::filesystem::file_size(folder / "golden.xml"), 0u);
  std::error_code error;
  // The folder "missing" is not there and the export does not create it, so it returns false and
  // gives the reason in error.
  EXPECT_FALSE(export_mpx_file(fixture.project, *fixture.layout, folder / "missing" / "golden.mpx", &error));
  EXPECT_TRUE(error);
  std::filesystem::remove_all(folder);

  std::string message;
  // A Gantt layout is handed back as it is; any caller can then use the result as the layout to
  // export. Another kind gives a null pointer and a message.
  EXPECT_EQ(mpxml_export_layout(fixture.layout, &message), fixture.layout);
  NetworkLayout network(generate_uuid(), "Network");
  EXPECT_EQ(mpxml_export_layout(&network, &message), nullptr);
  EXPECT_FALSE(message.empty());
}

} // namespace
} // namespace tvx

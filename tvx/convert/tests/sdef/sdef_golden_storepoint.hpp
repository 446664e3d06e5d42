/*
 * Builds in memory the project that the export tests write out, together with two settings records
 * for it. The constructor fills the storepoint in a fixed order: calendars, then activity codes,
 * then activities, because the activities pick their calendars by list index and their code values
 * through the uuids kept in codes. The settings functions take the finished project since they map
 * fields to those same uuids. The golden files hold the resulting text byte for byte, so a changed
 * date, name or number here can change them. The helpers report through GoogleTest, so the project
 * is meant to be built inside a running test.
 */
#pragma once

// A hand-built project whose storepoint carries every SDEF record: twelve
// calendars (weekends, dated and yearless holidays, more than fifteen on one
// calendar, a name cut inside a character), tasks, milestones and a hammock
// with clashing and digit-free IDs, every constraint type, eight mapped
// activity codes with values to cut, all four link types with lags in days,
// hours and weeks, resource assignments and activities in every state.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/project/sdef_export_settings.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tvx::testing {

// The start of the day as a time, for activities and constraints; sdef_date below gives the plain
// date that calendar rules take.
inline DateTime sdef_day(int year, int month, int day) {
  return DateTime(Date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                       static_cast<unsigned short>(day)));
}

inline Date sdef_date(int year, int month, int day) {
  return Date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
              static_cast<unsigned short>(day));
}

// The project and its storepoint, with the uuids of the mapped codes.
struct SdefGoldenProject {
  Project project;
  // Comes from project and is used only as long as project lives.
  Storepoint* storepoint = nullptr;
  // Indexed by the numeric value of SdefCodeField; addCode fills one entry for each field.
  boost::uuids::uuid codes[8]{};

  SdefGoldenProject() {
    storepoint = project.createStorepoint("Golden", false);
    storepoint->setStartDate(sdef_day(2024, 1, 8));
    storepoint->setDataDate(sdef_day(2024, 3, 4));
    // Cost to date follows the physical percent complete, which is why B1000 and A1010 are given
    // 0.5 and 0.25 further down.
    project.setCostToDateCalculation(CostToDateCalculation::PhysicalPercentComplete);
    addCalendars();
    addCodes();
    addActivities();
  }

  void addCalendars() {
    auto fiveDay = std::make_unique<Calendar>("5 Day");
    // Days 0 and 6 are the weekend.
    fiveDay->addNonWork(std::make_unique<InternalWeekly>(0));
    fiveDay->addNonWork(std::make_unique<InternalWeekly>(6));
    // Christmas every year from the year before the project: yearless.
    fiveDay->addNonWork(std::make_unique<Yearly>(sdef_date(2023, 12, 25), Date(boost::date_time::pos_infin), 1, 0,
                                                 false, 0));
    // Independence day monthly every twelve months, from 2024: yearless.
    fiveDay->addNonWork(std::make_unique<Monthly>(sdef_date(2024, 7, 4), Date(boost::date_time::pos_infin), 12, 0,
                                                  false, 0));
    // Every second year, and a limited rule: always dated.
    fiveDay->addNonWork(std::make_unique<Yearly>(sdef_date(2024, 1, 1), Date(boost::date_time::pos_infin), 2, 0,
                                                 false, 0));
    // Yearly like the Christmas rule, but the 3 where the others pass 0 makes it the limited one.
    fiveDay->addNonWork(std::make_unique<Yearly>(sdef_date(2024, 5, 27), Date(boost::date_time::pos_infin), 1, 3,
                                                 false, 0));
    // Sixteen single days in February, one of them twice (written once).
    for (int day = 1; day <= 16; ++day) {
      // The end date is not part of the rule: day 16 runs from 16 to 17 February and takes out
      // only the 16th.
      fiveDay->addNonWork(std::make_unique<Daily>(sdef_date(2024, 2, day), sdef_date(2024, 2, day + 1), 1, 0));
    }
    // Covers 1 February again, this time by a weekly rule, so the same day comes from two kinds of
    // rule.
    fiveDay->addNonWork(std::make_unique<Weekly>(sdef_date(2024, 2, 1), sdef_date(2024, 2, 2), 1, 0));
    // Every two weeks in March; a rule outside the project gives nothing.
    fiveDay->addNonWork(std::make_unique<Weekly>(sdef_date(2024, 3, 1), sdef_date(2024, 4, 1), 2, 0));
    // The latest activity ends in June 2027, so these days of 2030 lie outside the project.
    fiveDay->addNonWork(std::make_unique<Daily>(sdef_date(2030, 1, 1), sdef_date(2030, 1, 5), 1, 0));
    // Taken before the move, which leaves fiveDay empty. The calendar becomes the default only
    // once the storepoint has it.
    Calendar* fiveDayCalendar = fiveDay.get();
    storepoint->addCalendar(std::move(fiveDay));
    storepoint->setDefaultCalendar(fiveDayCalendar);

    storepoint->addCalendar(std::make_unique<Calendar>("7 Day"));
    // These fill positions 3 to 10, so the night calendar lands on position 11 and the last one on
    // 12, where one-character codes are letters and decimal codes have two digits. addActivities
    // reaches them as indexes 10 and 11, so a calendar added before them would shift both.
    for (int position = 3; position <= 10; ++position) {
      storepoint->addCalendar(std::make_unique<Calendar>("Calendar " + std::to_string(position)));
    }
    // 40 bytes; the cut at 30 falls inside the "é" at bytes 30 and 31.
    auto night = std::make_unique<Calendar>("Night shift calendar, zone no\xC3\xA9 1234567");
    // Day 1 is Monday, and 15 January 2024 in the next rule is a Monday too, so that date is
    // already non-work by the weekly rule.
    night->addNonWork(std::make_unique<InternalWeekly>(1));
    night->addNonWork(std::make_unique<Daily>(sdef_date(2024, 1, 15), sdef_date(2024, 1, 16), 1, 0));
    storepoint->addCalendar(std::move(night));
    storepoint->addCalendar(std::make_unique<Calendar>("Twelfth"));
  }

  // Creates a code with its values and notes its uuid under the field. The order of the values
  // matters, as assign picks them by index.
  void addCode(SdefCodeField field, const std::string& name, std::initializer_list<const char*> values) {
    ActivityCode code(name, generate_uuid());
    for (const char* value : values) {
      code.addValue(ActivityCodeValue(value, generate_uuid()));
    }
    codes[static_cast<int>(field)] = code.uuid();
    storepoint->addActivityCode(code);
  }

  // Finds the code through the uuid noted by addCode, so the codes must exist first. An index past
  // the last value throws from at(); a failed ASSERT leaves only this helper, and the building
  // goes on.
  void assign(const Activity* activity, SdefCodeField field, std::size_t value) {
    const ActivityCode* code = storepoint->findActivityCode(codes[static_cast<int>(field)]);
    ASSERT_TRUE(code);
    ASSERT_TRUE(storepoint->assignCode(activity->getUuid(), code->uuid(), code->values().at(value).uuid()));
  }

  // Assigns the code's own "none" value, which is a different state from having no assignment at
  // all: NODIGITS gets it, while MS-5 has no codes.
  void assignNone(const Activity* activity, SdefCodeField field) {
    const ActivityCode* code = storepoint->findActivityCode(codes[static_cast<int>(field)]);
    ASSERT_TRUE(code);
    ASSERT_TRUE(storepoint->assignCode(activity->getUuid(), code->uuid(), code->noneUuid()));
  }

  void addCodes() {
    // Only the first value is a small whole number; the others are a large one, a fraction, a
    // negative number and a blank. Each goes to a different activity below.
    addCode(SdefCodeField::WorkersPerDay, "Crew", {"12", "2500", "3.5", "-4", " "});
    addCode(SdefCodeField::ResponsibilityCode, "Owner", {"RESPONSIBLE", "GC"});
    addCode(SdefCodeField::WorkAreaCode, "Zone", {"ZN1", "NORTH"});
    addCode(SdefCodeField::ModClaimCode, "Claim", {"MOD-123456"});
    addCode(SdefCodeField::BidItemCode, "Bid", {"BID1"});
    // The second value has two characters but three bytes, so a cut after two bytes would split
    // the accented letter.
    addCode(SdefCodeField::PhaseOfWorkCode, "Phase", {"PH", "P\xC3\xA9"});
    addCode(SdefCodeField::CategoryOfWorkCode, "Category", {"AB"});
    addCode(SdefCodeField::FeatureOfWork, "Feature",
            {"Foundations and footings for the main building", "Caf\xC3\xA9 fit-out, stage one, ground fl\xC3\xB6or"});
  }

  // The period ends at next, the start of the day after the last one: A1000 runs from 8 to 13
  // January and so covers the five days 8 to 12. Late and early dates start out equal to the
  // current ones, and callers that need others set them afterwards.
  Activity* add(const std::string& id, const std::string& description, ActivityType type, DateTime start,
                DateTime next, std::int32_t duration) {
    Activity activity(id, storepoint);
    activity.setDescription(description);
    activity.setType(type);
    activity.setCurrentDates(make_date_period(start, next));
    activity.setLateDates(make_date_period(start, next));
    activity.setEarlyDates(make_date_period(start, next));
    // Durations are stored only for types that have one; for other types the argument is ignored.
    if (has_duration_type(type)) {
      activity.setOriginalDurationValue(BaseSpan{duration, BaseUnit::Days});
      activity.setAtCompletionDuration(BaseSpan{duration, BaseUnit::Days});
      activity.setRemainingDuration(BaseSpan{duration, BaseUnit::Days});
    }
    // Callers go on to change the stored activity, not the local one that was moved from.
    // addActivities holds these pointers while it adds more activities, so they have to stay valid
    // as the storepoint grows.
    Activity* stored = storepoint->createActivity(std::move(activity));
    EXPECT_TRUE(stored) << id;
    return stored;
  }

  void relate(Activity* predecessor, Activity* successor, RelationshipType type, BaseSpan lag) {
    // Any result other than 4 fails the test, but only this helper returns early.
    ASSERT_EQ(storepoint->createRelationship(Relationship(predecessor, successor, type, lag, false), false), 4);
  }

  void addActivities() {
    // Finished: both actual dates, no float.
    Activity* done = add("A1000", "Mobilise site", ActivityType::Task, sdef_day(2024, 1, 8), sdef_day(2024, 1, 13), 5);
    // Both actual dates and a remaining duration of 0 make this activity finished.
    done->setActualDates(make_date_period(sdef_day(2024, 1, 8), sdef_day(2024, 1, 13)));
    done->setRemainingDuration(BaseSpan{0, BaseUnit::Days});
    done->setConstraint(constraints::StartNoEarlier{sdef_day(2024, 1, 8)});
    // Shares its number 1000 with A1000; 1001 is free.
    Activity* progress =
        add("B1000", "Excavation in progress, with a description of 45 bytes", ActivityType::Task,
            sdef_day(2024, 1, 15), sdef_day(2024, 3, 16), 45);
    // An actual start without an actual finish: the activity is under way at the data date of 4
    // March, with 10 of its 45 days remaining.
    progress->setActualStart(sdef_day(2024, 1, 15));
    progress->setRemainingDuration(BaseSpan{10, BaseUnit::Days});
    progress->setLateDates(make_date_period(sdef_day(2024, 1, 20), sdef_day(2024, 3, 20)));
    // Stored as given. It does not follow from the late dates, which lie after the current ones
    // and would not make the float negative.
    progress->setTotalFloat(BaseSpan{-12, BaseUnit::Days});
    // Finish constraints name the last day by its end, whereas the period names the start of the
    // next day: the end of 15 March matches the 16 March passed to add.
    progress->setConstraint(constraints::FinishNoLater{end_of_day(sdef_day(2024, 3, 15))});
    // Index 10 is position 11, the night calendar.
    progress->setCalendar(storepoint->calendars()[10].get());
    progress->setBudgetedCost(currency_t{1234567});
    progress->setPhysicalPercentComplete(percent_t{0.5});

    Activity* foundations =
        add("A1010", "Foundations", ActivityType::Task, sdef_day(2024, 3, 18), sdef_day(2024, 3, 30), 10);
    foundations->setLateDates(make_date_period(sdef_day(2024, 3, 21), sdef_day(2024, 4, 4)));
    foundations->setTotalFloat(BaseSpan{3, BaseUnit::Days});
    // Almost a year after the current start of 18 March 2024, so the constraint date and the start
    // date cannot be mistaken for each other in the text.
    foundations->setConstraint(constraints::MustStartOn{sdef_day(2025, 3, 3)});
    foundations->setPhysicalPercentComplete(percent_t{0.25});

    Activity* start = add("MS-5", "Notice to proceed", ActivityType::StartMilestone, sdef_day(2024, 1, 8),
                          sdef_day(2024, 1, 8), 5);
    start->setConstraint(constraints::StartNoLater{sdef_day(2024, 1, 9)});
    Activity* finish = add("FM1", "Handover", ActivityType::FinishMilestone, sdef_day(2027, 6, 12),
                           sdef_day(2027, 6, 12), 0);
    // The end of 11 June and the milestone's own time, the start of 12 June, mark the same day
    // boundary.
    finish->setConstraint(constraints::MustFinishOn{end_of_day(sdef_day(2027, 6, 11))});
    Activity* hammock =
        add("H100", "Site overheads", ActivityType::Hammock, sdef_day(2024, 1, 8), sdef_day(2024, 3, 30), 60);
    hammock->setConstraint(constraints::FinishNoEarlier{end_of_day(sdef_day(2024, 3, 29))});
    // A 14-character ID on a task that runs for more than three years, up to the day of the
    // handover milestone.
    Activity* longId = add("LONGACTIVITY14", "Long programme of works", ActivityType::Task, sdef_day(2024, 4, 1),
                           sdef_day(2027, 6, 12), 1200);
    // This constraint type carries no date.
    longId->setConstraint(constraints::AsLateAsPossible{});
    Activity* plain = add("NODIGITS", "Snagging", ActivityType::Task, sdef_day(2024, 4, 1), sdef_day(2024, 4, 6), 5);
    // Like NODIGITS, this ID has no digits. When numbers are written, NODIGITS comes first in
    // natural order and keeps 0; ZETA then passes 1, which belongs to FM1, and gets 2.
    Activity* other = add("ZETA", "Cleaning", ActivityType::Task, sdef_day(2024, 4, 8), sdef_day(2024, 4, 13), 5);
    // Index 11 is position 12, the last calendar.
    other->setCalendar(storepoint->calendars()[11].get());
    other->setTotalFloat(BaseSpan{0, BaseUnit::Days});

    relate(start, done, RelationshipType::StartToStart, BaseSpan{0, BaseUnit::Days});
    relate(done, progress, RelationshipType::FinishToStart, BaseSpan{-3, BaseUnit::Days});
    // Lags in hours and weeks, unlike those in days, have to be converted before they can be
    // written as days.
    relate(progress, foundations, RelationshipType::FinishToFinish, BaseSpan{30, BaseUnit::Hours});
    relate(foundations, longId, RelationshipType::FinishToStart, BaseSpan{2, BaseUnit::Weeks});
    // The only start-to-finish link, and the one named in the warning that the test with every
    // option off looks for. Its lag has five digits.
    relate(longId, finish, RelationshipType::StartToFinish, BaseSpan{12345, BaseUnit::Days});
    relate(start, hammock, RelationshipType::StartToStart, BaseSpan{0, BaseUnit::Days});
    // Negative like the lag of -3 days above, but in hours, and not a whole number of 24-hour
    // days.
    relate(plain, other, RelationshipType::FinishToStart, BaseSpan{-30, BaseUnit::Hours});
    relate(start, plain, RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days});

    // The last argument is the index into the Crew values: A1000 gets "12", B1000 "2500", A1010
    // "3.5", H100 "-4" and ZETA the blank one.
    assign(done, SdefCodeField::WorkersPerDay, 0);
    assign(progress, SdefCodeField::WorkersPerDay, 1);
    assign(foundations, SdefCodeField::WorkersPerDay, 2);
    assign(hammock, SdefCodeField::WorkersPerDay, 3);
    assignNone(plain, SdefCodeField::WorkersPerDay);
    assign(other, SdefCodeField::WorkersPerDay, 4);
    // Fields with two values are split among the three tasks so that both occur. A1000 gets "GC"
    // and "ZN1", the others "RESPONSIBLE" and "NORTH"; B1000 alone gets the phase and feature
    // texts with accented letters. MS-5, FM1 and LONGACTIVITY14 stay without codes.
    for (const Activity* activity : {done, progress, foundations}) {
      assign(activity, SdefCodeField::ResponsibilityCode, activity == done ? 1 : 0);
      assign(activity, SdefCodeField::WorkAreaCode, activity == done ? 0 : 1);
      assign(activity, SdefCodeField::ModClaimCode, 0);
      assign(activity, SdefCodeField::BidItemCode, 0);
      assign(activity, SdefCodeField::PhaseOfWorkCode, activity == progress ? 1 : 0);
      assign(activity, SdefCodeField::CategoryOfWorkCode, 0);
      assign(activity, SdefCodeField::FeatureOfWork, activity == progress ? 1 : 0);
    }
    assignNone(plain, SdefCodeField::FeatureOfWork);

    // Hours: 40 units in total at 50.000 on Foundations, 25 % done; Tons: a
    // per-day allocation on the ten-day task with cost per use; Each on the
    // budgeted task (no UNIT line there).
    auto labour = std::make_shared<Resource>("Labour", ResourceType::Labor, "Hours", 1.0, BaseUnit::Hours, 1,
                                             currency_t{50000}, currency_t{});
    // The blanks around Tons belong to the unit text.
    auto steel = std::make_shared<Resource>("Steel", ResourceType::Material, " Tons ", 10.0, BaseUnit::Days, 1,
                                            currency_t{99999}, currency_t{2500});
    auto fittings = std::make_shared<Resource>("Fittings", ResourceType::Material, "Each", 10.0, BaseUnit::Days,
                                               1, currency_t{1000}, currency_t{});
    // The resource list and the assignments are given the same shared pointers, so they refer to
    // the same Resource objects.
    storepoint->resources().addResource(labour);
    storepoint->resources().addResource(steel);
    storepoint->resources().addResource(fittings);
    // 40 units at 50.000 come to 2000.000; a quarter of that is 10 units and 500.000.
    storepoint->resources().addAssignment(ResourceAssignment{foundations->getUuid(), labour,
                                                             ResourceAssignment::FixedType::Total, 40.0,
                                                             ResourceAssignmentAccrueAt::Prorated});
    // Steel goes to NODIGITS, whose duration is 5 days, with a base allocation of 2.5 instead of a
    // total.
    storepoint->resources().addAssignment(ResourceAssignment{plain->getUuid(), steel,
                                                             ResourceAssignment::FixedType::Base, 2.5,
                                                             ResourceAssignmentAccrueAt::Prorated});
    storepoint->resources().addAssignment(ResourceAssignment{progress->getUuid(), fittings,
                                                             ResourceAssignment::FixedType::Total, 7.0,
                                                             ResourceAssignmentAccrueAt::Prorated});
    // ZETA gets two assignments, labour here and fittings next, so one activity carries two
    // resources with different units.
    storepoint->resources().addAssignment(ResourceAssignment{other->getUuid(), labour,
                                                             ResourceAssignment::FixedType::Total, 3.0,
                                                             ResourceAssignmentAccrueAt::Prorated});
    storepoint->resources().addAssignment(ResourceAssignment{other->getUuid(), fittings,
                                                             ResourceAssignment::FixedType::Total, 1.0,
                                                             ResourceAssignmentAccrueAt::Prorated});
  }
};

// Every option on, every field mapped, the four texts filled.
inline SdefExportSettings sdef_golden_full_settings(const SdefGoldenProject& golden) {
  // Only the texts and the mapping are set. The switches keep their defaults, so a changed default
  // in SdefExportSettings also changes the file written with this record.
  SdefExportSettings settings;
  settings.project_identifier = "GOLD";
  settings.project_name = "Golden test project with every SDEF record";
  settings.contractor_name = "Example Builders Ltd";
  settings.contract_number = "C12345";
  // Relies on the fields being numbered 0 to 7 without gaps, the same numbers addCode uses as
  // indexes into codes.
  for (int field = 0; field < 8; ++field) {
    settings.code_mapping.emplace(static_cast<SdefCodeField>(field), golden.codes[field]);
  }
  return settings;
}

// Every option off, two fields mapped (one to a code the storepoint lacks).
inline SdefExportSettings sdef_golden_plain_settings(const SdefGoldenProject& golden) {
  SdefExportSettings settings;
  settings.project_identifier = "GLD2";
  settings.project_name = "Plain";
  settings.contractor_name = "Example";
  settings.contract_number = "C2";
  settings.yearless_holidays = false;
  settings.alphanumeric_calendar_codes = false;
  settings.alphanumeric_activity_ids = false;
  // The storepoint has two negative lags, -3 days and -30 hours, that this switch affects.
  settings.negative_lag = false;
  settings.extended_constraint_types = false;
  // Entry 0 belongs to this field only as long as WorkersPerDay has the value 0.
  settings.code_mapping.emplace(SdefCodeField::WorkersPerDay, golden.codes[0]);
  // A freshly made uuid matches no code in the storepoint, so the field stays empty and the export
  // logs the warning that the test looks for.
  settings.code_mapping.emplace(SdefCodeField::FeatureOfWork, generate_uuid());
  return settings;
}

} // namespace tvx::testing

/*
 * Loads project files written as short XML strings and checks the activities that come out. The
 * helpers of the fixture wrap the markup in a file of a chosen version, load it and hand back the
 * storepoint. Many tests concern what may leak between neighbours: values, calendars and code
 * assignments repeated from the activity before, or left over from one that was refused. For these
 * the tests compare activities read together with known values or with the same activities loaded
 * one by one. Others cover old spellings and versions, repairs with their log lines, and damaged
 * values that end the load.
 */
#include "storepoint_file_test.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/code_assignment_store.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

class ActivitiesReader : public testing::StorepointFile {
protected:
  // Loads a file with this single activity and returns it. The children are markup placed inside
  // the element, and the version selects the reading rules. The count is checked without stopping,
  // while at() throws if nothing was stored.
  const Activity& activity(const std::string& attributes, const std::string& version = "5.7",
                           const std::string& children = "") {
    Storepoint& storepoint =
        only("<activities><activity " + attributes + ">" + children + "</activity></activities>", version);
    EXPECT_EQ(storepoint.activityCount(), 1u);
    return *storepoint.activities().at(0);
  }
};

TEST_F(ActivitiesReader, CurrentAttributesAndLegacySpellings) {
  // Current and legacy spellings are mixed on purpose in one element, as are the compact and the
  // dashed forms of a date. Each attribute has to be understood by itself, without a spelling
  // chosen for the whole element.
  const Activity& a = activity("id=\"A1\" uuid=\"00000000-0000-0000-0000-0000000000a1\" description=\"Dig\" "
                               "currentStart=\"20240102T080000\" current_finish=\"2024-01-04T00:00:00\" "
                               "original_duration=\"2 days\" remaining_duration=\"2 days\" notes=\"n\" "
                               "total_cost=\"1000.005\" type=\"Task\"");
  EXPECT_EQ(a.getId(), "A1");
  EXPECT_EQ(a.getDescription(), "Dig");
  EXPECT_EQ(a.getNotes(), "n");
  EXPECT_EQ(a.currentStart(), ptime(date(2024, 1, 2), time_duration(8, 0, 0)));
  // The finish is the moment the activity is over: two days from 2 January end at midnight at the
  // start of 4 January.
  EXPECT_EQ(a.currentNext(), ptime(date(2024, 1, 4)));
  EXPECT_EQ(a.getOriginalDuration(), (BaseSpan{2, BaseUnit::Days}));
  // Thousandths kept as written: rounded once.
  EXPECT_EQ(a.getBudgetedCost(), (currency_t{1000005}));
  EXPECT_EQ(a.getType(), ActivityType::Task);
}

// Amounts, percents and cost accounts of activity after activity, the same
// text again or another: each activity has its own, a percent repaired each
// time it is read; a damaged amount after a good one still ends the load.
TEST_F(ActivitiesReader, RepeatedAmountsPercentsAndAccounts) {
  const std::string first_account = "00000000-0000-0000-0000-0000000000c1";
  const std::string other_account = "00000000-0000-0000-0000-0000000000c2";
  struct Case {
    std::string attributes;
    currency_t budget;
    currency_t toDate;
    double percent;
    // None: the storepoint's own account, as for any activity without one.
    std::optional<boost::uuids::uuid> account;
  };
  // Each row repeats some texts of the row before and changes others, so a value remembered for a
  // repeated text must be dropped when the text changes. Money is held in thousandths: 3.25 is
  // 3250 and 12.5 is 12500. The fifth row has neither a billed amount nor an account, and must not
  // inherit those of the fourth.
  const std::vector<Case> cases{
      {"total_cost=\"0.000000\" billed=\"0.000000\" physical_percent_complete=\"0\" cost_account=\"" +
           first_account + "\"",
       currency_t{0}, currency_t{0}, 0.0, testing::uuid_ending(0xc1)},
      {"total_cost=\"0.000000\" billed=\"3.25\" physical_percent_complete=\"0\" cost_account=\"" + first_account +
           "\"",
       currency_t{0}, currency_t{3250}, 0.0, testing::uuid_ending(0xc1)},
      {"total_cost=\"12.5\" billed=\"3.25\" physical_percent_complete=\"50\" cost_account=\"" + other_account +
           "\"",
       currency_t{12500}, currency_t{3250}, 0.5, testing::uuid_ending(0xc2)},
      {"total_cost=\"12.5\" billed=\"0.000000\" physical_percent_complete=\"250\" cost_account=\"" +
           first_account + "\"",
       currency_t{12500}, currency_t{0}, 0.25, testing::uuid_ending(0xc1)},
      {"total_cost=\"0.000000\" physical_percent_complete=\"250\"", currency_t{0}, currency_t{0}, 0.25,
       std::nullopt},
      {"total_cost=\"7\" billed=\"0.000000\" physical_percent_complete=\"0\" cost_account=\"" + other_account +
           "\"",
       currency_t{7000}, currency_t{0}, 0.0, testing::uuid_ending(0xc2)},
  };
  std::string activities = "<activities>";
  for (std::size_t k = 0; k < cases.size(); ++k) {
    // The number in the ID is the index of the case, which is how the loop below finds the
    // activity again.
    activities += "<activity id=\"A" + std::to_string(k) + "\" explicit=\"true\" " + cases[k].attributes + "/>";
  }
  activities += "</activities>";
  testing::LogCapture log;
  const Storepoint& read = only(activities);
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const Activity* a = read.findActivityById("A" + std::to_string(k));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getBudgetedCost(), cases[k].budget);
    EXPECT_EQ(a->storedCostToDate(), cases[k].toDate);
    EXPECT_DOUBLE_EQ(a->getPhysicalPercentComplete().value, cases[k].percent);
    // An activity that names no account reports the UUID of the storepoint's own cost accounts.
    EXPECT_EQ(a->getCostAccount(), cases[k].account.value_or(read.costAccounts().uuid()));
  }
  // Both activities hold the text 250, one right after the other. A log line for each shows that
  // the repair is not skipped when the text repeats.
  for (const char* id : {"A3", "A4"}) {
    EXPECT_TRUE(log.contains(LogLevel::info,
                             std::string("Repairing physical percent complete 250 of activity ") + id + " to 0.25"));
  }
  for (const std::string damaged : {"total_cost=\"1,5\"", "billed=\"1,5\"", "physical_percent_complete=\"half\""}) {
    SCOPED_TRACE(damaged);
    try {
      // The first activity has good values for all three attributes, so the damaged one is met
      // after a successful reading of the same attribute.
      load(storepoint("", "<activities><activity id=\"A\" total_cost=\"0.000000\" billed=\"0.000000\" "
                          "physical_percent_complete=\"0\"/><activity id=\"B\" " +
                              damaged + "/></activities>"));
      // This records the failure and goes on, so the remaining damaged texts are still tried.
      ADD_FAILURE() << "loaded";
    } catch (const deserialization_user_error& error) {
      // The user gets the general message about a corrupt file, whichever attribute was damaged.
      EXPECT_STREQ(error.what(), file_corrupt_message);
    }
  }
}

TEST_F(ActivitiesReader, MissingIdAndMissingDates) {
  Storepoint& storepoint = only("<activities><activity/><activity/></activities>");
  // Neither activity has an ID, and only one of the two is kept, under a substitute ID.
  ASSERT_EQ(storepoint.activityCount(), 1u);
  const Activity& a = *storepoint.activities().at(0);
  EXPECT_EQ(a.getId(), "ID_MISSING_01");
  EXPECT_EQ(a.currentStart().time_of_day(), time_duration(0, 0, 0));
  // Without dates in the file the activity starts at midnight and lasts one day. The day itself is
  // not checked, as it depends on the clock.
  EXPECT_EQ(a.currentNext() - a.currentStart(), boost::posix_time::hours(24));
}

TEST_F(ActivitiesReader, ActualFinishWithoutActualStartIsCleared) {
  testing::LogCapture log;
  const Activity& a = activity("id=\"A\" current_start=\"20240102T000000\" current_finish=\"20240103T000000\" "
                               "actual_finish=\"20240103T000000\"");
  // The actual finish is dropped, not used to invent a start, and the load goes on with a warning.
  EXPECT_TRUE(a.actualNext().is_not_a_date_time());
  EXPECT_TRUE(log.contains(LogLevel::warning, "Repairing actual finish with no actual start for activity A"));
}

TEST_F(ActivitiesReader, PhysicalPercentComplete) {
  // Up to 100 the number is a percentage, so 50 gives 0.5. The larger numbers come out as
  // thousandths: 250 gives 0.25 and 1000 gives 1.0.
  for (const auto& [text, fraction] : std::vector<std::pair<std::string, double>>{
           {"50", 0.5}, {"100", 1.0}, {"250", 0.25}, {"1000", 1.0}}) {
    EXPECT_DOUBLE_EQ(activity("id=\"A\" physical_percent_complete=\"" + text + "\"").getPhysicalPercentComplete().value,
                     fraction)
        << text;
  }
}

TEST_F(ActivitiesReader, PathFloatForms) {
  // The flag is read without regard to case, so TRUE counts like true.
  EXPECT_TRUE(activity("id=\"A\" path_float=\"0 days\" path_float_invalid=\"TRUE\"").isPathFloatInvalid());
  EXPECT_FALSE(activity("id=\"A\" path_float=\"0 days\" path_float_invalid=\"false\"").isPathFloatInvalid());
  // Without a path_float attribute the value comes from longest_path: true gives one day, and no
  // gives zero days.
  EXPECT_EQ(activity("id=\"A\" longest_path=\"true\"").getPathFloat(), (BaseSpan{1, BaseUnit::Days}));
  EXPECT_EQ(activity("id=\"A\" longest_path=\"no\"").getPathFloat(), (BaseSpan{0, BaseUnit::Days}));
}

TEST_F(ActivitiesReader, ConstraintsByFileGeneration) {
  const ptime end_of_may_1 = ptime(date(2023, 5, 2)) - boost::posix_time::microseconds(1);
  const std::string finish_no_later = "<constraint type=\"FinishNoLater\" datetime=\"20230502T000000\"/>";
  // The same midnight means two things. In a 5.3 file it is the end of 1 May, so the constraint
  // falls on 1 May; from 5.4 on, it names 2 May itself.
  EXPECT_EQ(activity("id=\"A\"", "5.3", finish_no_later).getConstraint(),
            make_constraint(ConstraintType::FinishNoLater, date(2023, 5, 1)));
  EXPECT_EQ(activity("id=\"A\"", "5.4", finish_no_later).getConstraint(),
            make_constraint(ConstraintType::FinishNoLater, date(2023, 5, 2)));
  (void)end_of_may_1;
  // An old file may give the date without a time of day.
  EXPECT_EQ(activity("id=\"A\"", "0.60", "<constraint type=\"MustStartOn\" datetime=\"20230502\"/>").getConstraint(),
            make_constraint(ConstraintType::MustStartOn, date(2023, 5, 2)));
  // With two constraints in the file the later one holds.
  EXPECT_EQ(activity("id=\"A\"", "5.7",
                     "<constraint type=\"MustStartOn\" datetime=\"20230502T000000\"/>"
                     "<constraint type=\"StartNoEarlier\" datetime=\"20230503T000000\"/>")
                .getConstraint(),
            make_constraint(ConstraintType::StartNoEarlier, date(2023, 5, 3)));
}

// A clock whose every reading is a day after the one before.
class DailyClock final : public Clock {
public:
  explicit DailyClock(ptime first) : next_(first) {}
  ptime localNow() const override { return read(); }
  ptime universalNow() const override { return read(); }

private:
  // Returns the stored time and then moves it on by a day. Local and universal readings share this
  // one sequence, so any second reading during a load would show up as another date. The member is
  // mutable because the clock's methods are const.
  ptime read() const {
    const ptime now = next_;
    next_ += boost::gregorian::days(1);
    return now;
  }
  mutable ptime next_;
};

// The constraints without a date and the activities without current dates
// of one load all take the same today, however often the clock moves on.
TEST_F(ActivitiesReader, OneTodayForAWholeLoad) {
  // The clock is shared by the whole program, so the one in use before is kept and put back.
  const auto previous = set_clock(std::make_shared<DailyClock>(ptime(date(2025, 3, 1))));
  Storepoint& storepoint =
      only("<activities>"
           "<activity id=\"A\"><constraint type=\"StartNoEarlier\"/></activity>"
           "<activity id=\"B\" current_start=\"20240102T000000\" current_finish=\"20240103T000000\">"
           "<constraint type=\"MustFinishOn\"/></activity>"
           "<activity id=\"C\"><constraint type=\"StartNoLater\"/></activity>"
           "</activities>");
  // Put back before the first assertion, since a failed ASSERT leaves the test at once and would
  // leave the moving clock to later tests.
  set_clock(previous);
  ASSERT_EQ(storepoint.activityCount(), 3u);
  const auto& activities = storepoint.activities();
  // The expected day is taken from the first constraint and not from the start of the clock, so
  // the test does not depend on how many readings came before it.
  const std::optional<DateTime> today = constraint_date(activities.at(0)->getConstraint());
  ASSERT_TRUE(today);
  EXPECT_EQ(activities.at(0)->getConstraint(), make_constraint(ConstraintType::StartNoEarlier, today->date()));
  EXPECT_EQ(activities.at(1)->getConstraint(), make_constraint(ConstraintType::MustFinishOn, today->date()));
  EXPECT_EQ(activities.at(2)->getConstraint(), make_constraint(ConstraintType::StartNoLater, today->date()));
  for (const auto& activity : activities) {
    // B has dates of its own in the file, so only A and C start on the shared today.
    if (activity->getId() != "B") {
      EXPECT_EQ(activity->currentStart(), ptime(today->date())) << activity->getId();
    }
  }
}

TEST_F(ActivitiesReader, StoredUuidsFrom45) {
  const std::string two = "<activities><activity id=\"A\" uuid=\"00000000-0000-0000-0000-00000000000a\"/>"
                          "<activity id=\"B\" uuid=\"00000000-0000-0000-0000-00000000000a\"/></activities>";
  EXPECT_EQ(only(two, "4.5").activityCount(), 1u); // a repeated UUID is refused
  EXPECT_EQ(only(two, "4.4").activityCount(), 2u); // UUIDs come from the IDs
  // An unreadable UUID does not end the load; the activity gets one that is not nil.
  const Activity& damaged = activity("id=\"A\" uuid=\"xyz\"");
  EXPECT_FALSE(damaged.getUuid().is_nil());
}

// An activity the storepoint refuses (its ID or UUID taken) leaves nothing
// of itself behind: each one stored after it holds its own values only,
// whether the refused one had more of them or fewer.
TEST_F(ActivitiesReader, ActivitiesAfterARefusedOneHoldOnlyTheirOwnValues) {
  const auto element = [](const std::string& id, const std::string& uuid_end, const std::string& more) {
    return "<activity id=\"" + id + "\" uuid=\"00000000-0000-0000-0000-0000000000" + uuid_end + "\"" + more + "/>";
  };
  // These values all differ from the defaults, so a single one left behind by a refused activity
  // shows up in the next.
  const std::string full = " description=\"Refused\" notes=\"its notes\" total_cost=\"12.5\" type=\"FinishMilestone\"";
  // The second A is refused for its ID, as its UUID is new, and C is refused for the UUID it takes
  // from B. B and D follow a refused activity and set fewer values than it did.
  const std::string content = "<activities>" + element("A", "0a", " description=\"First\"") +
                              element("A", "0b", full) + element("B", "0c", "") + element("C", "0c", full) +
                              element("D", "0d", " notes=\"own\"") + "</activities>";
  const Storepoint& storepoint = only(content);
  ASSERT_EQ(storepoint.activityCount(), 3u);
  struct Expected {
    const char* id;
    const char* description;
    const char* notes;
  };
  const std::vector<Expected> expected{{"A", "First", ""}, {"B", "", ""}, {"D", "", "own"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Activity& a = *storepoint.activities().at(i);
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(a.getId(), expected[i].id);
    EXPECT_EQ(a.getDescription(), expected[i].description);
    EXPECT_EQ(a.getNotes(), expected[i].notes);
    // No stored activity gives a cost or a type, so 12.5 or FinishMilestone here could only come
    // from a refused one.
    EXPECT_EQ(a.getBudgetedCost(), currency_t{0});
    EXPECT_EQ(a.getType(), ActivityType::Task);
  }
}

// Activities read together, where one may name the calendar the activity
// before named, each get what their name gives alone: a name repeated, a
// change of name, an unknown name, none, and the calendar of the activity
// before the unknown one again.
TEST_F(ActivitiesReader, CalendarsReadTogetherGiveWhatEachGivesAlone) {
  // Fiv is the beginning of Five, so a comparison that stopped at the shorter name would take one
  // for the other.
  const std::string calendars =
      "<calendars><calendar name=\"Five\" default=\"\"/><calendar name=\"Six\"/><calendar name=\"Fiv\"/></calendars>";
  const std::vector<std::string> names{"Five", "Five", "Six", "Fiv", "Unknown", "Fiv", "", "Six", "Unknown", "Unknown"};
  const auto activity_element = [](std::size_t index, const std::string& name) {
    // An empty name leaves the attribute out altogether, which is the case of an activity naming
    // no calendar.
    return "<activity id=\"A" + std::to_string(index) + "\"" + (name.empty() ? "" : " calendar=\"" + name + "\"") +
           " original_duration=\"1 day\" remaining_duration=\"1 day\"/>";
  };
  const auto calendar_name = [](const Activity& activity) {
    return activity.getCalendar() ? activity.getCalendar()->name() : "(none)";
  };
  // The names are copied out of each load, so nothing here refers to a storepoint loaded earlier.
  // Both passes use the same element text for an index, which leaves the neighbours as the only
  // difference.
  std::vector<std::string> alone;
  std::string together;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Storepoint& storepoint = only(calendars + "<activities>" + activity_element(i, names[i]) + "</activities>");
    alone.push_back(calendar_name(*storepoint.activities().at(0)));
    together += activity_element(i, names[i]);
  }
  // These fixed names keep the comparison below honest: if all lookups gave the same calendar,
  // alone and together would still agree.
  EXPECT_EQ(alone[0], "Five");
  EXPECT_EQ(alone[2], "Six");
  EXPECT_EQ(alone[3], "Fiv");
  const Storepoint& storepoint = only(calendars + "<activities>" + together + "</activities>");
  ASSERT_EQ(storepoint.activityCount(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(calendar_name(*storepoint.activities().at(i)), alone[i]) << "activity " << i << " naming " << names[i];
  }
}

// A code library of three codes (c1 with values 1a1 and 1b1, c2 with 2a2,
// c3 with 3a3), and an activity's assignment of one of them by the last
// digits of their UUIDs.
const char* const three_codes =
    "<activity_codes>"
    "<code name=\"One\" uuid=\"00000000-0000-0000-0000-0000000000c1\" none_uuid=\"00000000-0000-0000-0000-0000000000f1\">"
    "<value name=\"a\" uuid=\"00000000-0000-0000-0000-0000000001a1\"/>"
    "<value name=\"b\" uuid=\"00000000-0000-0000-0000-0000000001b1\"/></code>"
    "<code name=\"Two\" uuid=\"00000000-0000-0000-0000-0000000000c2\" none_uuid=\"00000000-0000-0000-0000-0000000000f2\">"
    "<value name=\"a\" uuid=\"00000000-0000-0000-0000-0000000002a2\"/></code>"
    "<code name=\"Three\" uuid=\"00000000-0000-0000-0000-0000000000c3\" none_uuid=\"00000000-0000-0000-0000-0000000000f3\">"
    "<value name=\"a\" uuid=\"00000000-0000-0000-0000-0000000003a3\"/></code>"
    "</activity_codes>";

// Builds an assignment the way the writer does, code before value and with no space around it. The
// code supplies the last two digits of its UUID and the value the last three, so c1 and 1a1 give
// endings of 0c1 and 1a1.
std::string assigned(const std::string& code, const std::string& value) {
  return "<code_assignment code_uuid=\"00000000-0000-0000-0000-0000000000" + code +
         "\" value_uuid=\"00000000-0000-0000-0000-000000000" + value + "\"/>";
}

// An activity's code children in any order, a code given twice (the later
// value holds) and an activity the storepoint refuses (its codes are not
// kept, nor given to the activity after it).
TEST_F(ActivitiesReader, CodeAssignmentsOfEachActivity) {
  const std::string codes = three_codes;
  // The same assignment with its attributes the other way round, which is a valid form but not the
  // writer's.
  const auto other = [](const std::string& code, const std::string& value) {
    return "<code_assignment value_uuid=\"00000000-0000-0000-0000-000000000" + value +
           "\" code_uuid=\"00000000-0000-0000-0000-0000000000" + code + "\"/>";
  };
  // Fills the last group up to 12 digits with zeros, so c1 becomes ten zeros and c1. The tail must
  // be hexadecimal and at most 12 digits long, since the result is used without a check.
  const auto uuid = [](const std::string& tail) {
    return *uuid_from_string("00000000-0000-0000-0000-" + std::string(12 - tail.size(), '0') + tail);
  };
  struct Case {
    std::string name;
    std::string children;
    std::vector<std::pair<std::string, std::string>> held; // (code, value) by code
  };
  // The later assignment of a code holds whichever form it has, except that legacy children are
  // taken after the current ones. So the value by name wins when it follows the writer's form and
  // loses when a current one follows it.
  const std::vector<Case> cases{
      {"in code order", assigned("c1", "1a1") + assigned("c2", "2a2") + assigned("c3", "3a3"),
       {{"c1", "1a1"}, {"c2", "2a2"}, {"c3", "3a3"}}},
      {"out of code order", assigned("c3", "3a3") + assigned("c1", "1a1") + assigned("c2", "2a2"),
       {{"c1", "1a1"}, {"c2", "2a2"}, {"c3", "3a3"}}},
      {"a code given twice", assigned("c1", "1a1") + assigned("c2", "2a2") + assigned("c1", "1b1"),
       {{"c1", "1b1"}, {"c2", "2a2"}}},
      {"a repeat at the end", assigned("c2", "2a2") + assigned("c3", "3a3") + assigned("c3", "3a3"),
       {{"c2", "2a2"}, {"c3", "3a3"}}},
      // Forms other than the writer's, mixed with it, in their order.
      {"the writer's form, then another", assigned("c1", "1a1") + assigned("c2", "2a2") + other("c1", "1b1"),
       {{"c1", "1b1"}, {"c2", "2a2"}}},
      {"another form, then the writer's", other("c1", "1b1") + "<constraint type=\"StartNoEarlier\"/>" +
                                              assigned("c1", "1a1"),
       {{"c1", "1a1"}}},
      {"by name after the writer's form", assigned("c1", "1a1") + "<assignedcode code=\"One\" value=\"b\"/>",
       {{"c1", "1b1"}}},
      // The legacy children come only after the last current one.
      {"by name before the writer's form", "<assignedcode code=\"One\" value=\"b\"/>" + assigned("c1", "1a1"),
       {{"c1", "1a1"}}},
      // A's values are C's: the two share them.
      {"the values of the activity after it", assigned("c2", "2a2"), {{"c2", "2a2"}}},
      {"gathered in a codes element",
       "<codes>" + assigned("c2", "2a2") + assigned("c1", "1a1") + "</codes>", {{"c1", "1a1"}, {"c2", "2a2"}}},
  };
  for (const Case& test : cases) {
    // B repeats A's UUID and is refused; C follows with codes of its own.
    const std::string activities =
        "<activities><activity id=\"A\" uuid=\"00000000-0000-0000-0000-00000000000a\">" + test.children +
        "</activity><activity id=\"B\" uuid=\"00000000-0000-0000-0000-00000000000a\">" + assigned("c3", "3a3") +
        "</activity><activity id=\"C\" uuid=\"00000000-0000-0000-0000-00000000000c\">" + assigned("c2", "2a2") +
        "</activity></activities>";
    const Storepoint& storepoint = only(codes + activities);
    // A and C are stored; B is refused for A's UUID.
    ASSERT_EQ(storepoint.activityCount(), 2u) << test.name;
    CodeAssignmentMap expected;
    for (const auto& [code, value] : test.held) {
      // The first value for a code would stay in this map, so a case lists each code once, with
      // the value expected at the end.
      expected.emplace(uuid(code), uuid(value));
    }
    EXPECT_EQ(storepoint.codeAssignments().valuesOf(uuid("a")), expected) << test.name;
    // C must hold its own code alone. A value for c3 here would have come from the refused B.
    EXPECT_EQ(storepoint.codeAssignments().valuesOf(uuid("c")), (CodeAssignmentMap{{uuid("c2"), uuid("2a2")}}))
        << test.name;
  }
}

// Activities read together whose code assignments repeat the text of the
// activity before (which the reader takes as the same block) each hold
// what their assignments give alone: after a repeat, after assignments not
// in one run, beside a "codes" element, after a refused activity, with a
// value that assigns nothing and with a code given twice.
TEST_F(ActivitiesReader, RepeatedCodeAssignmentsGiveWhatEachGivesAlone) {
  const std::string codes = three_codes;
  // The two runs have the same length and differ in a single digit of the first value, so telling
  // them apart takes a comparison of the whole text.
  const std::string run = assigned("c1", "1a1") + assigned("c2", "2a2");
  const std::string other_run = assigned("c1", "1b1") + assigned("c2", "2a2");
  // The value digits are all zero, which makes a nil UUID. As the check of the thirteenth result
  // shows, this leaves the activity without any assignment.
  const std::string nothing = assigned("c1", "000");
  const std::string twice = assigned("c1", "1a1") + assigned("c1", "1b1");
  struct Entry {
    std::string uuid_tail; // repeated by a refused activity
    std::string children;
  };
  // The order matters, as each entry is judged against the one before it. Plain repeats come
  // first, then a changed run, and after that each special form is followed by a plain run or by
  // itself, to see that nothing of it is carried on.
  const std::vector<Entry> entries{
      {"01", run},
      {"02", run},
      {"03", run},
      {"04", other_run},
      {"05", run},
      // Not one run: a space between.
      {"06", assigned("c1", "1a1") + " " + assigned("c2", "2a2")},
      {"07", run},
      {"08", run + "<codes>" + assigned("c2", "2a2") + "</codes>"},
      {"09", run + "<codes>" + assigned("c1", "1b1") + "</codes>"},
      {"10", run},
      // Refused: the UUID of the activity before.
      {"10", other_run},
      {"11", other_run},
      {"12", nothing},
      {"13", nothing},
      {"14", run},
      {"15", twice},
      {"16", twice},
      {"17", run + "<user_defined/>"},
      {"18", run},
  };
  const auto element = [](std::size_t index, const Entry& entry) {
    return "<activity id=\"A" + std::to_string(index) + "\" uuid=\"00000000-0000-0000-0000-0000000000" +
           entry.uuid_tail + "\">" + entry.children + "</activity>";
  };
  std::vector<CodeAssignmentMap> alone;
  std::string together;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Loaded alone, the refused entry is accepted too, because no other activity holds its UUID.
    // Its result stays in the list, so the indexes of both passes match, but it is not compared.
    const Storepoint& storepoint = only(codes + "<activities>" + element(i, entries[i]) + "</activities>");
    alone.push_back(storepoint.codeAssignments().valuesOf(storepoint.activities().at(0)->getUuid()));
    together += element(i, entries[i]);
  }
  // A run with two codes and an entry with none are pinned down here, so that the comparison below
  // cannot pass merely because all results are empty.
  EXPECT_EQ(alone[0].size(), 2u);
  EXPECT_TRUE(alone[12].empty());
  const Storepoint& storepoint = only(codes + "<activities>" + together + "</activities>");
  // One of the 19 entries is refused, which leaves 18 activities.
  ASSERT_EQ(storepoint.activityCount(), entries.size() - 1);
  // Two counters are needed: one walks the entries, the other the stored activities. After the
  // refused entry they are one apart, so entry 11 is the stored activity 10.
  for (std::size_t i = 0, stored = 0; i < entries.size(); ++i) {
    if (i == 10) {
      continue;
    }
    const Activity& activity = *storepoint.activities().at(stored++);
    // Stops the test if the counters no longer meet, since every later comparison would then be
    // between different activities.
    ASSERT_EQ(activity.getId(), "A" + std::to_string(i));
    EXPECT_EQ(storepoint.codeAssignments().valuesOf(activity.getUuid()), alone[i]) << "activity " << i;
  }
}

} // namespace
} // namespace tvx

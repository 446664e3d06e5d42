/*
 * Checks how a list of activities becomes Gantt rows: sorted by the layout's sort columns and,
 * where code options are shown, cut into nested bands with heading rows. The first fixture shows
 * no codes, so its rows are activities at level 1 in sorted order. The second switches code
 * options on and writes each row as text, so that headings, levels and activities can be compared
 * in one list. The flat uuid order and the group tree are checked on the same schedule as those
 * rows.
 */
#include "tvx/core/layout/gantt_rows.hpp"

#include "code_grouping_fixture.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;

// An order of 0 sorts ascending and 1 descending; one test passes 2 to show that the sort then has
// no effect.
SortColumn by(ActivityDataTarget target, std::int32_t order = 0) {
  return SortColumn{ColumnDataTag{ActivityDataTag{target}}, order};
}

class GanttRowsTest : public ::testing::Test {
protected:
  GanttRowsTest()
      : clock(boost::gregorian::date(2024, 3, 4)), storepoint("S", BaseUnit::Days, nullptr),
        layout(generate_uuid(), "Gantt") {}

  // An activity with the description and a current start `day` days into
  // 2024; a negative day leaves the actual start empty too.
  const Activity* add(const std::string& id, const std::string& description, int day,
                      std::optional<int> actualDay = std::nullopt) {
    Activity activity(id, &storepoint);
    activity.setDescription(description);
    const ptime first(boost::gregorian::date(2024, 1, 1) + boost::gregorian::days(day));
    activity.setCurrentDates(make_date_period(first, first + boost::gregorian::days(2)));
    // Without actualDay the actual start is not set here, which provides the empty values for the
    // sorting test.
    if (actualDay) {
      activity.setActualStart(ptime(boost::gregorian::date(2024, 1, 1) + boost::gregorian::days(*actualDay)));
    }
    // The activity is moved into the storepoint, and its address is recorded in call order, the
    // order that equal sort values keep.
    const Activity* created = storepoint.createActivity(std::move(activity));
    given.push_back(created);
    return created;
  }

  // std::get throws on a heading row, so this helper suits only layouts that show no codes. A uuid
  // the storepoint does not find comes back as "?".
  std::vector<std::string> ids() {
    std::vector<std::string> result;
    for (const GanttRow& row : group_gantt_activities(given, layout, storepoint)) {
      EXPECT_EQ(row.level, 1);
      const Activity* activity = storepoint.findActivity(std::get<boost::uuids::uuid>(row.content));
      result.push_back(activity ? activity->getId() : "?");
    }
    return result;
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  GanttLayout layout;
  std::vector<const Activity*> given;
};

TEST_F(GanttRowsTest, DefaultSortIsTheNaturalIdOrder) {
  add("A10", "x", 0);
  add("A2", "x", 0);
  add("A1", "x", 0);
  EXPECT_EQ(ids(), (std::vector<std::string>{"A1", "A2", "A10"}));
  // An empty list of sort columns gives the same order as the default ID column. Digits compare as
  // a number in both, so A2 precedes A10.
  layout.setSortColumns({});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A1", "A2", "A10"}));
}

TEST_F(GanttRowsTest, TheLastSortColumnIsThePrimaryKey) {
  add("A1", "beta", 5);
  add("A2", "alpha", 5);
  add("A3", "gamma", 1);
  add("A4", "alpha", 1);
  // The start decides first: day 1 holds A4 (alpha) and A3 (gamma), day 5 holds A2 (alpha) and A1
  // (beta), and each pair is ordered by description.
  layout.setSortColumns({by(ActivityDataTarget::Description), by(ActivityDataTarget::CurrentStart)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A4", "A3", "A2", "A1"}));
  // Now the description leads, descending: gamma, beta, then the two alphas, where the earlier
  // start puts A4 before A2.
  layout.setSortColumns({by(ActivityDataTarget::CurrentStart), by(ActivityDataTarget::Description, 1)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A3", "A1", "A4", "A2"}));
}

TEST_F(GanttRowsTest, EqualValuesKeepTheGivenOrderWhenIdIsNotFirst) {
  add("A3", "same", 0);
  add("A1", "same", 0);
  add("A2", "same", 0);
  layout.setSortColumns({by(ActivityDataTarget::Description)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A3", "A1", "A2"}));
  // Descending order must not reverse ties, as sorting ascending and then flipping the whole list
  // would.
  layout.setSortColumns({by(ActivityDataTarget::Description, 1)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A3", "A1", "A2"}));
}

TEST_F(GanttRowsTest, EmptyValuesGoLastAscendingAndFirstDescending) {
  add("A1", "x", 0, 9);
  add("A2", "x", 0);
  add("A3", "x", 0, 3);
  add("A4", "x", 0);
  layout.setSortColumns({by(ActivityDataTarget::Id), by(ActivityDataTarget::ActualStart)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A3", "A1", "A2", "A4"}));
  // Only the actual start is reversed. A2 and A4, which have none, move to the front but keep
  // their ascending ID order; day 9 and day 3 follow.
  layout.setSortColumns({by(ActivityDataTarget::Id), by(ActivityDataTarget::ActualStart, 1)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A2", "A4", "A1", "A3"}));
}

TEST_F(GanttRowsTest, IdColumnsSortByNaturalIdEitherWay) {
  add("B1", "x", 0);
  add("A10", "x", 0);
  add("A9", "x", 0);
  // Compared as plain text, A9 would come before A10 in descending order; as numbers, 10 is the
  // greater.
  layout.setSortColumns({by(ActivityDataTarget::Description), by(ActivityDataTarget::Id, 1)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"B1", "A10", "A9"}));
}

TEST_F(GanttRowsTest, AnUnknownDirectionLeavesTheOrder) {
  add("A2", "b", 0);
  add("A1", "a", 0);
  // Ascending would put A1 first, since its description is "a"; with 2 the given order stands.
  layout.setSortColumns({by(ActivityDataTarget::Description, 2)});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A2", "A1"}));
}

TEST_F(GanttRowsTest, ActivityOrderAndEmptyLists) {
  const Activity* second = add("A2", "x", 0);
  const Activity* first = add("A1", "x", 0);
  EXPECT_EQ(gantt_activity_order(given, layout, storepoint),
            (std::vector<boost::uuids::uuid>{first->getUuid(), second->getUuid()}));
  EXPECT_TRUE(group_gantt_activities({}, layout, storepoint).empty());
}

// A layout over the Phase (P1, P2, P3) and Area (A1, A2) codes, showing the
// named ones as bands.
class GanttBandRowsTest : public testing::CodeGroupingFixture {
protected:
  GanttBandRowsTest() : layout(generate_uuid(), "Gantt") { layout.setStorepoint(&storepoint); }

  void show(const std::set<boost::uuids::uuid>& codes) {
    // The options are edited in a copy and take effect only when handed back. Each one is set to
    // shown or hidden, so a second call replaces the earlier choice instead of adding to it.
    std::vector<CodeOption> options = layout.codeOptions().options();
    for (CodeOption& option : options) {
      option.shown = codes.contains(option.code);
    }
    layout.codeOptions().setOptions(options);
  }

  // "A2 @2" for an activity row, "Phase:P1 @1" for a heading, "Phase:- @1"
  // for the heading of the band without a value.
  std::vector<std::string> rows() {
    std::vector<std::string> texts;
    for (const GanttRow& row : group_gantt_activities(given, layout, storepoint)) {
      std::string text;
      if (const auto* uuid = std::get_if<boost::uuids::uuid>(&row.content)) {
        text = storepoint.findActivity(*uuid)->getId();
      } else {
        const auto& heading = std::get<GanttGroupHeading>(row.content);
        const ActivityCode* code = storepoint.findActivityCode(heading.code);
        // A null value marks the band of activities that lack this code, written as "-".
        const ActivityCodeValue* value = code->getValue(heading.value);
        text = code->name() + ":" + (value ? value->name() : "-");
      }
      texts.push_back(text + " @" + std::to_string(row.level));
    }
    return texts;
  }

  // Given out of ID order, so that the rows show the sort as well.
  void addSchedule() {
    for (const auto& [id, values] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"A5", {"Phase:P1", "Area:A2"}},
             {"A1", {"Phase:P2", "Area:A1"}},
             {"A3", {"Area:A2"}},
             {"A4", {"Phase:<none>", "Area:A1"}},
             {"A2", {"Phase:P1", "Area:<none>"}},
             {"A6", {"Phase:P1"}},
         }) {
      given.push_back(add(id, values));
    }
  }

  GanttLayout layout;
  std::vector<const Activity*> given;
};

// P3 has no activity in this schedule, so no heading appears for it.
TEST_F(GanttBandRowsTest, OneShownCodeGivesAHeadingPerValueWithItsActivitiesBelow) {
  addSchedule();
  show({phase});
  // "<none>" first without a heading, then the code's value order, the
  // band without a value last.
  EXPECT_EQ(rows(), (std::vector<std::string>{"A4 @1", "Phase:P1 @1", "A2 @2", "A5 @2", "A6 @2", "Phase:P2 @1",
                                              "A1 @2", "Phase:- @1", "A3 @2"}));
  // The uuid order equals the rows with the headings left out: A4, A2, A5, A6, A1, A3.
  EXPECT_EQ(gantt_activity_order(given, layout, storepoint),
            (std::vector<boost::uuids::uuid>{given[3]->getUuid(), given[4]->getUuid(), given[0]->getUuid(),
                                             given[5]->getUuid(), given[1]->getUuid(), given[2]->getUuid()}));
}

TEST_F(GanttBandRowsTest, TwoShownCodesNestInOptionOrder) {
  addSchedule();
  // The set sorts its codes by uuid, so the nesting cannot come from the argument; it follows the
  // options. A4 stays at level 1 although it has an Area, A2 sits right below P1 without an Area
  // heading, and A3, without a Phase, still gets one.
  show({phase, area});
  // A "<none>" band stops the deeper level; a band without a value is
  // split further.
  EXPECT_EQ(rows(), (std::vector<std::string>{"A4 @1", "Phase:P1 @1", "A2 @2", "Area:A2 @2", "A5 @3", "Area:- @2",
                                              "A6 @3", "Phase:P2 @1", "Area:A1 @2", "A1 @3", "Phase:- @1",
                                              "Area:A2 @2", "A3 @3"}));
}

TEST_F(GanttBandRowsTest, TheChartTreeAndTheRowsHoldTheSameBands) {
  addSchedule();
  show({area});
  const GroupNode root = gantt_group_tree(given, layout, storepoint);
  std::vector<std::string> bands;
  for (const GroupNode& band : root.subgroups) {
    std::string text = name(band) + ":";
    for (const std::string& id : ids(band)) {
      text += " " + id;
    }
    bands.push_back(text);
  }
  EXPECT_EQ(bands, (std::vector<std::string>{"<none>: A2", "A1: A1 A4", "A2: A3 A5", "(no key): A6"}));
  EXPECT_TRUE(is_none_code_group(root.subgroups.front()));
  EXPECT_FALSE(is_none_code_group(root.subgroups.back()));
}

TEST_F(GanttBandRowsTest, HiddenOptionsLeaveEveryActivityAtLevelOne) {
  addSchedule();
  show({});
  EXPECT_EQ(rows(), (std::vector<std::string>{"A1 @1", "A2 @1", "A3 @1", "A4 @1", "A5 @1", "A6 @1"}));
  // A shown code makes no headings by itself: without activities there are no rows.
  given.clear();
  show({phase});
  EXPECT_TRUE(rows().empty());
}

} // namespace
} // namespace tvx

/*
 * Turns a selection of activities, cells or group keys into filter criteria and into the short
 * text that describes them. A test fills the selection, builds the criteria and runs them through
 * passing(), which gives the IDs of the activities that pass, so most checks compare sets of IDs
 * and not the shape of the tree. The descriptions are compared as whole strings, which fixes the
 * order of values, the removal of duplicates, the quoting and the point where a long list is cut.
 * Activities, layout and custom fields come from the shared fixture.
 */
#include "tvx/core/filter/quick_filter.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "../activity_data/activity_data_fixture.hpp"
#include "tvx/testing/log_capture.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Target = ActivityDataTarget;

class QuickFilter : public testing::ActivityDataFixture {
public:
  // The selection is tied to the storepoint before any activity is added to it.
  QuickFilter() { selection.setStorepoint(storepoint); }

  // Adds to what is already selected; a test that starts over calls selection.clear() first. The
  // focused column is replaced on every call, so leaving the argument out removes it.
  void select(std::initializer_list<Activity*> activities, std::optional<ColumnDataTag> column = std::nullopt) {
    for (Activity* activity : activities) {
      selection.add(activity);
    }
    selection.setFocusedColumn(std::move(column));
  }

  // The IDs of the activities the criteria pass.
  std::set<std::string> passing(const Criteria& criteria) {
    // One pass serves all activities of the storepoint, as in real filtering, so whatever it keeps
    // between activities is tested as well.
    FilterPass pass(context(nullptr));
    std::set<std::string> ids;
    for (const auto& activity : storepoint->activities()) {
      const CriteriaResult result = pass.passes(criteria, *activity);
      // An error is not a bool and counts as not passing, so a faulty criterion shows up as a
      // missing ID.
      if (std::holds_alternative<bool>(result) && std::get<bool>(result)) {
        ids.insert(activity->getId());
      }
    }
    return ids;
  }

  static ColumnDataTag column(Target target) { return ColumnDataTag{ActivityDataTag{target}}; }

  ActivitySelection selection;
};

// Each selected activity becomes one child that compares the ID, joined by AnyOf. The criteria are
// built again after the selection changes.
TEST_F(QuickFilter, SelectedActivities) {
  select({unstarted});
  const ContainerCriteria criteria = selected_activities_criteria(selection);
  EXPECT_EQ(criteria.op(), ContainerReduceOperator::AnyOf);
  ASSERT_EQ(criteria.children().size(), 1u);
  EXPECT_TRUE(criteria.children()[0]->equals(BinaryCriteria(CriteriaDataTag{ActivityDataTag{Target::Id}},
                                                            BinaryCriteriaOperator::Equals,
                                                            CriteriaValue{IndirectData{std::string("A100")}})));
  EXPECT_EQ(passing(criteria), (std::set<std::string>{"A100"}));
  selection.add(startMilestone);
  EXPECT_EQ(passing(selected_activities_criteria(selection)), (std::set<std::string>{"A100", "M100"}));
}

// The path runs over any number of relationships: for A110 it finds A100 directly and A120 through
// A100. The selected activity itself is not part of its own path.
TEST_F(QuickFilter, DeepPaths) {
  // A120 -> A100 -> A110 -> M200 <- M100
  select({inProgress});
  const ContainerCriteria before = deep_predecessors_criteria(selection);
  ASSERT_EQ(before.children().size(), 1u);
  EXPECT_EQ(passing(before), (std::set<std::string>{"A100", "A120"}));
  selection.add(startMilestone);
  EXPECT_EQ(passing(deep_successors_criteria(selection)), (std::set<std::string>{"M200"}));
  // With nothing selected the criteria pass nothing, unlike an empty AllOf, which would pass
  // everything.
  EXPECT_EQ(passing(deep_predecessors_criteria(ActivitySelection())), std::set<std::string>{});
}

// Paths of several activities give the union. M100 has no predecessors and adds none, and M200
// follows both selected activities but is found once.
TEST_F(QuickFilter, DeepPathsOfSeveralActivitiesJoinWhateverTheContainerMixes) {
  // A120 -> A100 -> A110 -> M200 <- M100
  select({inProgress, startMilestone});
  EXPECT_EQ(passing(deep_predecessors_criteria(selection)), (std::set<std::string>{"A100", "A120"}));
  EXPECT_EQ(passing(deep_successors_criteria(selection)), (std::set<std::string>{"M200"}));
  // One container of both directions is read child by child.
  ContainerCriteria mixed(ContainerReduceOperator::AnyOf);
  const ContainerCriteria predecessors = deep_predecessors_criteria(selection);
  const ContainerCriteria successors = deep_successors_criteria(selection);
  // The children belong to their containers, so each is cloned before mixed takes it over.
  for (const ContainerCriteria* part : {&predecessors, &successors}) {
    for (const auto& child : part->children()) {
      mixed.addChild(child->clone());
    }
  }
  EXPECT_EQ(passing(mixed), (std::set<std::string>{"A100", "A120", "M200"}));
  const std::vector<const Activity*> both{inProgress, startMilestone};
  // The storepoint's own search over several starting points must agree with the criteria: A100
  // and A120 before, M200 after.
  EXPECT_EQ(storepoint->allPredecessorsOfAny(both).size(), 2u);
  EXPECT_EQ(storepoint->allSuccessorsOfAny(both).size(), 1u);
}

// The arguments are the predecessor and the successor of the planned relationship. The result
// holds both ends and everything between them, here three activities, each as its own child.
TEST_F(QuickFilter, Loop) {
  // A relationship A110 -> A120 would close A120 -> A100 -> A110.
  const ContainerCriteria loop = loop_criteria(*inProgress, *complete);
  EXPECT_EQ(loop.op(), ContainerReduceOperator::AnyOf);
  ASSERT_EQ(loop.children().size(), 3u);
  EXPECT_EQ(passing(loop), (std::set<std::string>{"A100", "A110", "A120"}));
}

// Cells are matched by value and not by activity. The two tasks share one value, so three cells
// give two children, and A120 passes without being selected because it is a task too.
TEST_F(QuickFilter, SelectedCells) {
  select({unstarted, inProgress, startMilestone}, column(Target::ActivityType));
  const ContainerCriteria cells = selected_cells_criteria(selection, layout);
  EXPECT_EQ(cells.children().size(), 2u);
  EXPECT_EQ(passing(cells), (std::set<std::string>{"A100", "A110", "A120", "M100"}));
  selection.add(hammock);
  EXPECT_EQ(quick_filter_description(selection, layout), "Activity Type is Task, Start Milestone, or Hammock");
}

// Goes through the cases one at a time: nothing selected, no focused column, a blank column, and a
// variance, which is computed from a field but is not one itself. None of them gives criteria or a
// text.
TEST_F(QuickFilter, NothingWithoutASelectionOrAPlainFieldColumn) {
  EXPECT_TRUE(selected_cells_criteria(selection, layout).children().empty());
  select({unstarted});
  EXPECT_TRUE(selected_cells_criteria(selection, layout).children().empty());
  EXPECT_EQ(quick_filter_description(selection, layout), "");
  selection.setFocusedColumn(ColumnDataTag{Blank{}});
  EXPECT_TRUE(selected_cells_criteria(selection, layout).children().empty());
  EXPECT_EQ(quick_filter_description(selection, layout), "");
  selection.setFocusedColumn(ColumnDataTag{Variance{ActivityDataTag{Target::EarlyStart}}});
  EXPECT_EQ(quick_filter_description(selection, layout), "");
}

// Values are sorted and not listed in the order of selection: "Alpha" belongs to the second
// activity but comes first. Texts are quoted, numbers are not, and two values are joined by "or"
// without a comma.
TEST_F(QuickFilter, Descriptions) {
  inProgress->setDescription("Alpha");
  select({unstarted, inProgress}, column(Target::Description));
  EXPECT_EQ(quick_filter_description(selection, layout), "Description is \"Alpha\" or \"Foundations\"");

  // Cleared first, since select() would otherwise add to the earlier selection.
  selection.clear();
  select({unstarted, inProgress}, column(Target::OriginalDuration));
  EXPECT_EQ(quick_filter_description(selection, layout), "Original Duration is 5 or 7");

  // An activity without a value adds no text and no stray separator.
  selection.clear();
  select({unstarted, inProgress, complete},
         ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{textField.uuid()}}});
  // The label is the column's default caption.
  EXPECT_EQ(quick_filter_description(selection, layout), "User Defined Owner is \"Kim\"");
  // Three activities are selected but only one value exists, so the empty cells add no child
  // either.
  EXPECT_EQ(selected_cells_criteria(selection, layout).children().size(), 1u);
}

// Every activity selected, by column: ties, empty cells, milestones that
// sort on another field than they show, and values of one kind with
// differing texts.
TEST_F(QuickFilter, DescriptionsOfWholeSelectionsByColumn) {
  unstarted->setDescription("Same");
  complete->setDescription("Same");
  hammock->setDescription("");
  startMilestone->setUserDefinedValue(textField.uuid(), std::string("Kim"));
  finishMilestone->setUserDefinedValue(textField.uuid(), std::string("Ann"));
  // NaN sorts with NaN yet equals nothing, so each is listed.
  startMilestone->setUserDefinedValue(numberField.uuid(), std::numeric_limits<double>::quiet_NaN());
  finishMilestone->setUserDefinedValue(numberField.uuid(), std::numeric_limits<double>::quiet_NaN());
  // Gives the column an ordinary number, which sorts before the two NaN values.
  complete->setUserDefinedValue(numberField.uuid(), 2.5);
  select({hammock, finishMilestone, complete, startMilestone, inProgress, unstarted});
  const struct {
    ColumnDataTag column;
    std::string expected;
  } cases[] = {
      {column(Target::Id), "Id is \"A100\", \"A110\", \"A120\", \"H100\", \"M100\", or \"M200\""},
      {column(Target::ActivityType), "Activity Type is Task, Start Milestone, Finish Milestone, or Hammock"},
      {column(Target::CurrentStart), "Current Start is 02/26/24, 03/04/24, or 03/11/24"},
      {column(Target::CurrentFinish), "Current Finish is 03/01/24, 03/08/24, 03/12/24, or 03/15/24"},
      {column(Target::OriginalDuration), "Original Duration is 0, 1, 5, or 7"},
      {column(Target::Description), "Description is \"\" or \"Same\""},
      {ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{textField.uuid()}}}, "User Defined Owner is \"Ann\" or \"Kim\""},
      {ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{numberField.uuid()}}}, "User Defined Weight is 2.500000, nan, or nan"},
  };
  // Only the focused column changes between cases; the selection stays the same. Inside the loop
  // the name column means the case's tag and hides the helper of that name.
  for (const auto& [column, expected] : cases) {
    selection.setFocusedColumn(column);
    EXPECT_EQ(quick_filter_description(selection, layout), expected);
  }
}

// More values than the text shows, by column: empty texts, ties, NaN,
// values of another kind than the field's, empty cells, and milestones
// that sort on their finish.
TEST_F(QuickFilter, DescriptionsOfManyValuesByColumn) {
  // The remainders mix the kinds of cells. Descriptions come to 62 distinct values: the empty
  // text, "Same" and 60 of the form D00, of which 7 are shown and 55 counted. Durations come to
  // 51: 1 to 50 from the tasks and 0 from the milestones, so 12 shown leave 39.
  for (int i = 0; i < 100; ++i) {
    const ActivityType type = i % 9 == 4 ? ActivityType::FinishMilestone : ActivityType::Task;
    Activity* activity = add(fmt::format("B{:02}", i), type, testing::march(1 + i % 20), testing::march(2 + i % 20 + i % 3),
                             1 + i % 50);
    // "" five times, "Same" twenty times, then D00 to D99 where 99 - i is.
    activity->setDescription(i % 5 == 0 ? "" : i % 5 == 1 ? "Same" : fmt::format("D{:02}", 99 - i));
    // Gives 12 different numbers from 36 down to -52, 13 NaN values that each count because NaN
    // equals nothing, and below 25 times the same text, which counts once. That makes 26 values: 3
    // are shown and 23 counted. Half of the activities keep an empty cell and add nothing.
    if (i % 4 == 0) {
      activity->setUserDefinedValue(numberField.uuid(), i % 8 == 0 ? std::numeric_limits<double>::quiet_NaN() : 40.0 - i);
    } else if (i % 4 == 1) {
      activity->setUserDefinedValue(numberField.uuid(), std::string("forty"));
    }
    selection.add(activity);
  }
  const struct {
    ColumnDataTag column;
    std::string expected;
  } cases[] = {
      {column(Target::Description), "Description is \"\", \"D00\", \"D01\", \"D02\", \"D05\", \"D06\", \"D07\" + 55 more"},
      {column(Target::OriginalDuration), "Original Duration is 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 + 39 more"},
      {column(Target::CurrentStart), "Current Start is 03/01/24, 03/02/24, 03/03/24, 03/04/24 + 16 more"},
      {ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{numberField.uuid()}}},
       "User Defined Weight is -52.000000, -44.000000, -36.000000 + 23 more"},
  };
  for (const auto& [column, expected] : cases) {
    selection.setFocusedColumn(column);
    EXPECT_EQ(quick_filter_description(selection, layout), expected);
  }
}

// More cells than the least runs the text needs, in the columns whose
// cells are told apart by number rather than by value: own texts (empty
// ones too), a code of forty values with "<none>" and activities without a
// value, and numbers of one kind; the texts are those the cells' values
// give when read one by one.
TEST_F(QuickFilter, DescriptionsOfCellsToldApartByNumber) {
  ActivityCode zone("Zone", generate_uuid());
  for (int i = 0; i < 40; ++i) {
    zone.addValue(ActivityCodeValue(fmt::format("V{:02}", i), generate_uuid()));
  }
  ASSERT_TRUE(storepoint->addActivityCode(zone));
  // The code is read back from the storepoint, and the assignments below take their uuids from
  // there.
  const ActivityCode& zones = *storepoint->findActivityCode(zone.uuid());
  for (int i = 0; i < 100; ++i) {
    Activity* activity = add(fmt::format("B{:02}", i), ActivityType::Task, testing::march(1 + i % 20),
                             testing::march(2 + i % 20), 1 + i % 45);
    // Every fourth note is empty and the other 75 differ, so there are 76 values: 8 shown and 68
    // counted. N03 and N07 are missing from the expected text because their activities, 96 and 92,
    // have the empty note.
    activity->setNotes(i % 4 == 0 ? "" : fmt::format("N{:02}", 99 - i));
    if (i % 11 == 5) {
      storepoint->assignCode(activity->getUuid(), zones.uuid(), zones.noneUuid());
    } else if (i % 11 != 7) {
      storepoint->assignCode(activity->getUuid(), zones.uuid(), zones.values()[(i * 3) % zones.values().size()].uuid());
    }
    selection.add(activity);
  }
  const struct {
    ColumnDataTag column;
    std::string expected;
  } cases[] = {
      {column(Target::Notes), "Notes is \"\", \"N00\", \"N01\", \"N02\", \"N04\", \"N05\", \"N06\", \"N08\" + 68 more"},
      {ColumnDataTag{ActivityDataTag{CodeAssignmentTag{zones.uuid()}}},
       "Activity Code Zone is <none>, V00, V01, V02, V03, V04, V05 + 34 more"},
      {column(Target::OriginalDuration), "Original Duration is 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 + 34 more"},
  };
  for (const auto& [column, expected] : cases) {
    selection.setFocusedColumn(column);
    EXPECT_EQ(quick_filter_description(selection, layout), expected);
  }
}

// Even two values of this length fill the text, so the other 18 are only counted.
TEST_F(QuickFilter, LongDescriptionsAreShortened) {
  for (int i = 0; i < 20; ++i) {
    Activity* activity = add(fmt::format("B{:02}", i), ActivityType::Task, testing::march(4), testing::march(5), 1);
    activity->setDescription(fmt::format("Description number {:02}", i));
    selection.add(activity);
  }
  selection.setFocusedColumn(column(Target::Description));
  EXPECT_EQ(quick_filter_description(selection, layout),
            "Description is \"Description number 00\", \"Description number 01\" + 18 more");
}

// A group key is a value with the field it belongs to, and a path is a list of keys from the outer
// group to the inner one. An activity has to match every key of the path.
TEST_F(QuickFilter, GroupKeysAndPaths) {
  const GroupKey task{IndirectData{ActivityType::Task}, ActivityDataTag{Target::ActivityType}};
  // A key without a value stands for the group of activities whose field is empty. It becomes an
  // IsNull check, as there is no value to compare with.
  const GroupKey no_weight{std::nullopt, ActivityDataTag{UserDefinedFieldTag{numberField.uuid()}}};
  const ContainerCriteria one = group_key_criteria(task);
  EXPECT_EQ(one.op(), ContainerReduceOperator::AllOf);
  ASSERT_EQ(one.children().size(), 1u);
  EXPECT_EQ(passing(one), (std::set<std::string>{"A100", "A110", "A120"}));
  const ContainerCriteria blank = group_key_criteria(no_weight);
  ASSERT_EQ(blank.children().size(), 1u);
  EXPECT_TRUE(blank.children()[0]->equals(UnaryCriteria(CriteriaDataTag{no_weight.tag}, UnaryCriteriaOperator::IsNull)));
  // A100 is a task but has a weight, so the second key removes it.
  EXPECT_EQ(passing(group_path_criteria({task, no_weight})), (std::set<std::string>{"A110", "A120"}));

  const GroupPath empty;
  // A path without keys gives no children and an empty text.
  EXPECT_TRUE(group_path_criteria(empty).children().empty());
  EXPECT_EQ(group_path_description(empty, context(nullptr)), "");

  const GroupKey build{IndirectData{storepoint->findActivityCode(phase)->values()[0]}, ActivityDataTag{CodeAssignmentTag{phase}}};
  EXPECT_EQ(group_path_description({task, build}, context(nullptr)), "Task > Build");

  const auto text_key = [](char letter) {
    return GroupKey{IndirectData{std::string(20, letter)}, ActivityDataTag{Target::Description}};
  };
  // A long path loses its outer groups first, since the inner ones say more about where the group
  // is. Three names of 20 letters do not fit, so "a" gives way to the dots and the last two, 43
  // characters with their separator, stay.
  EXPECT_EQ(group_path_description({text_key('a'), text_key('b'), text_key('c')}, context(nullptr)),
            "... > " + std::string(20, 'b') + " > " + std::string(20, 'c'));
  // At 51 characters even the innermost name is too long on its own. It is left out whole and not
  // cut in the middle, and "Task" does not return in its place, so only the dots remain.
  const GroupKey long_key{IndirectData{std::string(51, 'x')}, ActivityDataTag{Target::Description}};
  EXPECT_EQ(group_path_description({task, long_key}, context(nullptr)), "... > ");
}

} // namespace
} // namespace tvx

#include "tvx/core/column/sort_by_column.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/column/column_value.hpp"
#include "tvx/core/filter/activity_data_equality.hpp"
#include "tvx/core/resource/resource.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include "column_fixture.hpp"
#include "tvx/testing/data_tag_shorthands.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using T = ActivityDataTarget;
using testing::days;
using testing::march;

class SortByColumnTest : public testing::ColumnFixture {
protected:
  Activity* task(const std::string& id) {
    return add(id, ActivityType::Task, march(4), march(5), 1);
  }

  std::string sorted(std::vector<const Activity*> activities, const ColumnDataTag& tag, std::int32_t direction) {
    sort_by_data_tag(activities, tag, direction, cells());
    std::string ids;
    for (const Activity* activity : activities) {
      ids += ids.empty() ? "" : " ";
      ids += activity->getId();
    }
    return ids;
  }

  // The fixture's activities and forty more: ties, empty texts, empty
  // cells, NaN, values of another kind than the field's, finish
  // milestones (which sort on their finish), and code values absent,
  // "<none>" or held.
  std::vector<const Activity*> mixed_cells() {
    std::vector<const Activity*> list = all_activities();
    const ActivityCode& code = *storepoint->findActivityCode(phase);
    for (int i = 0; i < 40; ++i) {
      const ActivityType type = i % 7 == 0 ? ActivityType::FinishMilestone : ActivityType::Task;
      Activity* activity = add(fmt::format("R{:02}", i), type, march(4 + i % 9), march(5 + i % 9 + i % 3), 1 + i % 4);
      activity->setDescription(i % 5 == 0 ? "" : fmt::format("D{:02}", i * 7 % 23));
      if (i % 3 == 0) {
        activity->setUserDefinedValue(numberField.uuid(),
                                      i % 2 == 1 ? std::numeric_limits<double>::quiet_NaN() : double(i % 11));
      }
      if (i % 6 == 2) {
        activity->setUserDefinedValue(numberField.uuid(), std::string("text"));
      }
      if (i % 4 == 1) {
        activity->setUserDefinedValue(textField.uuid(), std::string(i % 8 == 1 ? "Kim" : "Ann"));
      }
      if (i % 3 != 0) {
        storepoint->assignCode(activity->getUuid(), phase,
                               i % 5 == 0 ? code.noneUuid() : code.values()[i % code.values().size()].uuid());
      }
      list.push_back(activity);
    }
    return list;
  }
};

using testing::plain;

TEST_F(SortByColumnTest, EmptyCellsLastAscendingFirstDescending) {
  Activity* may5 = task("X1");
  Activity* none = task("X2");
  Activity* may3 = task("X3");
  may5->setActualStart(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 5)));
  may3->setActualStart(boost::posix_time::ptime(boost::gregorian::date(2024, 5, 3)));
  const std::vector<const Activity*> list{may5, none, may3};
  EXPECT_EQ(sorted(list, plain(T::ActualStart), 0), "X3 X1 X2");
  EXPECT_EQ(sorted(list, plain(T::ActualStart), 1), "X2 X1 X3");
  EXPECT_EQ(sorted(list, plain(T::ActualStart), 2), "X1 X2 X3");
  EXPECT_EQ(sorted(list, plain(T::ActualStart), -1), "X1 X2 X3");
  EXPECT_EQ(sorted({}, plain(T::ActualStart), 0), "");
  EXPECT_EQ(sorted({may5}, plain(T::ActualStart), 1), "X1");
}

TEST_F(SortByColumnTest, TiesKeepTheirOrderInBothDirections) {
  Activity* first = task("Y2");
  Activity* second = task("Y1");
  // Scheduled (early and late dates) on the same day; the others are not.
  for (Activity* activity : {first, second}) {
    activity->setEarlyDates(make_date_period(march(4), march(5)));
    activity->setLateDates(make_date_period(march(4), march(5)));
  }
  const std::vector<const Activity*> list{first, second, task("Y3"), task("Y4")};
  EXPECT_EQ(sorted(list, plain(T::EarlyStart), 0), "Y2 Y1 Y3 Y4");
  EXPECT_EQ(sorted(list, plain(T::EarlyStart), 1), "Y3 Y4 Y2 Y1");
  EXPECT_EQ(sorted(list, ColumnDataTag{Blank{}}, 0), "Y2 Y1 Y3 Y4");
}

TEST_F(SortByColumnTest, IdsInNaturalOrderAndKeysAppliedLastFirst) {
  const std::vector<const Activity*> list{task("A10"), task("A9"), task("10"), task("B1")};
  EXPECT_EQ(sorted(list, plain(T::Id), 0), "10 A9 A10 B1");
  EXPECT_EQ(sorted(list, plain(T::Id), 1), "B1 A10 A9 10");
  const ColumnDataTag baselineId{AlternativeStorepointActivityDataTag{ActivityDataTag{T::Id}, false}};
  EXPECT_EQ(sorted(list, baselineId, 0), "10 A9 A10 B1");

  // The fixture's activities: "Early Start" then "Id" gives ID order;
  // "Id" then "Early Start" start order with ties in ID order.
  std::vector<const Activity*> fixture{inProgress, unstarted, complete};
  sort_by_data_tag(fixture, plain(T::EarlyStart), 0, cells());
  sort_by_data_tag(fixture, plain(T::Id), 0, cells());
  EXPECT_EQ(fixture, (std::vector<const Activity*>{unstarted, inProgress, complete}));
  sort_by_data_tag(fixture, plain(T::EarlyStart), 0, cells());
  // A120 has no early dates: last.
  EXPECT_EQ(fixture, (std::vector<const Activity*>{unstarted, inProgress, complete}));
}

// Code values sort by their names, not by their place in the code's list;
// equal values keep their order; activities without a value come last
// ascending and first descending.
TEST_F(SortByColumnTest, CodeValuesByName) {
  ActivityCode code = *storepoint->findActivityCode(phase);
  ASSERT_TRUE(code.addValue(ActivityCodeValue("Acceptance", generate_uuid())));
  ASSERT_TRUE(storepoint->updateActivityCode(code));
  const auto value = [&code](const char* name) { return code.findValue(name)->uuid(); };
  const std::pair<const char*, const char*> rows[] = {
      {"C1", "Test"}, {"C2", "Build"}, {"C3", nullptr}, {"C4", "Acceptance"}, {"C5", "Test"}, {"C6", "Build"}};
  std::vector<const Activity*> list;
  for (const auto& [id, name] : rows) {
    Activity* activity = task(id);
    if (name != nullptr) {
      storepoint->assignCode(activity->getUuid(), phase, value(name));
    }
    list.push_back(activity);
  }
  const ColumnDataTag column{ActivityDataTag{CodeAssignmentTag{phase}}};
  EXPECT_EQ(sorted(list, column, 0), "C4 C2 C6 C1 C5 C3");
  EXPECT_EQ(sorted(list, column, 1), "C3 C1 C5 C2 C6 C4");
  // Renamed, a value moves with its new name.
  ASSERT_TRUE(code.renameValue(value("Acceptance"), "Zero defects"));
  ASSERT_TRUE(storepoint->updateActivityCode(code));
  EXPECT_EQ(sorted(list, column, 0), "C2 C6 C1 C5 C4 C3");
}

// An activity holding the code's "<none>" value sorts by that value's name
// like any other; a code missing from the library leaves every cell empty
// and the order as it was.
TEST_F(SortByColumnTest, CodeNoneValueByItsNameAndUnknownCodeKeepsOrder) {
  const ActivityCode& code = *storepoint->findActivityCode(phase);
  const std::pair<const char*, const char*> rows[] = {
      {"C1", "Test"}, {"C2", nullptr}, {"C3", "<none>"}, {"C4", "Build"}};
  std::vector<const Activity*> list;
  for (const auto& [id, name] : rows) {
    Activity* activity = task(id);
    if (name != nullptr) {
      const boost::uuids::uuid value =
          std::string_view(name) == "<none>" ? code.noneUuid() : code.findValue(name)->uuid();
      ASSERT_TRUE(storepoint->assignCode(activity->getUuid(), phase, value));
    }
    list.push_back(activity);
  }
  const ColumnDataTag column{ActivityDataTag{CodeAssignmentTag{phase}}};
  EXPECT_EQ(sorted(list, column, 0), "C3 C4 C1 C2");
  EXPECT_EQ(sorted(list, column, 1), "C2 C1 C4 C3");
  const ColumnDataTag unknown{ActivityDataTag{CodeAssignmentTag{generate_uuid()}}};
  EXPECT_EQ(sorted(list, unknown, 0), "C1 C2 C3 C4");
  EXPECT_EQ(sorted(list, unknown, 1), "C1 C2 C3 C4");
}

// Rows listed twice sort like the rows they repeat, and a list drawn from
// two storepoints reads each row's value in its own storepoint.
TEST_F(SortByColumnTest, CodeValuesOfRepeatedRowsAndOfSeveralStorepoints) {
  const ActivityCode& code = *storepoint->findActivityCode(phase);
  Activity* tested = task("C1");
  Activity* plain = task("C2");
  ASSERT_TRUE(storepoint->assignCode(tested->getUuid(), phase, code.findValue("Test")->uuid()));
  const ColumnDataTag column{ActivityDataTag{CodeAssignmentTag{phase}}};
  // A100 holds "Build".
  const std::vector<const Activity*> repeated{tested, plain, unstarted, tested};
  EXPECT_EQ(sorted(repeated, column, 0), "A100 C1 C1 C2");
  EXPECT_EQ(sorted(repeated, column, 1), "C2 C1 C1 A100");

  Activity* old = baseline->getActivityById("A100");
  ASSERT_NE(old, nullptr);
  const ActivityCode& oldCode = *baseline->findActivityCode(phase);
  ASSERT_TRUE(baseline->assignCode(old->getUuid(), phase, oldCode.findValue("Test")->uuid()));
  ASSERT_TRUE(storepoint->assignCode(tested->getUuid(), phase, code.noneUuid()));
  const std::vector<const Activity*> mixed{old, plain, unstarted, tested};
  std::vector<const Activity*> list = mixed;
  sort_by_data_tag(list, column, 0, cells());
  EXPECT_EQ(list, (std::vector<const Activity*>{tested, unstarted, old, plain}));
  list = mixed;
  sort_by_data_tag(list, column, 1, cells());
  EXPECT_EQ(list, (std::vector<const Activity*>{plain, old, unstarted, tested}));
}

TEST_F(SortByColumnTest, MilestonesAndFlagsSortOnTheEndTheyHave) {
  // Current starts: A100 4 Mar, M100 11 Mar, M200 16 Mar (its finish).
  const std::vector<const Activity*> list{finishMilestone, startMilestone, unstarted, hammock};
  EXPECT_EQ(sorted(list, plain(T::CurrentStart), 0), "A100 H100 M100 M200");
  // Current finishes: A100 8 Mar, H100 8 Mar, M100 by its start, M200.
  EXPECT_EQ(sorted(list, plain(T::CurrentFinish), 0), "A100 H100 M100 M200");
}

// The texts the activities hold (description, notes) sort as a stable sort
// on the texts their cells give does, both ways: ties, empty texts, and
// texts sharing a long start or differing only in length.
TEST_F(SortByColumnTest, OwnTextsSortAsAStableSortOnTheirCells) {
  std::vector<const Activity*> list = mixed_cells();
  const std::string start(40, 'x');
  for (int i = 0; i < 12; ++i) {
    Activity* activity = task(fmt::format("P{:02}", i));
    activity->setDescription(start + (i % 4 == 0 ? std::string() : std::string(1, static_cast<char>('c' - i % 3))));
    activity->setNotes(i % 3 == 0 ? std::string() : start.substr(0, static_cast<std::size_t>(i)));
    list.insert(list.begin() + i * 3, activity);
  }
  for (const T target : {T::Description, T::Notes}) {
    const ColumnDataTag column = plain(target);
    const auto text = [&](const Activity* activity) {
      return std::get<std::string>(column_value(column, *activity, cells()).value());
    };
    for (const std::int32_t direction : {0, 1}) {
      std::vector<const Activity*> expected = list;
      std::stable_sort(expected.begin(), expected.end(), [&](const Activity* a, const Activity* b) {
        return direction == 0 ? text(a) < text(b) : text(b) < text(a);
      });
      std::vector<const Activity*> actual = list;
      sort_by_data_tag(actual, column, direction, cells());
      EXPECT_EQ(actual, expected) << static_cast<int>(target) << " direction " << direction;
    }
  }
}

// Runs asked for in part: the ordered runs are the first runs of the full
// order and the other runs are its other runs in some order, for a column
// of every kind over cells with ties, empty cells, NaN, values of another
// kind than the field's and milestones that sort on another field.
TEST_F(SortByColumnTest, RunsOfTheLeastValuesAgreeWithTheFullOrder) {
  const std::vector<const Activity*> list = mixed_cells();
  // Each run's positions, sorted.
  const auto runs_of = [](const ColumnValueRuns& runs) {
    std::vector<std::vector<std::uint32_t>> cut;
    std::size_t begin = 0;
    for (const std::size_t end : runs.ends) {
      cut.emplace_back(runs.order.begin() + static_cast<std::ptrdiff_t>(begin),
                       runs.order.begin() + static_cast<std::ptrdiff_t>(end));
      std::sort(cut.back().begin(), cut.back().end());
      begin = end;
    }
    return cut;
  };
  for (const ColumnDataTag& column : columns_of_every_kind()) {
    const ColumnValueRuns whole = column_value_runs(list, column, cells());
    const std::vector<std::vector<std::uint32_t>> full = runs_of(whole);
    EXPECT_EQ(whole.ordered, full.size());
    for (const std::size_t ordered : {0, 1, 3, 8}) {
      const ColumnValueRuns runs = column_value_runs(list, column, cells(), ordered);
      std::vector<std::vector<std::uint32_t>> part = runs_of(runs);
      ASSERT_EQ(part.size(), full.size());
      EXPECT_TRUE(runs.ordered == full.size() || runs.ordered == ordered) << runs.ordered;
      const auto unordered = static_cast<std::ptrdiff_t>(runs.ordered);
      EXPECT_TRUE(std::equal(part.begin(), part.begin() + unordered, full.begin()));
      std::vector<std::vector<std::uint32_t>> rest(full.begin() + unordered, full.end());
      std::sort(part.begin() + unordered, part.end());
      std::sort(rest.begin(), rest.end());
      EXPECT_TRUE(std::equal(part.begin() + unordered, part.end(), rest.begin()));
    }
  }
}

// Where the runs tell cells apart by number instead of values (own texts,
// codes, cells of one kind ordered as numbers), the numbers agree with the values the general reading gives:
// equal exactly for equal values, "no value" for empty cells. A second
// code with a coloured value and "<none>", and a code whose colour is not
// a number (a value unequal to itself, read the general way), are among
// them.
TEST_F(SortByColumnTest, CellNumbersAgreeWithTheValues) {
  std::vector<const Activity*> list = mixed_cells();
  ActivityCode zone("Zone", generate_uuid());
  zone.addValue(ActivityCodeValue("North", generate_uuid()));
  zone.addValue(ActivityCodeValue("East", generate_uuid()));
  zone.addValue(ActivityCodeValue("South", generate_uuid(), Color{0.5f, 0.5f, 0.5f, 1.0f}));
  ActivityCode odd("Odd", generate_uuid());
  odd.addValue(ActivityCodeValue("Grey", generate_uuid(), Color{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}));
  ASSERT_TRUE(storepoint->addActivityCode(zone));
  ASSERT_TRUE(storepoint->addActivityCode(odd));
  const ActivityCode& zones = *storepoint->findActivityCode(zone.uuid());
  const ActivityCode& odds = *storepoint->findActivityCode(odd.uuid());
  for (std::size_t i = 0; i < list.size(); ++i) {
    Activity* activity = storepoint->getActivity(list[i]->getUuid());
    if (i % 4 != 3) {
      storepoint->assignCode(activity->getUuid(), zones.uuid(),
                             i % 4 == 2 ? zones.noneUuid() : zones.values()[i % 3].uuid());
    }
    if (i % 2 == 0) {
      storepoint->assignCode(activity->getUuid(), odds.uuid(), odds.values()[0].uuid());
    }
    activity->setNotes(i % 3 == 0 ? "" : fmt::format("N{}", i % 5));
  }
  const struct {
    ColumnDataTag column;
    bool numbered;
  } cases[] = {
      {plain(T::Description), true},
      {plain(T::Notes), true},
      {ColumnDataTag{ActivityDataTag{CodeAssignmentTag{phase}}}, true},
      {ColumnDataTag{ActivityDataTag{CodeAssignmentTag{zones.uuid()}}}, true},
      {ColumnDataTag{ActivityDataTag{CodeAssignmentTag{odds.uuid()}}}, false},
      {ColumnDataTag{ActivityDataTag{CodeAssignmentTag{generate_uuid()}}}, false},
      {plain(T::Id), false},
      {plain(T::TotalFloat), true},
      {plain(T::OriginalDuration), true},
      {plain(T::ActivityType), true},
      {plain(T::BudgetedCost), true},
      // Finish milestones sort on their finish.
      {plain(T::CurrentStart), false},
      // NaN; a text among numbers.
      {ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{numberField.uuid()}}}, false},
      {ColumnDataTag{ActivityDataTag{UserDefinedFieldTag{textField.uuid()}}}, false},
  };
  for (const auto& [column, numbered] : cases) {
    const ColumnValueRuns whole = column_value_runs(list, column, cells());
    ASSERT_EQ(whole.values.size(), list.size());
    EXPECT_TRUE(whole.same.empty());
    for (const std::size_t ordered : {0, 1, 3}) {
      const ColumnValueRuns runs = column_value_runs(list, column, cells(), ordered);
      ASSERT_EQ(!runs.same.empty(), numbered) << ordered;
      if (!numbered) {
        continue;
      }
      EXPECT_TRUE(runs.values.empty());
      ASSERT_EQ(runs.same.size(), list.size());
      for (std::size_t a = 0; a < list.size(); ++a) {
        EXPECT_EQ(runs.same[a] == ColumnValueRuns::no_value, !whole.values[a]) << a;
        for (std::size_t b = 0; b < list.size(); ++b) {
          const bool equal = whole.values[a] && whole.values[b] && activity_data_equal(whole.values[a], whole.values[b]);
          EXPECT_EQ(runs.same[a] != ColumnValueRuns::no_value && runs.same[a] == runs.same[b], equal) << a << " " << b;
        }
      }
    }
  }
}

// A sort gives the order of its column's runs (the ascending order of the
// cells as a whole, in runs of tied keys) with each run in list order,
// the runs read backwards descending: for a column of every kind over
// cells with ties, empty cells, NaN, values of another kind than the
// field's, milestones that sort on another field and code values.
TEST_F(SortByColumnTest, SortsAgreeWithTheRunsOfTheirColumn) {
  std::vector<const Activity*> list = mixed_cells();
  // Some in reverse, so that ties do not lie in ID order already.
  std::reverse(list.begin() + 3, list.begin() + 30);
  // Enough cells for a long list's sort, with dates and durations apart
  // by days and by months, and ties.
  for (int i = 0; i < 90; ++i) {
    const int month = 1 + i * 5 % 9;
    const int day = 1 + i * 7 % 27;
    list.push_back(add(fmt::format("S{:02}", 89 - i), ActivityType::Task, testing::at(2024, month, day),
                       testing::at(2024, month, day + 1 + i % 2), 1 + i * 5 % 11));
  }
  const std::vector<ColumnDataTag> columns = columns_of_every_kind();
  for (std::size_t number = 0; number < columns.size(); ++number) {
    const ColumnDataTag& column = columns[number];
    const ColumnValueRuns runs = column_value_runs(list, column, cells());
    std::vector<std::vector<const Activity*>> cut;
    std::size_t begin = 0;
    for (const std::size_t end : runs.ends) {
      std::vector<std::uint32_t> positions(runs.order.begin() + static_cast<std::ptrdiff_t>(begin),
                                           runs.order.begin() + static_cast<std::ptrdiff_t>(end));
      std::sort(positions.begin(), positions.end());
      cut.emplace_back();
      for (const std::uint32_t position : positions) {
        cut.back().push_back(list[position]);
      }
      begin = end;
    }
    for (const std::int32_t direction : {0, 1}) {
      if (direction == 1) {
        std::reverse(cut.begin(), cut.end());
      }
      std::vector<const Activity*> expected;
      for (const std::vector<const Activity*>& run : cut) {
        expected.insert(expected.end(), run.begin(), run.end());
      }
      std::vector<const Activity*> actual = list;
      sort_by_data_tag(actual, column, direction, cells());
      EXPECT_EQ(actual, expected) << "column " << number << " direction " << direction;
    }
  }
}

// Texts sort by their bytes, as a stable sort on the cells does, however
// they share their first bytes: equal first eight bytes, a text that
// starts another, a zero byte, case, accented letters (UTF-8), empty texts
// and empty cells.
TEST_F(SortByColumnTest, TextsSortByTheirBytes) {
  const std::string texts[] = {"abcdefgh",  "abcdefg",   "abcdefghi", std::string("abcdefgh\0b", 10),
                               std::string("ab\0", 3), "ab",     "ABC",       "abc",
                               "\xc3\xa9t\xc3\xa9", "ete",      "Zulu",      "",
                               "abcdefgh",  std::string(40, 'x') + "b", std::string(40, 'x') + "a", "\x7f"};
  const ColumnDataTag column{ActivityDataTag{UserDefinedFieldTag{textField.uuid()}}};
  std::vector<const Activity*> list;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    Activity* activity = task(fmt::format("T{:02}", 30 - i));
    activity->setUserDefinedValue(textField.uuid(), texts[i]);
    list.push_back(activity);
    if (i % 5 == 0) {
      list.push_back(task(fmt::format("U{:02}", i)));
    }
  }
  const auto text = [&](const Activity* activity) {
    const std::optional<ActivityData> value = column_value(column, *activity, cells());
    return value ? std::optional<std::string>(std::get<std::string>(*value)) : std::nullopt;
  };
  for (const std::int32_t direction : {0, 1}) {
    std::vector<const Activity*> expected = list;
    std::stable_sort(expected.begin(), expected.end(), [&](const Activity* a, const Activity* b) {
      const std::optional<std::string> left = text(direction == 0 ? a : b);
      const std::optional<std::string> right = text(direction == 0 ? b : a);
      return left && (!right || *left < *right);
    });
    std::vector<const Activity*> actual = list;
    sort_by_data_tag(actual, column, direction, cells());
    EXPECT_EQ(actual, expected) << "direction " << direction;
  }
}

TEST_F(SortByColumnTest, ListComparisons) {
  Activity* a1 = task("L1");
  Activity* a2 = task("L2");
  const std::vector<Predecessor> empty;
  const std::vector<Predecessor> one{Predecessor{a1}};
  const std::vector<Predecessor> two{Predecessor{a1}, Predecessor{a2}};
  std::vector<Predecessor> otherType{Predecessor{a1}};
  otherType[0].type = RelationshipType::StartToStart;
  otherType[0].lag = days(3);
  EXPECT_EQ(compare_activity_ids(empty, empty), 0);
  EXPECT_EQ(compare_activity_ids(empty, one), -1);
  EXPECT_EQ(compare_activity_ids(one, empty), 1);
  EXPECT_EQ(compare_activity_ids(one, two), -1);
  EXPECT_EQ(compare_activity_ids(one, otherType), 0);

  auto crane = std::make_shared<Resource>("Crane", ResourceType::NonLabor, "h", 1.0, BaseUnit::Hours, 1,
                                          currency_t{}, currency_t{});
  auto crew = std::make_shared<Resource>("Crew", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 1, currency_t{},
                                         currency_t{});
  const std::vector<ResourceAssignment> byCrane{ResourceAssignment{a1->getUuid(), crane,
                                                                   ResourceAssignment::FixedType::Base, 1.0,
                                                                   ResourceAssignmentAccrueAt::Prorated}};
  const std::vector<ResourceAssignment> byCrew{ResourceAssignment{a1->getUuid(), crew,
                                                                  ResourceAssignment::FixedType::Base, 1.0,
                                                                  ResourceAssignmentAccrueAt::Prorated}};
  EXPECT_EQ(compare_resource_assignments(byCrane, byCrew), -1);
  EXPECT_EQ(compare_resource_assignments(byCrew, byCrane), 1);
}

} // namespace
} // namespace tvx

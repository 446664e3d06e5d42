#include "tvx/core/layout/network_lines.hpp"

#include "code_grouping_fixture.hpp"

#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/storepoint/activity_id_ranks.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using testing::day_of_2024;

// Current periods on days counted from 1 January 2024 (day 1, a Monday); a
// day of 0 leaves the activity without dates.
class NetworkLinesTest : public testing::CodeGroupingFixture {
protected:
  NetworkLinesTest() : layout(generate_uuid(), "Network") { layout.setStorepoint(&storepoint); }

  Activity* dated(const std::string& id, int firstDay, int nextDay, std::vector<std::string> codes = {}) {
    auto* activity = const_cast<Activity*>(add(id, codes));
    if (firstDay != 0) {
      activity->setCurrentDates(make_date_period(day_of_2024(firstDay - 1), day_of_2024(nextDay - 1)));
    }
    activities.push_back(activity);
    return activity;
  }

  std::vector<std::int32_t> lines() {
    const NetworkLayout::LineMap map = assign_network_lines(layout, storepoint, nullptr, activities);
    EXPECT_EQ(map.size(), activities.size());
    std::vector<std::int32_t> result;
    for (const Activity* activity : activities) {
      result.push_back(map.at(activity->getUuid()));
    }
    return result;
  }

  void showCode(const boost::uuids::uuid& code) {
    std::vector<CodeOption> options = layout.codeOptions().options();
    for (CodeOption& option : options) {
      option.shown = option.code == code;
    }
    layout.codeOptions().setOptions(options);
  }

  NetworkLayout layout;
  std::vector<const Activity*> activities;
};

TEST_F(NetworkLinesTest, AnEmptyListGivesAnEmptyMap) {
  EXPECT_TRUE(assign_network_lines(layout, storepoint, nullptr).empty());
}

TEST_F(NetworkLinesTest, OverlappingActivitiesTakeNewLinesAndOthersFitBeside) {
  dated("A", 1, 4);  // Monday to Wednesday
  dated("B", 2, 5);  // Tuesday to Thursday
  dated("C", 5, 9);  // Friday to the next Monday
  const std::int32_t revision = layout.revision();
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{2, 3, 2}));
  EXPECT_EQ(layout.revision(), revision);
  EXPECT_TRUE(layout.activityLines().empty());
}

TEST_F(NetworkLinesTest, TouchingPeriodsShareALineOnlyWhenRelated) {
  Activity* a = dated("A", 1, 3);
  Activity* b = dated("B", 3, 5);
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{2, 3}));
  b->addSuccessor(Successor{a}, 0);
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{2, 2}));
}

TEST_F(NetworkLinesTest, TouchingIsCheckedOnBothSidesOfARow) {
  Activity* a = dated("A1", 1, 3);
  Activity* c = dated("A2", 5, 7);
  Activity* b = dated("A3", 3, 5);  // touches A1 at its start and A2 at its end
  a->addSuccessor(Successor{b}, 0);
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{2, 2, 3}));
  b->addSuccessor(Successor{c}, 0);
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{2, 2, 2}));
}

TEST_F(NetworkLinesTest, MilestonesAtOneInstantTouch) {
  dated("M1", 3, 3);
  dated("M2", 3, 3);
  dated("M3", 4, 4);
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{2, 3, 2}));
}

TEST_F(NetworkLinesTest, UndatedActivitiesTouchEachOtherButNeverDatedOnes) {
  dated("A", 0, 0);
  dated("B", 0, 0);
  dated("C", 1, 3);
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{2, 3, 2}));
}

TEST_F(NetworkLinesTest, ActivitiesAreTakenInNaturalIdOrder) {
  dated("A10", 1, 4);
  dated("A2", 2, 5);
  // A2 comes first and keeps line 2.
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{3, 2}));
}

// Activities that all overlap, each taking its own line in natural ID
// order: equivalent IDs keep the order the storepoint holds them in.
struct OverlappingIds {
  const char* name;
  std::vector<std::string> ids;    // as the storepoint holds them
  std::vector<std::int32_t> lines; // of each, in that order
};

class NetworkLinesIdOrderTest : public NetworkLinesTest, public ::testing::WithParamInterface<OverlappingIds> {};

// The whole storepoint, whose kept ID order is taken, and a list of its
// activities as it holds them give the same lines.
TEST_P(NetworkLinesIdOrderTest, TheWholeStorepointTakesItsActivitiesInIdOrder) {
  for (const std::string& id : GetParam().ids) {
    dated(id, 1, 4);
  }
  // A chart asked for the storepoint's ID order, which it keeps.
  ASSERT_EQ(storepoint.idRanks()->size(), activities.size());
  EXPECT_EQ(lines(), GetParam().lines);
  const NetworkLayout::LineMap whole = assign_network_lines(layout, storepoint, nullptr);
  std::vector<std::int32_t> wholeLines;
  for (const Activity* activity : activities) {
    wholeLines.push_back(whole.at(activity->getUuid()));
  }
  EXPECT_EQ(wholeLines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Ids, NetworkLinesIdOrderTest,
                         ::testing::Values(OverlappingIds{"OutOfOrder", {"A10", "A2", "A1"}, {4, 3, 2}},
                                           OverlappingIds{"Equivalent", {"B", "A01", "A1", "A001"}, {5, 2, 3, 4}},
                                           OverlappingIds{"InOrder", {"A1", "A2", "B"}, {2, 3, 4}}),
                         [](const ::testing::TestParamInfo<OverlappingIds>& info) { return info.param.name; });

TEST_F(NetworkLinesTest, GroupsStartBelowTheRootsEmptyRowAndSiblingsShareLines) {
  dated("A", 1, 4, {"Phase:P1"});
  dated("B", 2, 5, {"Phase:P1"});
  dated("C", 1, 4, {"Phase:P2"});
  dated("D", 8, 9, {"Phase:P1"});
  showCode(phase);
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{3, 4, 3, 3}));
}

TEST_F(NetworkLinesTest, AGroupThatFitsOnOneLineTakesOne) {
  dated("A", 1, 2, {"Phase:P1", "Area:A1"});
  dated("B", 3, 4, {"Phase:P1", "Area:A1"});
  dated("C", 1, 2, {"Phase:P1", "Area:A2"});
  showCode(phase);
  std::vector<CodeOption> options = layout.codeOptions().options();
  for (CodeOption& option : options) {
    option.shown = true;
  }
  layout.codeOptions().setOptions(options);
  // Root row 2, P1's own row 3, its area groups from line 4.
  EXPECT_EQ(lines(), (std::vector<std::int32_t>{4, 4, 4}));
}

// First-fit as the rule states it: every row tried in order, every period of
// the row compared.
std::vector<std::int32_t> first_fit_by_rows(const std::vector<const Activity*>& activities) {
  const auto linked = [](const Activity& a, const Activity& b) {
    const auto leads = [](const Activity& from, const Activity& to) {
      for (const Successor& link : from.successorLinks()) {
        if (link.activity == &to) {
          return true;
        }
      }
      return false;
    };
    return leads(a, b) || leads(b, a);
  };
  std::vector<std::vector<const Activity*>> rows(1);
  std::vector<std::int32_t> lines;
  for (const Activity* a : activities) {
    std::size_t row = 0;
    for (; row < rows.size(); ++row) {
      bool fits = true;
      for (const Activity* b : rows[row]) {
        const bool overlap = a->currentStart() < b->currentNext() && b->currentStart() < a->currentNext();
        const bool touch = a->currentStart() == b->currentNext() || a->currentNext() == b->currentStart();
        if (overlap || (touch && !linked(*a, *b))) {
          fits = false;
          break;
        }
      }
      if (fits) {
        break;
      }
    }
    if (row == rows.size()) {
      rows.emplace_back();
    }
    rows[row].push_back(a);
    lines.push_back(static_cast<std::int32_t>(row) + 2);
  }
  return lines;
}

// Random periods within the first `days` days, up to `longest` days long (some
// milestones), a third of them linked from an earlier one; and, when `farDay`
// is not 0, one more period of a day far after them.
struct RandomPeriods {
  int count;
  int days;
  int longest;
  int farDay = 0;
};

class NetworkLinesRandomTest : public NetworkLinesTest, public ::testing::WithParamInterface<RandomPeriods> {};

TEST_P(NetworkLinesRandomTest, TakeTheSameLinesAsTryingEveryRow) {
  const RandomPeriods periods = GetParam();
  std::mt19937 random(42);
  for (int i = 0; i < periods.count; ++i) {
    const int first = 1 + static_cast<int>(random() % static_cast<unsigned>(periods.days));
    const int length = static_cast<int>(random() % static_cast<unsigned>(periods.longest + 1));
    Activity* activity = dated("A" + std::to_string(10000 + i), first, first + length);
    if (i > 0 && random() % 3 == 0) {
      const_cast<Activity*>(activities[random() % (activities.size() - 1)])->addSuccessor(Successor{activity}, 0);
    }
  }
  if (periods.farDay != 0) {
    dated("A" + std::to_string(10000 + periods.count), periods.farDay, periods.farDay + 1);
  }
  EXPECT_EQ(lines(), first_fit_by_rows(activities));
}

// A few hundred on a month, and many more crowded into a week so that
// hundreds of lines each hold periods with gaps between them; periods of
// at most a day, half of them milestones, so that most neighbours touch;
// and thousands crowded so that well over a thousand lines run at once,
// most periods touching others at both ends; and thousands spread thin, or
// milestones on a few hundred days, so that single lines hold hundreds of
// periods, many starting together; and crowds with one period far away, so
// that the crowd's dates lie close together compared with the whole; and
// long periods over a month, each covering hundreds of the pieces of time
// between the others' ends, with hundreds of lines filled across them.
INSTANTIATE_TEST_SUITE_P(Periods, NetworkLinesRandomTest,
                         ::testing::Values(RandomPeriods{400, 25, 5}, RandomPeriods{3000, 5, 3},
                                           RandomPeriods{3000, 20, 10}, RandomPeriods{2000, 10, 1},
                                           RandomPeriods{6000, 8, 5}, RandomPeriods{5000, 3, 2},
                                           RandomPeriods{4000, 2000, 3}, RandomPeriods{3000, 400, 0},
                                           RandomPeriods{5000, 3, 2, 3000}, RandomPeriods{6000, 8, 5, 900},
                                           RandomPeriods{3000, 30, 25}));

// Over five hundred lines run at once, and the 64 lines from line 578 all
// hold a period at day 50 but for one: one holds two linked periods
// touching there, one (at `freeAt`, if any) periods just before and after
// it, the rest periods across it. A period ending on day 50 then takes the
// free line, or a new one.
struct CrowdedInstant {
  int pairAt;
  std::optional<int> freeAt;
};

class NetworkLinesCrowdedInstantTest : public NetworkLinesTest,
                                       public ::testing::WithParamInterface<CrowdedInstant> {};

TEST_P(NetworkLinesCrowdedInstantTest, ALineFreeAtAnInstantOthersTouchAtIsFound) {
  const CrowdedInstant layoutCase = GetParam();
  int next = 10000;
  const auto add = [&](int firstDay, int nextDay) { return dated("A" + std::to_string(next++), firstDay, nextDay); };
  for (int i = 0; i < 576; ++i) {
    add(1, 100);
  }
  for (int k = 0; k < 64; ++k) {
    if (k == layoutCase.pairAt) {
      Activity* before = add(45, 50);
      Activity* after = add(50, 55);
      before->addSuccessor(Successor{after}, 0);
    } else if (layoutCase.freeAt && k == *layoutCase.freeAt) {
      add(40, 46);
      add(51, 60);
    } else {
      add(45, 55);
    }
  }
  add(47, 50);
  const std::vector<std::int32_t> expected = first_fit_by_rows(activities);
  EXPECT_EQ(expected.back(), 2 + 576 + layoutCase.freeAt.value_or(64));
  EXPECT_EQ(lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, NetworkLinesCrowdedInstantTest,
                         ::testing::Values(CrowdedInstant{62, 63}, CrowdedInstant{63, 0}, CrowdedInstant{0, 31},
                                           CrowdedInstant{10, 5}, CrowdedInstant{20, std::nullopt}));

// Crowds of milestones at one instant each: before every period, on the
// periods' first and last ends, inside them (one between two ends, where
// lines hold a period from the next) and after them, every fourth
// linked from the one before it and every seventh to a period, among
// `periods` periods running together (over 512 of them: the crowded
// groups' search) and, when `pairs`, linked periods touching at the
// instant inside.
struct MilestoneCrowds {
  int periods;
  bool pairs;
};

class NetworkLinesMilestoneCrowdTest : public NetworkLinesTest,
                                       public ::testing::WithParamInterface<MilestoneCrowds> {};

TEST_P(NetworkLinesMilestoneCrowdTest, TakeTheSameLinesAsTryingEveryRow) {
  const MilestoneCrowds crowds = GetParam();
  int next = 10000;
  const auto add = [&](int firstDay, int nextDay) { return dated("A" + std::to_string(next++), firstDay, nextDay); };
  std::vector<Activity*> periods;
  for (int i = 0; i < crowds.periods; ++i) {
    periods.push_back(i % 5 == 0 ? add(10, 50) : add(10, 90));
  }
  if (crowds.pairs) {
    for (int i = 0; i < 40; ++i) {
      Activity* before = add(30, 50);
      before->addSuccessor(Successor{add(50, 70)}, 0);
    }
  }
  // Lines free from day 50 but for a period from day 52: a milestone on
  // day 51 fits there.
  for (int i = 0; i < 30; ++i) {
    add(52, 56);
  }
  for (const int day : {5, 10, 50, 51, 60, 90, 95}) {
    Activity* previous = nullptr;
    for (int i = 0; i < 150; ++i) {
      Activity* milestone = add(day, day);
      if (previous != nullptr && i % 4 == 0) {
        previous->addSuccessor(Successor{milestone}, 0);
      }
      if (i % 7 == 0) {
        periods[static_cast<std::size_t>(i) % periods.size()]->addSuccessor(Successor{milestone}, 0);
      }
      previous = milestone;
    }
  }
  EXPECT_EQ(lines(), first_fit_by_rows(activities));
}

INSTANTIATE_TEST_SUITE_P(Crowds, NetworkLinesMilestoneCrowdTest,
                         ::testing::Values(MilestoneCrowds{600, false}, MilestoneCrowds{600, true},
                                           MilestoneCrowds{100, false}, MilestoneCrowds{100, true}));

// Milestones taken before the periods, so that they spread over lines the
// periods then search: crowds at the periods' ends, on two days inside
// periods where no period starts or ends (whose milestones do not touch each
// other), and before and after every period; then
// `periods` periods with those ends (1,400 run over 512 together: the
// crowded groups' search; 300 stay under it, the bucketed search), every
// `linkEvery`th linked to a milestone at its start or its finish, which it
// may then touch.
struct MilestonesFirst {
  int periods;
  int linkEvery;
};

class NetworkLinesMilestonesFirstTest : public NetworkLinesTest,
                                        public ::testing::WithParamInterface<MilestonesFirst> {};

TEST_P(NetworkLinesMilestonesFirstTest, TakeTheSameLinesAsTryingEveryRow) {
  const MilestonesFirst layoutCase = GetParam();
  int next = 10000;
  const auto add = [&](int firstDay, int nextDay) { return dated("A" + std::to_string(next++), firstDay, nextDay); };
  std::vector<std::pair<int, std::vector<Activity*>>> crowds;
  for (const auto& [day, count] : std::vector<std::pair<int, int>>{
           {5, 40}, {10, 120}, {31, 60}, {40, 150}, {45, 50}, {50, 200}, {60, 30}, {90, 90}, {95, 20}}) {
    std::vector<Activity*> milestones;
    for (int i = 0; i < count; ++i) {
      milestones.push_back(add(day, day));
    }
    crowds.emplace_back(day, std::move(milestones));
  }
  const auto milestone_on = [&crowds](int day, int i) -> Activity* {
    for (auto& [crowdDay, milestones] : crowds) {
      if (crowdDay == day) {
        return milestones[static_cast<std::size_t>(i) % milestones.size()];
      }
    }
    return nullptr;
  };
  const std::pair<int, int> spans[] = {{10, 50}, {31, 90}, {10, 90}, {31, 50}, {50, 60}, {60, 90}, {10, 31}};
  for (int i = 0; i < layoutCase.periods; ++i) {
    const auto [first, last] = spans[static_cast<std::size_t>(i) % std::size(spans)];
    Activity* period = add(first, last);
    if (layoutCase.linkEvery != 0 && i % layoutCase.linkEvery == 0) {
      Activity* milestone = milestone_on(i % 2 == 0 ? first : last, i);
      if (i % 4 == 0) {
        period->addSuccessor(Successor{milestone}, 0);
      } else {
        milestone->addSuccessor(Successor{period}, 0);
      }
    }
  }
  EXPECT_EQ(lines(), first_fit_by_rows(activities));
}

INSTANTIATE_TEST_SUITE_P(Crowds, NetworkLinesMilestonesFirstTest,
                         ::testing::Values(MilestonesFirst{1400, 0}, MilestonesFirst{1400, 3},
                                           MilestonesFirst{1400, 1}, MilestonesFirst{300, 2}));

} // namespace
} // namespace tvx

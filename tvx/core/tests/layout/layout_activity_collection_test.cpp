/*
 * Checks which activities a layout shows and in which order. The fixture sets up a project with
 * five activities, a Gantt layout and three filters; a test changes the layout's filters,
 * switches, revealed activities or sort columns and then compares the IDs that come out.
 * filtered() runs the filter step alone and keeps the storage order, while collected() runs the
 * whole collection, with revealed activities and sorting included. The activities are created out
 * of ID order, so the two orders can be told apart.
 */
#include "tvx/core/layout/layout_activity_collection.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Passes the activities with the listed IDs and fails to evaluate for the
// erring ones.
class IdListCriteria final : public Criteria {
public:
  IdListCriteria(std::set<std::string> passing, std::set<std::string> erring)
      : passing_(std::move(passing)), erring_(std::move(erring)) {}
  std::unique_ptr<Criteria> clone() const override { return std::make_unique<IdListCriteria>(*this); }
  CriteriaResult passes(const Activity& activity, const DataContext&) const override {
    // Checked before the passing list, so an ID named in both gives the error. The error carries a
    // pointer to this criterion, which must therefore outlive it.
    if (erring_.contains(activity.getId())) {
      return CriteriaError{"no value", this};
    }
    return passing_.contains(activity.getId());
  }
  // Compares by identity, so even a clone with the same lists is not equal to its source.
  bool equals(const Criteria& other) const override { return &other == this; }
  std::string humanReadableString(const Layout&, const Storepoint&, const Project&) const override { return "ids"; }

private:
  std::set<std::string> passing_;
  std::set<std::string> erring_;
};

std::unique_ptr<Filter> id_filter(std::string name, std::set<std::string> passing, std::set<std::string> erring = {}) {
  // The filter takes ownership of the criterion; the layout later receives just a pointer to the
  // filter, so the caller must keep the filter alive.
  auto filter = std::make_unique<Filter>(std::move(name));
  filter->setCriteria(std::make_unique<IdListCriteria>(std::move(passing), std::move(erring)));
  return filter;
}

// The three modes act on what the chain has shown so far: Intersection keeps what also passes,
// Union brings back what passes, Difference takes away what passes.
constexpr FilterVisibility show_only{FilterSetOperator::Intersection};
constexpr FilterVisibility show_all{FilterSetOperator::Union};
constexpr FilterVisibility hide{FilterSetOperator::Difference};

class LayoutActivityCollectionTest : public ::testing::Test {
protected:
  // The clock is the first member declared and so the first constructed; the date is already fixed
  // when the project is built.
  LayoutActivityCollectionTest() : clock(boost::gregorian::date(2024, 3, 4)) {
    storepoint = project.createStorepoint("S", true);
    // This is the storage order: A10, A2, A1, A3, A20. Natural ID order is A1, A2, A3, A10, A20,
    // and plain text order would be different again, with A10 before A2.
    for (const char* id : {"A10", "A2", "A1", "A3", "A20"}) {
      storepoint->createActivity(Activity(id, storepoint));
    }
    // The project takes ownership of the layout, and the fixture keeps a plain pointer. The cast
    // is valid because the object handed over is a GanttLayout.
    layout = static_cast<GanttLayout*>(project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "Gantt")));
    layout->setStorepoint(storepoint);
    // F passes A1 and A2 and fails to evaluate for A3; G passes A2 and A20. They overlap in A2,
    // which lets "and" and "or" give different results.
    f = id_filter("F", {"A1", "A2"}, {"A3"});
    g = id_filter("G", {"A2", "A20"});
    // Has no criteria set, which makes it pass every activity in the cases below.
    empty = std::make_unique<Filter>("Everything");
  }

  std::vector<const Activity*> all() const {
    std::vector<const Activity*> activities;
    storepoint->getActivities(activities);
    return activities;
  }
  static std::vector<std::string> ids(const std::vector<const Activity*>& activities) {
    std::vector<std::string> result;
    for (const Activity* activity : activities) {
      result.push_back(activity->getId());
    }
    return result;
  }
  std::vector<std::string> collected() {
    std::vector<const Activity*> activities = all();
    // Starts from the full list and edits it in place: what is not shown is removed, and the rest
    // is sorted.
    collect_layout_activities(activities, *layout, project);
    return ids(activities);
  }
  std::vector<std::string> filtered() {
    std::vector<const Activity*> activities = all();
    filter_layout_activities(activities, *layout, project);
    return ids(activities);
  }

  testing::ScopedFixedClock clock;
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout* layout = nullptr;
  std::unique_ptr<Filter> f;
  std::unique_ptr<Filter> g;
  std::unique_ptr<Filter> empty;
};

TEST_F(LayoutActivityCollectionTest, WithoutFiltersEveryActivityStaysInNaturalIdOrder) {
  EXPECT_EQ(collected(), (std::vector<std::string>{"A1", "A2", "A3", "A10", "A20"}));
}

TEST_F(LayoutActivityCollectionTest, ActiveFilterChainsKeepTheStorageOrderOfWhatPasses) {
  struct Case {
    const char* name;
    std::vector<std::pair<const Filter*, FilterVisibility>> chain;
    std::vector<std::string> shown;
  };
  // In the second case F leaves A2 and A1, and G then adds A20; the result keeps the storage order
  // and A2 appears once. In the third, A2 is the one activity that both filters pass. A filter
  // without criteria passes everything, so hiding by it empties the list and showing by it keeps
  // all five.
  const Case cases[] = {
      // An "or" at the head acts as an "and".
      {"or alone", {{f.get(), show_all}}, {"A2", "A1"}},
      {"and then or", {{f.get(), show_only}, {g.get(), show_all}}, {"A2", "A1", "A20"}},
      {"and then and", {{f.get(), show_only}, {g.get(), show_only}}, {"A2"}},
      // An evaluation error never passes: hiding keeps A3.
      {"hide with an error", {{f.get(), hide}}, {"A10", "A3", "A20"}},
      {"hide by a filter without criteria", {{empty.get(), hide}}, {}},
      {"show by a filter without criteria", {{empty.get(), show_only}}, {"A10", "A2", "A1", "A3", "A20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ActiveFilter> active;
    for (const auto& [filter, mode] : c.chain) {
      active.push_back({filter, mode});
    }
    // Replaces the chain of the previous case, so the cases do not influence each other.
    layout->setActiveFilters(active);
    EXPECT_EQ(filtered(), c.shown);
  }
}

TEST_F(LayoutActivityCollectionTest, HighlightFiltersTakeNoPartAndQuickFiltersKeepTheirOwnHeadMode) {
  layout->addActiveFilter(f.get(), HighlightRow{});
  // F would leave two activities as a filter; as a highlight it removes none.
  EXPECT_EQ(filtered().size(), 5u);
  // In the second chain an "or" first changes nothing: everything is visible.
  layout->addQuickFilter(*g, show_all);
  // Were the "or" treated as an "and" here, as at the head of the active filters, A2 and A20 alone
  // would remain.
  EXPECT_EQ(filtered().size(), 5u);
  layout->clearQuickFilters();
  layout->addQuickFilter(*g, hide);
  // G passes A2 and A20, which are taken out of the five. The highlight filter is still set and
  // still has no effect.
  EXPECT_EQ(filtered(), (std::vector<std::string>{"A10", "A1", "A3"}));
}

TEST_F(LayoutActivityCollectionTest, FiltersAreAskedOnlyWhereTheirModeCanChangeTheAnswer) {
  int asked = 0;
  struct Counting final : Criteria {
    explicit Counting(int& asked) : asked(&asked) {}
    std::unique_ptr<Criteria> clone() const override { return std::make_unique<Counting>(*this); }
    CriteriaResult passes(const Activity&, const DataContext&) const override {
      ++*asked;
      return true;
    }
    bool equals(const Criteria&) const override { return false; }
    std::string humanReadableString(const Layout&, const Storepoint&, const Project&) const override { return ""; }
    // A pointer, so that a clone counts into the same variable as its source.
    int* asked;
  };
  Filter counted("Counted");
  counted.setCriteria(std::make_unique<Counting>(asked));
  // Two pass F; the other three are hidden and asked by the "or".
  layout->setActiveFilters({{f.get(), show_only}, {&counted, show_all}});
  filtered();
  // The three are A10, A3 and A20; A3 is among them because an evaluation error in F leaves it
  // hidden. A filter asked without need would raise the count to 5.
  EXPECT_EQ(asked, 3);
}

TEST_F(LayoutActivityCollectionTest, HideCompletedDuringAnUpdateShowsTheUpdateRangeAgain) {
  // The chain is built inside the lambda, before the update storepoint is set, since it reflects
  // the switches at the time of the call.
  const FilterChain idle = [&] {
    layout->setWorkRemaining(true);
    return layout_switch_chain(*layout, project);
  }();
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_EQ(idle[0].mode, FilterSetOperator::Difference);
  project.setUpdateStorepoint(storepoint->getUuid());
  layout->setShowOnlyCritical(true);
  const FilterChain updating = layout_switch_chain(*layout, project);
  // The update adds a Union step after the hiding one, and the critical switch adds an
  // Intersection. Their order matters: the restriction comes last, so it also applies to
  // activities the Union brought back.
  ASSERT_EQ(updating.size(), 3u);
  EXPECT_EQ(updating[1].mode, FilterSetOperator::Union);
  EXPECT_EQ(updating[2].mode, FilterSetOperator::Intersection);
}

TEST_F(LayoutActivityCollectionTest, RevealedActivitiesComeAfterTheFilteredOnesAndTheListIsTidied) {
  layout->setActiveFilters({{f.get(), show_only}});
  const Activity* a20 = storepoint->findActivityById("A20");
  const Activity* a2 = storepoint->findActivityById("A2");
  const Activity* a10 = storepoint->findActivityById("A10");
  // A2 is shown anyway; the unknown UUID names nothing.
  layout->setRevealedActivities({a20->getUuid(), a2->getUuid(), testing::uuid_ending(200), a10->getUuid()});
  // Read after the revealed list is set, so the difference below comes from the tidying alone.
  const std::int32_t before = layout->revision();
  std::vector<const Activity*> activities = all();
  filter_layout_activities(activities, *layout, project);
  append_revealed_activities(activities, *layout);
  // A2 and A1 pass F and stay in storage order; A20 and A10 follow in the order in which they were
  // revealed, and A2 is not repeated.
  EXPECT_EQ(ids(activities), (std::vector<std::string>{"A2", "A1", "A20", "A10"}));
  EXPECT_EQ(layout->revision(), before + 1);
  // The stored list loses A2, which the filter shows anyway, and the UUID that matches no
  // activity. The order of the rest is kept.
  EXPECT_EQ(layout->revealedActivities(), (std::vector<boost::uuids::uuid>{a20->getUuid(), a10->getUuid()}));

  // A tidy list is not stored again.
  activities = all();
  filter_layout_activities(activities, *layout, project);
  append_revealed_activities(activities, *layout);
  // Nothing is left to drop on the second run, so the revision stays put; otherwise each
  // collection would count as a change of the layout.
  EXPECT_EQ(layout->revision(), before + 1);
  // The sort takes the revealed ones in.
  EXPECT_EQ(collected(), (std::vector<std::string>{"A1", "A2", "A10", "A20"}));
}

TEST_F(LayoutActivityCollectionTest, TheLastSortKeyDecidesFirstWithNaturalIdOrderLast) {
  // A: descriptions; B: original durations.
  const auto set = [&](const char* id, const char* description, int duration) {
    // Returns null for an unknown ID and is used here without a check, so the calls below must
    // name activities of the fixture.
    Activity* edited = storepoint->findActivityById(id);
    edited->setDescription(description);
    edited->setOriginalDurationValue(testing::days(duration));
  };
  set("A10", "x", 1);
  set("A2", "y", 2);
  set("A1", "y", 1);
  set("A3", "x", 2);
  set("A20", "x", 1);
  // Order 0 is ascending and 1 descending, as the expected lists below show.
  const auto by = [](ActivityDataTarget target, std::int32_t order = 0) {
    return SortColumn{ColumnDataTag{ActivityDataTag{target}}, order};
  };
  layout->setSortColumns({by(ActivityDataTarget::Description), by(ActivityDataTarget::OriginalDuration)});
  // Duration, the last key, splits the list into A10, A20, A1 with one day and A3, A2 with two.
  // Description orders within each part, x before y, and A10 and A20, equal in both, fall back to
  // natural ID order.
  EXPECT_EQ(collected(), (std::vector<std::string>{"A10", "A20", "A1", "A3", "A2"}));
  // An ID key first skips the base order and sorts in its own direction.
  layout->setSortColumns({by(ActivityDataTarget::Id, 1)});
  EXPECT_EQ(collected(), (std::vector<std::string>{"A20", "A10", "A3", "A2", "A1"}));
}

} // namespace
} // namespace tvx

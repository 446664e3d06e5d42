/*
 * Tests how a project adds, replaces and defaults its filters, and how layouts that point at those
 * filters are kept in step. Filters are matched by uuid on replacement, while adding also refuses
 * a known name. Layouts hold raw pointers to the project's own filter objects, so many checks
 * compare addresses rather than contents: a filter that stays must keep its object, and a use of a
 * removed one must move to a filter named All.
 */
#include "tvx/core/project/project.hpp"

#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

std::unique_ptr<Criteria> is_true(ActivityDataTarget target) {
  return std::make_unique<UnaryCriteria>(CriteriaDataTag{ActivityDataTag{target}}, UnaryCriteriaOperator::IsTrue);
}

// The constructor used here takes no uuid, so the tests read it back with getUuid() when they need
// to build a second filter with the same identity.
Filter filter(std::string name, ActivityDataTarget target = ActivityDataTarget::Completed) {
  Filter made(std::move(name));
  made.setCriteria(is_true(target));
  return made;
}

class ProjectFiltersTest : public ::testing::Test {
protected:
  // Adds a copy of the filter and returns the project's object.
  Filter* add(const Filter& source) {
    // Works on a copy, so the source stays with the test and can later go into a replacement list.
    // The lookup by uuid then yields the object that layouts have to point at.
    EXPECT_TRUE(project.addFilter(std::make_unique<Filter>(source)));
    return project.getFilter(source.getUuid());
  }

  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& held : project.filters()) {
      result.push_back(held->getName());
    }
    return result;
  }

  // A Gantt layout with one bar and one active filter per given filter.
  GanttLayout* layoutUsing(std::vector<const Filter*> filters) {
    // The number of layouts already present goes into the name, because a project refuses a second
    // layout with a known name.
    auto layout = std::make_unique<GanttLayout>(generate_uuid(), "Layout " + std::to_string(project.layouts().size()));
    for (const Filter* used : filters) {
      Bar bar;
      bar.name = used->getName();
      bar.filter = used;
      layout->timescaling().addBar(std::move(bar));
      layout->addActiveFilter(used, FilterVisibility{});
    }
    // The static cast is valid because the object just handed over is a GanttLayout.
    return static_cast<GanttLayout*>(project.addLayout(std::move(layout)));
  }

  Project project;
};

TEST_F(ProjectFiltersTest, AddRefusesKnownNamesAndUuids) {
  const Filter tasks = filter("Tasks");
  add(tasks);
  testing::LogCapture log;
  // Has the known name but a uuid of its own; sameUuid below is the reverse case. Either match
  // alone is enough for a refusal.
  const Filter sameName = filter("Tasks");
  EXPECT_FALSE(project.addFilter(std::make_unique<Filter>(sameName)));
  const Filter sameUuid("Renamed", tasks.getUuid());
  EXPECT_FALSE(project.addFilter(std::make_unique<Filter>(sameUuid)));
  // A null filter is refused without a warning: the log below holds just the two messages for the
  // name and the uuid.
  EXPECT_FALSE(project.addFilter(nullptr));
  EXPECT_EQ(project.filters().size(), 1u);
  EXPECT_EQ(log.texts(LogLevel::warning),
            (std::vector<std::string>{
                "Filter with name 'Tasks' or uuid " + cached_uuid_to_string(sameName.getUuid()) + " already exists",
                "Filter with name 'Renamed' or uuid " + cached_uuid_to_string(tasks.getUuid()) + " already exists"}));
  EXPECT_EQ(project.getFilterByName("Tasks"), project.getFilter(tasks.getUuid()));
  // The lookup by name is case-sensitive.
  EXPECT_EQ(project.getFilterByName("tasks"), nullptr);
}

TEST_F(ProjectFiltersTest, ReplaceKeepsTheObjectsOfRemainingFilters) {
  const Filter tasks = filter("Tasks");
  Filter* held = add(tasks);
  GanttLayout* layout = layoutUsing({held});

  // Shares the uuid with the held filter but differs in name and criteria, so the replacement must
  // update the held object instead of exchanging it.
  Filter renamed("Work", tasks.getUuid());
  renamed.setCriteria(is_true(ActivityDataTarget::InProgress));
  const std::vector<Filter> wanted{renamed};
  project.replaceFilters(wanted);
  ASSERT_EQ(project.filters().size(), 1u);
  EXPECT_EQ(project.filters()[0].get(), held);
  EXPECT_EQ(held->getName(), "Work");
  EXPECT_TRUE(held->criteria()->equals(*is_true(ActivityDataTarget::InProgress)));
  // Equal content but a different object: the held filter must own its own copy of the criteria,
  // since the wanted list lives on separately.
  EXPECT_NE(held->criteria(), renamed.criteria());
  EXPECT_EQ(layout->timescaling().bars()[0].filter, held) << "the bar draws it under its new name";

  // This filter has no criteria, and the replacement must carry that over by clearing the held
  // ones rather than keeping the old.
  const std::vector<Filter> none{Filter("Tasks", tasks.getUuid())};
  project.replaceFilters(none);
  EXPECT_EQ(held->criteria(), nullptr);
}

// A long list is matched to the held filters by uuid in one pass: held ones
// are updated in place, new ones appended once, in the list's order.
TEST_F(ProjectFiltersTest, ALongReplacementListIsMatchedInOnePass) {
  std::vector<Filter> wanted;
  std::vector<Filter*> held;
  for (int i = 0; i < 20000; ++i) {
    wanted.push_back(filter("F" + std::to_string(i)));
    // Holds 20 of the 20000 filters beforehand, at indexes 0, 1000 and so on up to 19000, so
    // updated and new filters are mixed in the list.
    if (i % 1000 == 0) {
      held.push_back(add(wanted.back()));
    }
  }
  wanted.push_back(wanted.front()); // a uuid twice: one filter
  // The list now has 20001 entries, so the loop also reaches index 20000, the duplicate of entry
  // 0. The two get different names, which shows below which of them wins.
  for (std::size_t i = 0; i < wanted.size(); i += 1000) {
    wanted[i].setName("Renamed " + std::to_string(i));
  }
  project.replaceFilters(wanted);
  ASSERT_EQ(project.filters().size(), 20000u);
  for (std::size_t i = 0; i < 20000; ++i) {
    ASSERT_EQ(project.filters()[i]->getUuid(), wanted[i].getUuid()) << i;
  }
  // Held filter k came from index k * 1000 and must still be the same object at that place.
  for (std::size_t k = 0; k < held.size(); ++k) {
    EXPECT_EQ(project.filters()[k * 1000].get(), held[k]);
  }
  EXPECT_EQ(held.front()->getName(), "Renamed 20000"); // the last entry of its uuid
}

TEST_F(ProjectFiltersTest, ReplaceReordersAndAddsNothingWhenNothingIsRemoved) {
  const Filter a = filter("A");
  const Filter b = filter("B");
  const Filter c = filter("C");
  add(a);
  add(b);
  // Names the held filters in reverse and puts an unknown one in front. No held filter is missing,
  // so no All may appear in the result.
  const std::vector<Filter> wanted{c, b, a};
  project.replaceFilters(wanted);
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_NE(project.getFilter(c.getUuid()), nullptr);
}

TEST_F(ProjectFiltersTest, RemovedFiltersAreSubstitutedByAll) {
  const Filter all = filter("All");
  const Filter keep = filter("Keep");
  const Filter drop = filter("Drop");
  const Filter* heldAll = add(all);
  add(keep);
  const Filter* heldDrop = add(drop);
  GanttLayout* layout = layoutUsing({heldDrop});
  // Taken before the replacement to show that re-pointing a layout's filters also raises its
  // revision.
  const std::int32_t before = layout->revision();

  const std::vector<Filter> wanted{keep, all};
  project.replaceFilters(wanted);
  EXPECT_EQ(names(), (std::vector<std::string>{"Keep", "All"}));
  // The All filter that stays in the list serves as the substitute, even though it now stands at
  // another position.
  EXPECT_EQ(layout->timescaling().bars()[0].filter, heldAll);
  EXPECT_EQ(layout->activeFilters()[0].filter, heldAll) << "active filters are re-pointed too";
  EXPECT_GT(layout->revision(), before);
}

TEST_F(ProjectFiltersTest, ANewAllIsMadeWhenNoneRemains) {
  const Filter all = filter("All");
  const Filter keep = filter("Keep");
  const Filter drop = filter("Drop");
  const Filter* heldAll = add(all);
  const Filter* heldKeep = add(keep);
  const Filter* heldDrop = add(drop);
  GanttLayout* layout = layoutUsing({heldDrop, heldAll, heldKeep});

  // The list leaves out both Drop and the existing All, so the old All cannot serve as the
  // substitute and its own uses need a new target as well.
  const std::vector<Filter> wanted{keep};
  project.replaceFilters(wanted);
  EXPECT_EQ(names(), (std::vector<std::string>{"Keep", "All"}));
  const Filter* substitute = project.filters().back().get();
  // The substitute is a new filter that merely shares the name: it has another uuid, and its
  // criteria are an empty AllOf container instead of the IsTrue test of the removed one.
  EXPECT_NE(substitute->getUuid(), all.getUuid());
  const auto* criteria = dynamic_cast<const ContainerCriteria*>(substitute->criteria());
  ASSERT_NE(criteria, nullptr);
  EXPECT_EQ(criteria->op(), ContainerReduceOperator::AllOf);
  EXPECT_TRUE(criteria->children().empty());
  const auto& bars = layout->timescaling().bars();
  EXPECT_EQ(bars[0].filter, substitute);
  EXPECT_EQ(bars[1].filter, substitute);
  EXPECT_EQ(bars[2].filter, heldKeep);
  // The first two active filters pointed at Drop and the old All; the third used Keep and is left
  // out here.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(layout->activeFilters()[i].filter, substitute);
  }
}

TEST_F(ProjectFiltersTest, ANewAllIsAddedWhenTheProjectHadNone) {
  const Filter keep = filter("Keep");
  add(keep);
  const Filter* heldDrop = add(filter("Drop"));
  GanttLayout* layout = layoutUsing({heldDrop});
  const std::vector<Filter> wanted{keep};
  project.replaceFilters(wanted);
  EXPECT_EQ(names(), (std::vector<std::string>{"Keep", "All"}));
  EXPECT_EQ(layout->timescaling().bars()[0].filter, project.getFilterByName("All"));
}

// The counterpart to the cases above: a missing All is created for a removal, not for its own
// sake.
TEST_F(ProjectFiltersTest, FilterReplacementWithoutRemovalNeverAddsAll) {
  const Filter keep = filter("Keep");
  add(keep);
  const std::vector<Filter> wanted{keep};
  project.replaceFilters(wanted);
  EXPECT_EQ(names(), std::vector<std::string>{"Keep"});
}

TEST_F(ProjectFiltersTest, DefaultFiltersAreAddedOnce) {
  EXPECT_TRUE(project.addDefaultFilters());
  std::vector<std::string> expected;
  for (const Filter& made : default_filters()) {
    expected.push_back(made.getName());
  }
  EXPECT_EQ(names(), expected);

  // Captures from here on, so the 18 warnings come from the second call alone, one for each
  // default filter that is already there.
  testing::LogCapture log;
  EXPECT_FALSE(project.addDefaultFilters());
  EXPECT_EQ(project.filters().size(), 18u);
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 18u);
}

TEST_F(ProjectFiltersTest, DefaultFiltersKeepTheProjectsOwn) {
  // Carries the name of a default filter but its own uuid and criteria. The clash skips that
  // single default: one own filter plus 17 added ones make 18, and the call still reports success.
  const Filter mine = filter("Milestones");
  const Filter* held = add(mine);
  EXPECT_TRUE(project.addDefaultFilters());
  EXPECT_EQ(project.filters().size(), 18u);
  EXPECT_EQ(project.getFilterByName("Milestones"), held);
  EXPECT_TRUE(held->criteria()->equals(*mine.criteria()));
}

} // namespace
} // namespace tvx

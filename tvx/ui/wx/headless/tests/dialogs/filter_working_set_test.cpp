/*
 * Checks FilterWorkingSet, which holds copies of a project's filters and of each layout's active
 * filter list, and commit_filter_working_set, which carries the changes back. Edits stay in the
 * set until the commit. Filters are held by pointer, so much of the testing concerns identity: an
 * entry taken from a layout points at the project's filter, one applied in the set points at the
 * working copy, and after the commit both must point into the project. The uuid is what ties a
 * working copy to its original.
 */
#include "tvx/ui/wx/dialogs/filter_working_set.hpp"

#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// The target is the only part of the criteria that varies, so filters made with different targets
// have different criteria.
std::unique_ptr<Filter> working_set_filter(std::string name, ActivityDataTarget target) {
  auto filter = std::make_unique<Filter>(std::move(name));
  filter->setCriteria(std::make_unique<UnaryCriteria>(CriteriaDataTag(ActivityDataTag(target)),
                                                      UnaryCriteriaOperator::IsTrue));
  return filter;
}

std::vector<std::string> working_set_names(const FilterWorkingSet& set) {
  std::vector<std::string> names;
  for (const auto& filter : set.filters()) {
    names.push_back(filter->getName());
  }
  return names;
}

// Two layouts; "Tasks" is active twice in the Gantt and drawn by one of its
// bars, "Flags" is active in the network, "All" is there as in every
// project.
class FilterWorkingSetTest : public ::testing::Test {
protected:
  // The insertion order Tasks, Flags, All, Barred matters, as several tests use index 0 for Tasks
  // and expect the others in this order.
  FilterWorkingSetTest() {
    project.addFilter(working_set_filter("Tasks", ActivityDataTarget::Completed));
    project.addFilter(working_set_filter("Flags", ActivityDataTarget::InProgress));
    project.addFilter(std::make_unique<Filter>("All"));
    project.addFilter(working_set_filter("Barred", ActivityDataTarget::Scheduled));
    // Ownership goes to the project with addFilter, so the pointers are fetched from it afterwards
    // by name.
    tasks = project.getFilterByName("Tasks");
    flags = project.getFilterByName("Flags");
    auto ganttLayout = std::make_unique<GanttLayout>(generate_uuid(), "Gantt");
    Bar bar;
    bar.name = "Task";
    bar.filter = tasks;
    ganttLayout->timescaling().addBar(bar);
    bar.name = "Other";
    bar.filter = project.getFilterByName("Barred");
    ganttLayout->timescaling().addBar(bar);
    ganttLayout->addActiveFilter(tasks, FilterVisibility{});
    ganttLayout->addActiveFilter(tasks, HighlightRow{});
    gantt = project.addLayout(std::move(ganttLayout));
    auto networkLayout = std::make_unique<NetworkLayout>(generate_uuid(), "Network");
    networkLayout->addActiveFilter(flags, FilterVisibility{FilterSetOperator::Difference});
    network = project.addLayout(std::move(networkLayout));
  }
  // A missing name is recorded as a failure, but the function still returns 0, so the calling test
  // goes on with the first filter.
  std::size_t indexOf(const FilterWorkingSet& set, std::string_view name) {
    for (std::size_t i = 0; i < set.filters().size(); ++i) {
      if (set.filters()[i]->getName() == name) {
        return i;
      }
    }
    ADD_FAILURE() << name;
    return 0;
  }
  Project project;
  const Filter* tasks = nullptr;
  const Filter* flags = nullptr;
  Layout* gantt = nullptr;
  Layout* network = nullptr;
};

TEST(FilterUsageDescription, CountsAndPlurals) {
  struct Case {
    std::size_t active, bars;
    const char* text;
  };
  // A count of zero drops its part together with the "and", and two zeros leave no text.
  for (const Case& entry : {Case{0, 0, ""}, Case{1, 0, "1 active filter"}, Case{2, 0, "2 active filters"},
                            Case{0, 1, "1 bar"}, Case{0, 3, "3 bars"}, Case{2, 1, "2 active filters and 1 bar"},
                            Case{1, 2, "1 active filter and 2 bars"}}) {
    EXPECT_EQ(filter_usage_description(entry.active, entry.bars), entry.text);
  }
}

TEST_F(FilterWorkingSetTest, CopiesTheProjectAndCountsUses) {
  FilterWorkingSet set(project);
  EXPECT_EQ(working_set_names(set), (std::vector<std::string>{"Tasks", "Flags", "All", "Barred"}));
  // The pointers differ while the uuids agree, so a rename in the set cannot reach the project
  // early and the commit can still find the original.
  EXPECT_NE(set.filters()[0].get(), tasks) << "working copies, not the project's objects";
  EXPECT_EQ(set.filters()[0]->getUuid(), tasks->getUuid());
  EXPECT_EQ(set.usageText(*set.filters()[0]), "2 active filters and 1 bar");
  EXPECT_EQ(set.usageText(*set.filters()[1]), "1 active filter");
  EXPECT_EQ(set.usageText(*set.filters()[2]), "");
  EXPECT_EQ(set.usageText(*set.filters()[3]), "1 bar");
  EXPECT_EQ(set.usageTexts(),
            (std::vector<std::string>{"2 active filters and 1 bar", "1 active filter", "", "1 bar"}));
  EXPECT_EQ(set.activeFilters(gantt).size(), 2u);
  EXPECT_EQ(set.activeFilters(gantt)[0].filter, tasks) << "entries of the layouts keep the project's filters";
  // "All" may not be edited, and an index past the end also answers false.
  EXPECT_FALSE(set.isEditable(indexOf(set, "All")));
  EXPECT_TRUE(set.isEditable(0));
  EXPECT_FALSE(set.isEditable(99));
}

TEST_F(FilterWorkingSetTest, CopyNamesTheFirstFreeNumber) {
  FilterWorkingSet set(project);
  set.appendFilter(Filter("Critical"));
  set.appendFilter(Filter("Critical 1"));
  // "Critical 1" is taken, so the copy becomes "Critical 2". The number is appended to the full
  // name and not counted up, which is why copying "Critical 1" gives "Critical 1 1".
  const auto copy = set.copyFilter(indexOf(set, "Critical"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(set.filters()[*copy]->getName(), "Critical 2");
  const auto copyOfOne = set.copyFilter(indexOf(set, "Critical 1"));
  EXPECT_EQ(set.filters()[*copyOfOne]->getName(), "Critical 1 1");
  const auto tasksCopy = set.copyFilter(0);
  // A copy is a filter of its own with a new uuid. Its criteria are equal to the original's but a
  // separate object, so editing one leaves the other alone.
  EXPECT_NE(set.filters()[*tasksCopy]->getUuid(), tasks->getUuid());
  ASSERT_TRUE(set.filters()[*tasksCopy]->criteria());
  EXPECT_TRUE(set.filters()[*tasksCopy]->criteria()->equals(*tasks->criteria()));
  EXPECT_NE(set.filters()[*tasksCopy]->criteria(), set.filters()[0]->criteria());
  EXPECT_FALSE(set.copyFilter(99));
}

TEST(FilterWorkingSetDefaults, AddDefaultFiltersTwiceAddsNothingTheSecondTime) {
  Project project;
  FilterWorkingSet set(project);
  EXPECT_EQ(set.addDefaultFilters(), default_filters().size());
  EXPECT_EQ(set.addDefaultFilters(), 0u);
  // The new project brought no filters of its own, so the set holds exactly the defaults.
  EXPECT_EQ(set.filters().size(), default_filters().size());
}

TEST_F(FilterWorkingSetTest, ADefaultWhoseNameIsTakenGetsAFreeName) {
  FilterWorkingSet set(project);
  // A user filter bearing a default's name with other criteria.
  set.appendFilter(*working_set_filter("Critical", ActivityDataTarget::Completed));
  const std::size_t before = set.filters().size();
  const std::size_t added = set.addDefaultFilters();
  EXPECT_GE(added, default_filters().size() - 1) << "at most the project's \"All\" is equal to a default";
  EXPECT_EQ(set.filters().size(), before + added);
  const auto names = working_set_names(set);
  EXPECT_NE(std::find(names.begin(), names.end(), "Critical 1"), names.end());
  EXPECT_EQ(std::count(names.begin(), names.end(), "Critical"), 1);
  // The fixture's "Tasks" clashes with a default in the same way.
  EXPECT_NE(std::find(names.begin(), names.end(), "Tasks 1"), names.end());
}

TEST_F(FilterWorkingSetTest, SortIsByteOrder) {
  FilterWorkingSet set(project);
  set.appendFilter(Filter("alpha"));
  set.appendFilter(Filter("Zeta"));
  set.appendFilter(Filter("Task"));
  // Active filter entries hold plain pointers to these objects, so sorting must move the owners
  // and leave each filter at its address.
  const Filter* tasksCopy = set.filters()[0].get();
  set.sortFilters();
  // Capitals come before small letters, which puts "Zeta" ahead of "alpha", and "Task" comes
  // before "Tasks" because it is a prefix.
  EXPECT_EQ(working_set_names(set),
            (std::vector<std::string>{"All", "Barred", "Flags", "Task", "Tasks", "Zeta", "alpha"}));
  EXPECT_EQ(set.filters()[indexOf(set, "Tasks")].get(), tasksCopy) << "sorting moves no filter object";
}

TEST_F(FilterWorkingSetTest, DeleteReachesEveryLayoutAndBarsGetAllAtTheCommit) {
  FilterWorkingSet set(project);
  set.deleteFilter(indexOf(set, "Tasks"));
  // The index is looked up again because the first deletion shifted the filters behind it.
  set.deleteFilter(indexOf(set, "Barred"));
  // Both Gantt entries used Tasks, so one deletion removes both, while the network's entry for
  // Flags stays.
  EXPECT_TRUE(set.activeFilters(gantt).empty());
  EXPECT_EQ(set.activeFilters(network).size(), 1u);
  // The bars still refer to the deleted filters up to this point. The commit gives them "All",
  // since their old filters leave the project.
  commit_filter_working_set(project, set);
  EXPECT_EQ(project.getFilterByName("Tasks"), nullptr);
  // The cast to a reference throws if the layout is not a Gantt layout, so the bars are never read
  // from a wrong type.
  const auto& bars = dynamic_cast<GanttLayout&>(*gantt).timescaling().bars();
  ASSERT_EQ(bars.size(), 2u);
  for (const Bar& bar : bars) {
    ASSERT_NE(bar.filter, nullptr);
    EXPECT_EQ(bar.filter->getName(), "All");
  }
  EXPECT_TRUE(gantt->activeFilters().empty());
  ASSERT_EQ(network->activeFilters().size(), 1u);
  EXPECT_EQ(network->activeFilters()[0].filter, flags) << "a kept filter stays the same object";
}

TEST_F(FilterWorkingSetTest, ActiveListOperations) {
  FilterWorkingSet set(project);
  const std::size_t all = indexOf(set, "All");
  // The entry is added at the end with plain FilterVisibility and points at the working copy,
  // unlike those that came from the layout.
  set.applyFilter(gantt, all);
  ASSERT_EQ(set.activeFilters(gantt).size(), 3u);
  EXPECT_EQ(set.activeFilters(gantt)[2].filter, set.filters()[all].get());
  EXPECT_EQ(set.activeFilters(gantt)[2].mode, FilterAction(FilterVisibility{}));
  EXPECT_EQ(set.usageText(*set.filters()[all]), "1 active filter");
  // The list goes from Tasks, Tasks, All to Tasks, All, Tasks. The first entry cannot go up nor
  // the last down, and moveDown(0) then brings All to the front.
  EXPECT_TRUE(set.moveUp(gantt, 2));
  EXPECT_EQ(set.activeFilters(gantt)[1].filter, set.filters()[all].get());
  EXPECT_FALSE(set.moveUp(gantt, 0));
  EXPECT_FALSE(set.moveDown(gantt, 2));
  EXPECT_TRUE(set.moveDown(gantt, 0));
  EXPECT_EQ(set.activeFilters(gantt)[0].filter, set.filters()[all].get());
  EXPECT_TRUE(set.setAction(gantt, 0, HighlightRow{}));
  EXPECT_FALSE(set.setAction(gantt, 5, HighlightRow{}));
  EXPECT_TRUE(set.remove(gantt, 1));
  // An index past the end changes nothing and returns false, as with setAction above.
  EXPECT_FALSE(set.remove(gantt, 7));
  EXPECT_EQ(set.activeFilters(gantt).size(), 2u);
  set.clear(network);
  EXPECT_TRUE(set.activeFilters(network).empty());
  // Nothing reached the project yet.
  EXPECT_EQ(gantt->activeFilters().size(), 2u);
  EXPECT_EQ(network->activeFilters().size(), 1u);
}

TEST_F(FilterWorkingSetTest, NamesChangeOnlyAtTheCommit) {
  FilterWorkingSet set(project);
  // The copy keeps the uuid, so the replacement still stands for the project's Tasks at the
  // commit.
  Filter renamed(*set.filters()[0]);
  renamed.setName("Renamed");
  set.replaceFilter(0, renamed);
  set.applyFilter(network, 0);
  EXPECT_EQ(set.activeFilters(gantt)[0].filter->getName(), "Tasks") << "entries of the layout show the old name";
  // Entry 0 of the network is Flags; the newly applied one follows it and shows the new name,
  // because it points at the working copy.
  EXPECT_EQ(set.activeFilters(network)[1].filter->getName(), "Renamed");
  EXPECT_EQ(tasks->getName(), "Tasks");
  // appendFilter returns the index of the new filter, which leads to the object that the active
  // entry must point at.
  const Filter* created = set.filters()[set.appendFilter(*working_set_filter("New", ActivityDataTarget::Completed))].get();
  set.applyFilter(gantt, set.filters().size() - 1);
  EXPECT_EQ(set.activeFilters(gantt).back().filter, created);

  commit_filter_working_set(project, set);
  // Updating the existing object keeps the pointers held by layouts and bars valid.
  EXPECT_EQ(tasks->getName(), "Renamed") << "the project's object is updated in place";
  ASSERT_EQ(gantt->activeFilters().size(), 3u);
  EXPECT_EQ(gantt->activeFilters()[0].filter, tasks);
  EXPECT_EQ(gantt->activeFilters()[1].mode, FilterAction(HighlightRow{}));
  const Filter* committed = project.getFilterByName("New");
  ASSERT_NE(committed, nullptr);
  // Before the commit this entry pointed into the working set, so it has to be redirected or it
  // would dangle once the set is gone.
  EXPECT_EQ(gantt->activeFilters()[2].filter, committed) << "entries point at the project's filters";
  ASSERT_EQ(network->activeFilters().size(), 2u);
  EXPECT_EQ(network->activeFilters()[1].filter, tasks);
  // Goes through every layout to make sure that no active entry refers to a filter unknown to the
  // project.
  for (const auto& layout : project.layouts()) {
    for (const ActiveFilter& entry : layout->activeFilters()) {
      EXPECT_NE(project.getFilter(entry.filter->getUuid()), nullptr);
    }
  }
}

} // namespace
} // namespace tvx::ui::wx

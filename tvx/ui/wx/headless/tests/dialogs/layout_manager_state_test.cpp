/*
 * Checks how a layout manager dialog's state collects edits while the project itself stays as it
 * was. The fixtures build an open project with five layouts, and for imports a second, source
 * project with filters and activity codes that partly match. Tests then add, rename, remove and
 * import through LayoutManagerState and read the outcome from its lists of new layouts, pending
 * renames, deleted layouts and new filters. Calls on one state build on each other, so their order
 * matters. Blank layouts are checked directly on the functions that make them.
 */
#include "tvx/ui/wx/dialogs/layout_manager_state.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/dialogs/layout_creation_rules.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

// Reads the names through shownName rather than getName, so a pending rename shows up in the
// result although the layout still carries its project name.
std::vector<std::string> listed_layout_names(const LayoutManagerState& state) {
  std::vector<std::string> names;
  for (const Layout* layout : state.listedLayouts()) {
    names.push_back(state.shownName(*layout));
  }
  return names;
}

class LayoutManagerStateTest : public ::testing::Test {
protected:
  LayoutManagerStateTest() {
    current = project.createStorepoint("Current", true);
    // The order is deliberately unsorted, and "a" stands before "A" so that a stable, case-folded
    // sort can be told from a plain byte sort, which would put "A" and "Z" before "a".
    for (const char* name : {"b", "Gantt", "a", "A", "Z"}) {
      project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), name));
    }
  }
  // The name must be one the project holds, since the result of the lookup is dereferenced
  // unchecked. Pending names in a LayoutManagerState are not found here.
  Layout& layout(const char* name) { return *project.findLayoutByName(name); }

  Project project;
  Storepoint* current = nullptr;
};

TEST_F(LayoutManagerStateTest, ListsInCaseFoldedOrderKeepingEqualNamesInProjectOrder) {
  LayoutManagerState state(project);
  EXPECT_EQ(listed_layout_names(state), (std::vector<std::string>{"a", "A", "b", "Gantt", "Z"}));
  EXPECT_TRUE(layout_manager_name_less("Gantt", "Gantt 2"));
  // Names equal but for case are not less than each other. That makes them equivalent for sorting
  // and leaves their project order in place.
  EXPECT_FALSE(layout_manager_name_less("gantt", "GANTT"));
  // The accented name is expected ahead of "A", which a comparison by unsigned byte value would
  // not give, as 0xC3 is greater than any ASCII letter.
  EXPECT_TRUE(layout_manager_name_less("\xC3\xA9t\xC3\xA9", "A"));
}

TEST_F(LayoutManagerStateTest, RenameChecks) {
  LayoutManagerState state(project);
  Layout& gantt = layout("Gantt");
  // The state takes over the new layout and hands back a plain pointer, which the table below uses
  // to rename it.
  Layout* added = state.addNew(make_blank_gantt_layout(project, "New"));
  ASSERT_NE(added, nullptr);
  struct Case {
    Layout* layout;
    const char* name;
    LayoutRenameResult result;
  };
  // The rows run in order on one state and depend on the rows before. "Plan" is replaced by "Plan
  // 2" as the pending name of the same layout, and that pending name then blocks "b" from taking
  // it.
  const Case cases[] = {
      {&gantt, "", LayoutRenameResult::Refused},
      {&gantt, "Gantt", LayoutRenameResult::Unchanged},
      {&gantt, "b", LayoutRenameResult::Taken},
      {&gantt, "New", LayoutRenameResult::Taken},
      {&gantt, "Plan", LayoutRenameResult::Renamed},
      {&gantt, "Plan 2", LayoutRenameResult::Renamed},
      {&layout("b"), "Plan 2", LayoutRenameResult::Taken},
      // Back to its project name: ignored, the pending name stays.
      {&gantt, "Gantt", LayoutRenameResult::Unchanged},
      {added, "New", LayoutRenameResult::Unchanged},
      {added, "gantt", LayoutRenameResult::Renamed},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(state.rename(*test.layout, test.name), test.result) << test.name;
  }
  // Two successful renames of one layout leave a single entry holding the last name, not one entry
  // per step.
  ASSERT_EQ(state.pendingRenames().size(), 1u);
  EXPECT_EQ(state.pendingRenames()[0].name, "Plan 2");
  EXPECT_EQ(state.shownName(gantt), "Plan 2");
  // A project layout keeps its real name while its rename is pending, whereas a layout that is
  // still new is renamed at once, as no project holds it yet.
  EXPECT_EQ(gantt.getName(), "Gantt");
  EXPECT_EQ(added->getName(), "gantt");
  // Names of new layouts come first, then pending renames. "gantt" could be given although the
  // project has "Gantt", because taken names are compared exactly even though the list is sorted
  // without regard to case.
  EXPECT_EQ(state.reservedNames(), (std::vector<std::string>{"gantt", "Plan 2"}));
  // The old project name stays taken while its rename is pending, but "Plan", a pending name since
  // replaced, is free again.
  EXPECT_TRUE(state.isNameTaken("Gantt"));
  EXPECT_TRUE(state.isNameTaken("Plan 2"));
  EXPECT_FALSE(state.isNameTaken("Plan"));

  // Removing a project layout discards its pending rename and records it as deleted. Removing a
  // new layout just takes it out of the new ones.
  state.remove(gantt);
  EXPECT_TRUE(state.pendingRenames().empty());
  EXPECT_EQ(state.deletedLayouts(), (std::vector<const Layout*>{&gantt}));
  state.remove(*added);
  EXPECT_TRUE(state.newLayouts().empty());
  EXPECT_EQ(listed_layout_names(state), (std::vector<std::string>{"a", "A", "b", "Z"}));
  // Still the five layouts of the fixture: neither the removal nor the added layout has reached
  // the project.
  EXPECT_EQ(project.layouts().size(), 5u);
}

TEST_F(LayoutManagerStateTest, BlankLayouts) {
  current->createActivity(Activity("A1", generate_uuid(), current));
  current->createActivity(Activity("A2", generate_uuid(), current));
  const auto gantt = make_blank_gantt_layout(project, "Gantt 1");
  auto* ganttLayout = dynamic_cast<GanttLayout*>(gantt.get());
  ASSERT_NE(ganttLayout, nullptr);
  EXPECT_EQ(ganttLayout->getStorepoint(), current);
  EXPECT_TRUE(ganttLayout->isTrackingNewest());
  // A blank Gantt layout starts with one comparison, which refers to its own storepoint by UUID.
  ASSERT_EQ(ganttLayout->comparisons().size(), 1u);
  EXPECT_EQ(ganttLayout->comparisons()[0].storepoint, current->getUuid());
  EXPECT_FALSE(ganttLayout->timescaling().bars().empty());

  const auto network = make_blank_network_layout(project, "Network");
  auto* networkLayout = dynamic_cast<NetworkLayout*>(network.get());
  ASSERT_NE(networkLayout, nullptr);
  // One line for each of the two activities created above.
  EXPECT_EQ(networkLayout->activityLines().size(), 2u);
  EXPECT_FALSE(networkLayout->timescaling().bars().empty());

  // A project without a storepoint gives nothing to build a layout on, so both functions return
  // null and callers have to check.
  Project empty;
  EXPECT_EQ(make_blank_gantt_layout(empty, "Gantt"), nullptr);
  EXPECT_EQ(make_blank_network_layout(empty, "Network"), nullptr);
}

// The source file's project: layouts using a shared filter, a filter that
// clashes with one of the open project, and a code known by name only.
class LayoutImportTest : public LayoutManagerStateTest {
protected:
  // The base fixture has already run, so current and the five layouts of the open project exist
  // here. The filters cover three matches: same UUID and name, same UUID under another name, and
  // one found in the source alone.
  LayoutImportTest() {
    sourceCurrent = source.createStorepoint("Source", true);
    const boost::uuids::uuid shared = generate_uuid();
    project.addFilter(std::make_unique<Filter>("Shared", shared));
    source.addFilter(std::make_unique<Filter>("Shared", shared));
    const boost::uuids::uuid clash = generate_uuid();
    project.addFilter(std::make_unique<Filter>("Clash", clash));
    source.addFilter(std::make_unique<Filter>("Clash (theirs)", clash));
    source.addFilter(std::make_unique<Filter>("Theirs"));

    // "Phase" has a different UUID in each project and can be matched by name alone, "Common"
    // shares its UUID, and "Area" has no counterpart in the open project.
    const boost::uuids::uuid phaseHere = generate_uuid();
    const boost::uuids::uuid phaseThere = generate_uuid();
    const boost::uuids::uuid common = generate_uuid();
    current->addActivityCode(ActivityCode("Phase", phaseHere));
    current->addActivityCode(ActivityCode("Common", common));
    sourceCurrent->addActivityCode(ActivityCode("Phase", phaseThere));
    sourceCurrent->addActivityCode(ActivityCode("Common", common));
    sourceCurrent->addActivityCode(ActivityCode("Area", generate_uuid()));

    auto gantt = std::make_unique<GanttLayout>(generate_uuid(), "Gantt");
    gantt->setStorepoint(sourceCurrent);
    gantt->addComparison(sourceCurrent->getUuid(), "Source");
    // This UUID belongs to the open project's storepoint, the one the copy is rebound to. The copy
    // must still end up with a single comparison to it.
    gantt->addComparison(current->getUuid(), "Current");
    Bar bar;
    bar.name = "Shared bar";
    bar.filter = source.getFilterByName("Shared");
    Bar theirs;
    theirs.name = "Their bar";
    theirs.filter = source.getFilterByName("Theirs");
    gantt->timescaling().addBar(bar);
    gantt->timescaling().addBar(theirs);
    gantt->addActiveFilter(source.getFilterByName("Clash (theirs)"), FilterAction{});
    std::vector<CodeOption> options;
    for (const auto* code : {sourceCurrent->getActivityCodeByName("Phase"), sourceCurrent->getActivityCodeByName("Common"),
                             sourceCurrent->getActivityCodeByName("Area")}) {
      // The second argument is the number of options collected so far, so the three codes get 0, 1
      // and 2.
      CodeOption option = CodeOptions::newOption(code->uuid(), options.size());
      option.shown = true;
      options.push_back(option);
    }
    get_code_options(gantt.get())->setOptions(options);
    // The source project owns the layout from here on. sourceGantt is a plain pointer to it and is
    // valid while the source keeps its layouts.
    sourceGantt = dynamic_cast<GanttLayout*>(source.addLayout(std::move(gantt)));
  }

  Project source;
  Storepoint* sourceCurrent = nullptr;
  GanttLayout* sourceGantt = nullptr;
};

TEST_F(LayoutImportTest, CopiesAreReboundAndNamedFreely) {
  LayoutManagerState state(project);
  std::unique_ptr<Layout> copy = state.importCopy(*sourceGantt);
  auto* gantt = dynamic_cast<GanttLayout*>(copy.get());
  ASSERT_NE(gantt, nullptr);
  // "Gantt" is taken in the open project, so the copy gets the first free number.
  EXPECT_EQ(gantt->getName(), "Gantt 1");
  EXPECT_NE(gantt->getUuid(), sourceGantt->getUuid());
  EXPECT_EQ(gantt->getStorepoint(), current);
  EXPECT_EQ(gantt->getBaseline(), project.firstStorepoint());
  // Only the key comparison stays: none names a storepoint of the source.
  ASSERT_EQ(gantt->comparisons().size(), 1u);
  EXPECT_EQ(gantt->comparisons()[0].storepoint, current->getUuid());
  // Filters: shared one reused, their own and the clashing one copied.
  const auto& bars = gantt->timescaling().bars();
  const auto barNamed = [&](const char* name) {
    return std::find_if(bars.begin(), bars.end(), [&](const Bar& bar) { return bar.name == name; });
  };
  ASSERT_NE(barNamed("Shared bar"), bars.end());
  EXPECT_EQ(barNamed("Shared bar")->filter, project.getFilterByName("Shared"));
  ASSERT_EQ(state.newFilters().size(), 2u);
  EXPECT_EQ(barNamed("Their bar")->filter, state.newFilters()[0].get());
  EXPECT_EQ(state.newFilters()[0]->getName(), "Theirs");
  EXPECT_EQ(state.newFilters()[1]->getName(), "Clash (theirs)");
  // The copied filter keeps its UUID, so it and the project's "Clash" differ as objects and by
  // name but not by UUID.
  EXPECT_EQ(state.newFilters()[1]->getUuid(), project.getFilterByName("Clash")->getUuid());
  ASSERT_EQ(gantt->activeFilters().size(), 1u);
  EXPECT_EQ(gantt->activeFilters()[0].filter, state.newFilters()[1].get());
  // Codes: by UUID, else by name; a code the project lacks is dropped.
  std::vector<boost::uuids::uuid> shown;
  for (const CodeOption& option : get_code_options(gantt)->options()) {
    if (option.shown) {
      shown.push_back(option.code);
    }
  }
  // The UUID expected for "Phase" is the open project's, not the source's. Three shown codes thus
  // become two, in their old order.
  EXPECT_EQ(shown, (std::vector<boost::uuids::uuid>{current->getActivityCodeByName("Phase")->uuid(),
                                                    current->getActivityCodeByName("Common")->uuid()}));

  // Imported again in the same dialog: the next number, the filters once.
  state.addNew(std::move(copy));
  std::unique_ptr<Layout> second = state.importCopy(*sourceGantt);
  EXPECT_EQ(second->getName(), "Gantt 2");
  EXPECT_EQ(state.newFilters().size(), 2u);
  // Nothing of the copies points into the source project.
  state.addNew(std::move(second));
  // The source layout must not be used after this. The loop below compares filter pointers in the
  // copies, accepting none, the project's own or one held by the state.
  source.clearLayouts();
  for (const auto& held : state.newLayouts()) {
    for (const Bar& bar : get_timescaling(*held)->bars()) {
      EXPECT_TRUE(bar.filter == nullptr || bar.filter == project.getFilterByName("Shared") ||
                  bar.filter == state.newFilters()[0].get())
          << bar.name;
    }
  }
  EXPECT_EQ(project.layouts().size(), 5u);
}

} // namespace
} // namespace tvx::ui::wx

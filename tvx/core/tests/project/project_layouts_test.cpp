/*
 * Tests the layouts and graphs of a project: adding, finding, replacing and removing them, and
 * creating the default ones. The project owns these objects and hands out raw pointers, while
 * layout sets refer to layouts by uuid, so a removal must also clean up the places that refer to
 * the removed object. The default layout depends on earlier steps, as it needs a storepoint, and
 * one test runs the full sequence for a new project. Refusals show in the return value and, for
 * layouts, mostly in the log too.
 */
#include "tvx/core/project/project.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

class ProjectLayoutsTest : public ::testing::Test {
protected:
  ProjectLayoutsTest() : clock(ptime(date(2024, 3, 4), boost::posix_time::hours(9))) {}

  Layout* addGantt(const std::string& name) { return project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), name)); }

  // Declared before the project: members are built in this order and destroyed in reverse, so the
  // fixed time applies for the project's whole life.
  testing::ScopedFixedClock clock;
  Project project;
};

TEST_F(ProjectLayoutsTest, FirstLayoutMakesTheDefaultLayoutSet) {
  Layout* first = addGantt("First");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(project.layoutSets().size(), 1u);
  const LayoutSet& set = project.layoutSets()[0];
  EXPECT_EQ(set.name, "Default");
  EXPECT_FALSE(set.identifier.is_nil());
  EXPECT_EQ(set.layouts, std::vector<boost::uuids::uuid>{first->getUuid()});
  EXPECT_EQ(project.activeLayoutSetId(), set.identifier);
  // Compares addresses: the active set is the stored element itself and not a copy.
  EXPECT_EQ(&project.activeLayoutSet(), &project.layoutSets()[0]);

  addGantt("Second");
  EXPECT_EQ(project.layoutSets().size(), 1u);
  EXPECT_EQ(project.layoutSets()[0].layouts.size(), 1u) << "later layouts join no set";
}

TEST_F(ProjectLayoutsTest, AddRefusesKnownNamesAndUuids) {
  Layout* first = addGantt("Gantt");
  testing::LogCapture log;
  EXPECT_EQ(addGantt("Gantt"), nullptr);
  // A uuid clash counts across layout types, here a network layout against a Gantt layout, and is
  // found although the names differ.
  EXPECT_EQ(project.addLayout(std::make_unique<NetworkLayout>(first->getUuid(), "Network")), nullptr);
  EXPECT_EQ(project.layouts().size(), 1u);
  EXPECT_EQ(log.texts(LogLevel::warning),
            (std::vector<std::string>{"Layout with name 'Gantt' already exists",
                                      "Layout with uuid '" + cached_uuid_to_string(first->getUuid()) +
                                          "' already exists (existing Layout name: Gantt)"}));
}

TEST_F(ProjectLayoutsTest, Lookups) {
  Layout* gantt = addGantt("Gantt");
  EXPECT_EQ(project.findLayout(gantt->getUuid()), gantt);
  EXPECT_EQ(project.findLayoutByName("Gantt"), gantt);
  EXPECT_EQ(project.getLayout("Gantt"), gantt);
  testing::LogCapture log;
  EXPECT_EQ(project.findLayoutByName("Network"), nullptr);
  EXPECT_TRUE(log.texts().empty()) << "the find forms are silent";
  // The get forms also return null for a missing layout but log an error, quoting the name or the
  // uuid, whichever was asked for.
  EXPECT_EQ(project.getLayout("Network"), nullptr);
  const boost::uuids::uuid unknown = generate_uuid();
  EXPECT_EQ(project.getLayout(unknown), nullptr);
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"layout \"Network\" is missing",
                                      "layout \"" + cached_uuid_to_string(unknown) + "\" is missing"}));
}

TEST_F(ProjectLayoutsTest, RemoveLayout) {
  testing::LogCapture log;
  const boost::uuids::uuid unknown = generate_uuid();
  EXPECT_FALSE(project.removeLayout(unknown)) << "no layouts: the layout is unknown";
  Layout* first = addGantt("First");
  // The uuid is known this time, so the refusal is a warning about the last layout. The check for
  // an unknown uuid has its own error text, which the empty project above and the project with two
  // layouts below both produce.
  EXPECT_FALSE(project.removeLayout(first->getUuid())) << "the only layout stays";
  Layout* second = addGantt("Second");
  EXPECT_FALSE(project.removeLayout(unknown));
  const std::string unknownMessage = "Cannot find layout '" + cached_uuid_to_string(unknown) + "' to remove";
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{unknownMessage, unknownMessage}));
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"Attempting to delete the only layout"});

  LayoutSet set = project.activeLayoutSet();
  // Lists the first layout twice, so that its removal must clear both entries and leave just the
  // second.
  set.layouts = {first->getUuid(), second->getUuid(), first->getUuid()};
  project.setLayoutSet(set);
  // Copied before the removal, because the pointer must not be used once the project has dropped
  // the layout.
  const boost::uuids::uuid firstUuid = first->getUuid();
  EXPECT_TRUE(project.removeLayout(firstUuid));
  EXPECT_EQ(project.findLayout(firstUuid), nullptr);
  EXPECT_EQ(project.activeLayoutSet().layouts, std::vector<boost::uuids::uuid>{second->getUuid()});
}

TEST_F(ProjectLayoutsTest, DefaultLayout) {
  testing::LogCapture log;
  EXPECT_FALSE(project.addDefaultLayoutIfNecessary()) << "no storepoint yet";
  Storepoint* baseline = project.createStorepoint("Baseline", true);
  // The clock stands still between the two creations, so the baseline is moved back one hour to
  // make it clearly the older storepoint. The newest one, Planned, is then expected as the
  // layout's storepoint and the older one as its baseline.
  baseline->setCreationTime(baseline->getCreationTime() - boost::posix_time::hours(1));
  Storepoint* planned = project.createStorepoint("Planned", true);

  EXPECT_TRUE(project.addDefaultLayoutIfNecessary());
  ASSERT_EQ(project.layouts().size(), 1u);
  // The cast gives null for another layout type, and the assertion then ends the test before the
  // pointer is used.
  const auto* layout = dynamic_cast<const GanttLayout*>(project.layouts()[0].get());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getName(), "Gantt");
  EXPECT_TRUE(layout->isTrackingNewest());
  EXPECT_EQ(layout->getStorepoint(), planned);
  EXPECT_EQ(layout->getBaseline(), baseline);
  ASSERT_EQ(layout->comparisons().size(), 1u);
  EXPECT_EQ(layout->comparisons()[0].storepoint, planned->getUuid());
  EXPECT_EQ(layout->comparisons()[0].list_name, "Planned");
  EXPECT_EQ(layout->timescaling().bars().size(), 14u);
  EXPECT_EQ(project.activeLayoutSet().name, "Default");

  // A layout exists by now, so the call is refused with a warning. The refusal for lack of a
  // storepoint at the top was logged as an error.
  EXPECT_FALSE(project.addDefaultLayoutIfNecessary());
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"Attempt to add default layout when not needed"});
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{"Cannot add the default layout to a project without storepoints"});
}

TEST_F(ProjectLayoutsTest, NewProjectInTheDocumentsOrder) {
  // The filters come before the layout, whose bars are checked below to point at these very
  // objects.
  EXPECT_TRUE(project.addDefaultFilters());
  EXPECT_TRUE(project.addDefaultGraphs());
  Storepoint* planned = project.createStorepoint("Planned", true);
  EXPECT_TRUE(project.addDefaultLayoutIfNecessary());

  EXPECT_EQ(project.filters().size(), 18u) << "the bars use the project's own default filters";
  EXPECT_EQ(project.graphs().size(), 2u);
  ASSERT_EQ(project.storepoints().size(), 1u);
  EXPECT_EQ(planned->getDefaultCalendar()->name(), "5 Day");
  EXPECT_EQ(project.currentStorepoint(), planned);
  EXPECT_EQ(project.firstStorepoint(), planned);
  ASSERT_EQ(project.layouts().size(), 1u);
  // Casting to a reference throws std::bad_cast on a wrong type, so no null check is needed.
  const auto& layout = dynamic_cast<const GanttLayout&>(*project.layouts()[0]);
  for (const Bar& bar : layout.timescaling().bars()) {
    // Looks the filter up by uuid and compares pointers, which would expose a bar that holds an
    // equal filter from elsewhere.
    EXPECT_EQ(project.getFilter(bar.filter->getUuid()), bar.filter) << bar.name;
  }
  EXPECT_EQ(project.activeLayoutSet().layouts, std::vector<boost::uuids::uuid>{layout.getUuid()});

  // The update of a new project moves the layout.
  const boost::uuids::uuid update = project.beginUpdate(project.uniqueStorepointName("Update 0"), planned->getUuid());
  EXPECT_EQ(layout.getStorepoint()->getUuid(), update);
  ASSERT_NE(layout.getActiveComparison(), nullptr);
  EXPECT_EQ(layout.getActiveComparison()->list_name, "Update 1");
}

TEST_F(ProjectLayoutsTest, ClearLayouts) {
  addGantt("First");
  addGantt("Second");
  project.clearLayouts();
  EXPECT_TRUE(project.layouts().empty());
}

TEST_F(ProjectLayoutsTest, Graphs) {
  auto graph = std::make_unique<Graph>("Costs");
  // Keeps the address before ownership moves to the project, because the unique_ptr is null
  // afterwards.
  Graph* costs = graph.get();
  project.addGraph(std::move(graph));
  project.addGraph(std::make_unique<Graph>("Costs"));
  EXPECT_EQ(project.graphs().size(), 2u) << "names are not checked";
  EXPECT_EQ(project.findGraph(costs->getUuid()), costs);
  // Two graphs now share this name, and the lookup returns the one added first.
  EXPECT_EQ(project.graphByName("Costs"), costs);

  // The new graph has a uuid of its own that matches none held, so it is refused rather than
  // added.
  EXPECT_FALSE(project.replaceGraph(std::make_unique<Graph>("Stranger")));
  EXPECT_EQ(project.graphs().size(), 2u);

  // The layouts that show a graph follow its replacement and its removal.
  auto* layout = static_cast<GanttLayout*>(project.addLayout(std::make_unique<GanttLayout>(generate_uuid(), "Gantt")));
  layout->timescaling().setGraphs({costs});
  // Takes over the uuid of the graph to be replaced. Once the replacement is done, costs must not
  // be used any more; the checks go through raw instead.
  auto replacement = std::make_unique<Graph>("Costs (new)", costs->getUuid());
  Graph* raw = replacement.get();
  EXPECT_TRUE(project.replaceGraph(std::move(replacement)));
  EXPECT_EQ(project.graphs()[0].get(), raw);
  // The layout stores graph pointers, so the replacement must swap them, or the layout would still
  // point at the old graph.
  EXPECT_EQ(layout->timescaling().graphs(), std::vector<Graph*>{raw});

  EXPECT_TRUE(project.removeGraph(raw->getUuid()));
  EXPECT_TRUE(layout->timescaling().graphs().empty());
  // What remains is the second graph named Costs: removal goes by uuid and leaves its namesake
  // alone.
  EXPECT_EQ(project.graphs().size(), 1u);
  EXPECT_FALSE(project.removeGraph(generate_uuid()));
}

TEST_F(ProjectLayoutsTest, DefaultGraphsByName) {
  // Takes the name of one of the two default graphs. Just the other is then added, behind it at
  // index 1, and the call returns true; with both names present the next call adds nothing and
  // returns false.
  project.addGraph(std::make_unique<Graph>("Cost S-Curve"));
  EXPECT_TRUE(project.addDefaultGraphs());
  ASSERT_EQ(project.graphs().size(), 2u);
  EXPECT_EQ(project.graphs()[1]->getName(), "Durations S-Curve");
  EXPECT_FALSE(project.addDefaultGraphs());
  EXPECT_EQ(project.graphs().size(), 2u);
}

} // namespace
} // namespace tvx

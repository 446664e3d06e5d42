/*
 * Exercises how Project stores, orders, replaces and drops storepoints, and how its layouts are
 * moved along when that happens. Most tests share a fixture holding one project under a fixed
 * clock, and place storepoints in time by seconds relative to one moment, so which is current and
 * which is first follows from the numbers given. The project takes ownership of the storepoints
 * and layouts handed to it, while the tests keep raw pointers that dangle once a storepoint is
 * removed. Tests of refused calls capture the log and compare the error texts in the order of the
 * calls.
 */
#include "tvx/core/project/project.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/cost_growth.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

// The time of day is not midnight, so a start date cut to the day can be told apart from a
// creation time that keeps 10:15:30.
const ptime now(date(2024, 3, 4), time_duration(10, 15, 30));
// Negative seconds give moments before now: at(-10) is 10:15:20.
ptime at(int seconds) { return now + boost::posix_time::seconds(seconds); }

// Googletest builds a new fixture object for each test, so no storepoint, layout or clock setting
// carries over from one test to the next.
class ProjectStorepointsTest : public ::testing::Test {
protected:
  ProjectStorepointsTest() : clock(now) {}

  // A storepoint of the project created at the given second after now.
  Storepoint* add(const std::string& name, int createdAt = 0) {
    // Naming the project here does not enter the storepoint in its list; that takes addStorepoint.
    auto storepoint = std::make_unique<Storepoint>(name, BaseUnit::Days, &project);
    storepoint->setCreationTime(at(createdAt));
    // The UUID is read before the move, which leaves the local pointer empty.
    const boost::uuids::uuid uuid = storepoint->getUuid();
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns a pointer.
    EXPECT_TRUE(project.addStorepoint(std::move(storepoint)));
    // Fetching the storepoint by UUID makes each use of this helper a check of the look-up too.
    return project.getStorepoint(uuid);
  }

  // The activity is built as a local value and moved into the storepoint, so callers must use the
  // returned pointer; the local one ends with this call.
  static Activity* activity(Storepoint& storepoint, const std::string& id, int createdAt) {
    Activity made(id, &storepoint);
    made.setCreationTime(at(createdAt));
    return storepoint.createActivity(std::move(made));
  }

  // The layout gets its storepoint and tracking flag before it joins the project, so a test starts
  // from exactly the storepoint it names, even one that is not the newest. The cast back to
  // GanttLayout holds because that is the type created here.
  GanttLayout* gantt(const std::string& name, Storepoint* shown, bool trackNewest) {
    auto layout = std::make_unique<GanttLayout>(generate_uuid(), name);
    layout->setStorepoint(shown);
    layout->setTrackNewest(trackNewest);
    return static_cast<GanttLayout*>(project.addLayout(std::move(layout)));
  }

  // Declared before the project, so it is constructed first and destroyed last: the project lives
  // wholly within the fixed time.
  testing::ScopedFixedClock clock;
  Project project;
};

TEST_F(ProjectStorepointsTest, EmptyProject) {
  EXPECT_EQ(project.currentStorepoint(), nullptr);
  EXPECT_EQ(project.firstStorepoint(), nullptr);
  // The exact value is pinned, so a change in how an empty project is hashed fails here. The other
  // tests compare hashes only with each other.
  EXPECT_EQ(project.revisionHash(), 0x4d2576803c058daeULL);
  EXPECT_EQ(project.baseUnit(), BaseUnit::Days);
  EXPECT_FALSE(project.isUpdating());
}

// The storepoints are added in the order 5, 1, 3, so neither the first nor the last place in the
// list gives the right answer by chance.
TEST_F(ProjectStorepointsTest, CurrentAndFirstByCreationThenDataDate) {
  Storepoint* late = add("Late", 5);
  Storepoint* early = add("Early", 1);
  Storepoint* middle = add("Middle", 3);
  EXPECT_EQ(project.currentStorepoint(), late);
  EXPECT_EQ(project.firstStorepoint(), early);

  // Middle now ties with Late at second 5, which hands the decision to the data date. Early, at
  // second 1, remains the first.
  middle->setCreationTime(at(5));
  middle->setDataDate(ptime(date(2024, 3, 10)));
  EXPECT_EQ(project.currentStorepoint(), middle) << "equal creation times: the later data date";
  EXPECT_EQ(project.firstStorepoint(), early);
}

// Both storepoints keep creation second 0 and no data date is set, so the later criteria decide. B
// is added before A, so that list order and name order disagree.
TEST_F(ProjectStorepointsTest, TiesGoToTheLatestActivityThenTheName) {
  Storepoint* b = add("B");
  Storepoint* a = add("A");
  activity(*a, "A100", 10);
  activity(*b, "B100", 20);
  // Added last but created at second 5. B's latest activity still counts as 20, which beats A's
  // 10; judging by the activity added last would compare 5 with 10 and pick A.
  activity(*b, "B110", 5);
  EXPECT_EQ(project.currentStorepoint(), b) << "holds the most recently created activity";
  EXPECT_EQ(project.firstStorepoint(), a);

  // Both storepoints now have 20 as their latest activity time, so the name is compared next.
  activity(*a, "A110", 20);
  EXPECT_EQ(project.currentStorepoint(), b) << "activities tie: the name sorting last";
  EXPECT_EQ(project.firstStorepoint(), a) << "activities tie: the name sorting first";

  // With equal names nothing is left to compare, and the same storepoint, at index 0, is both
  // current and first.
  a->setName("B");
  EXPECT_EQ(project.currentStorepoint(), b) << "complete tie: the earlier in the list";
  EXPECT_EQ(project.firstStorepoint(), b);
}

TEST_F(ProjectStorepointsTest, AddingTheNewestStorepointMovesTrackingLayouts) {
  Storepoint* planned = add("Planned", 0);
  // Two layouts start on the same storepoint and differ in the tracking flag alone, so any
  // difference afterwards comes from that flag.
  GanttLayout* tracking = gantt("Tracking", planned, true);
  GanttLayout* fixed = gantt("Fixed", planned, false);

  Storepoint* sameSecond = add("Same second", 0);
  EXPECT_EQ(tracking->getStorepoint(), sameSecond) << "an equal creation time counts as newest";
  EXPECT_EQ(fixed->getStorepoint(), planned);
  // The tracking layout's comparison is pointed at the new storepoint and takes its name; a second
  // one is not added beside it.
  ASSERT_EQ(tracking->comparisons().size(), 1u);
  EXPECT_EQ(tracking->comparisons()[0].storepoint, sameSecond->getUuid());
  EXPECT_EQ(tracking->comparisons()[0].list_name, "Same second");

  // One hour before now, so it is not the newest although it was added last.
  add("Imported baseline", -3600);
  EXPECT_EQ(tracking->getStorepoint(), sameSecond) << "an older storepoint moves nothing";
}

// Many storepoints of one creation time, each the newest in its turn (as a
// tie counts), or each just before the one before (as the file reader
// shifts them apart), cost time linear in their number to add and find.
TEST(ProjectStorepointsGrowth, AddingManyStorepointsOfOneCreationTimeIsLinear) {
  // With step 0 each storepoint ties with the latest, so the tracking layout moves on each add.
  // With step -1 each is one microsecond older than the one before, so the layout stays on the
  // first one added.
  for (const int step : {0, -1}) {
    SCOPED_TRACE(step);
    // The lambda returns nothing, which the ASSERT macros need; a failed one leaves this run but
    // not the test.
    const auto add_many = [step](std::size_t count) {
      Project project;
      auto layout = std::make_unique<GanttLayout>(generate_uuid(), "Tracking");
      layout->setTrackNewest(true);
      GanttLayout* tracking = static_cast<GanttLayout*>(project.addLayout(std::move(layout)));
      for (std::size_t i = 0; i < count; ++i) {
        auto storepoint = std::make_unique<Storepoint>("S", BaseUnit::Days, &project);
        // The last of 20,000 storepoints with step -1 lies 19,999 microseconds before now. The
        // cast to a signed type keeps the product negative; an unsigned index would wrap around.
        storepoint->setCreationTime(now + boost::posix_time::microseconds(step * static_cast<long>(i)));
        const boost::uuids::uuid uuid = storepoint->getUuid();
        ASSERT_TRUE(project.addStorepoint(std::move(storepoint)));
        // A look-up follows each add, so a look-up that walked the list would make the whole run
        // quadratic.
        ASSERT_NE(project.getStorepoint(uuid), nullptr);
      }
      ASSERT_EQ(tracking->getStorepoint(), step == 0 ? project.storepoints().back().get()
                                                     : project.storepoints().front().get());
    };
    // Eight times the storepoints cost about 8 times as much when growth is linear and about 64
    // times when it is quadratic. The bound below must be given the same two counts.
    const double ratio = testing::cost_ratio(add_many, 2'500, 20'000);
    EXPECT_LT(ratio, testing::linear_cost_ratio_bound(2'500, 20'000));
  }
}

TEST_F(ProjectStorepointsTest, TrackingLayoutWithoutKeyComparisonGetsOne) {
  Storepoint* planned = add("Planned", 0);
  GanttLayout* layout = gantt("Tracking", planned, true);
  // The layout still shows Planned but has no comparison for it, so the next add finds none to
  // repoint and has to create one.
  layout->setComparisons({});
  const std::uint64_t before = project.revisionHash();

  Storepoint* update = nullptr;
  // The assignment sits inside the macro, so update must be declared outside it and stays null if
  // the call throws.
  EXPECT_NO_THROW(update = add("Update 1", 10));
  EXPECT_EQ(layout->getStorepoint(), update);
  ASSERT_EQ(layout->comparisons().size(), 1u);
  EXPECT_EQ(layout->comparisons()[0].storepoint, update->getUuid());
  EXPECT_EQ(layout->comparisons()[0].list_name, "Update 1");
  EXPECT_EQ(project.storepoints().size(), 2u);
  EXPECT_NE(project.revisionHash(), before);
}

TEST_F(ProjectStorepointsTest, AddingRefusesNullAndKnownUuids) {
  Storepoint* planned = add("Planned");
  testing::LogCapture log;
  EXPECT_FALSE(project.addStorepoint(nullptr));
  // The twin differs in name and belongs to no project, so the shared UUID is the reason it is
  // refused.
  auto twin = std::make_unique<Storepoint>("Twin", BaseUnit::Days, nullptr);
  twin->setUuid(planned->getUuid());
  EXPECT_FALSE(project.addStorepoint(std::move(twin)));
  EXPECT_EQ(project.storepoints().size(), 1u);
  EXPECT_EQ(project.storepoints()[0]->getName(), "Planned");
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{
                                               "Attempting to add null storepoint",
                                               "Attempting to add storepoint with uuid that already exists"}));
  ASSERT_EQ(log.records().size(), 2u);
  // Records carry the source path and the qualified function name, so moving or renaming
  // addStorepoint means changing these expectations.
  EXPECT_EQ(log.records()[0].file, "tvx/core/src/project/project_storepoints.cpp");
  EXPECT_EQ(log.records()[0].function, "tvx::Project::addStorepoint");
}

// The project finds its storepoints by UUID and knows their latest
// creation time without walking them: both follow a storepoint's changes.
TEST_F(ProjectStorepointsTest, LookUpsFollowANewUuidAndCreationTime) {
  Storepoint* planned = add("Planned", 0);
  Storepoint* update = add("Update", 10);
  GanttLayout* tracking = gantt("Tracking", update, true);
  const boost::uuids::uuid old = update->getUuid();
  const boost::uuids::uuid renamed = generate_uuid();
  // Changing the UUID of a storepoint already in the project must update the project's look-up at
  // once: the old key is dropped and the new one leads to the same object.
  update->setUuid(renamed);
  EXPECT_EQ(project.getStorepoint(old), nullptr);
  EXPECT_EQ(project.getStorepoint(renamed), update);
  auto twin = std::make_unique<Storepoint>("Twin", BaseUnit::Days, nullptr);
  twin->setUuid(old);
  EXPECT_TRUE(project.addStorepoint(std::move(twin))) << "the old UUID is free again";
  // The latest storepoint moves earlier: one created between is the newest.
  update->setCreationTime(at(-10));
  // Second 5 is newest only if the latest time was recomputed when Update moved from 10 to -10.
  // Against a stale 10 it would count as older, and the tracking layout would stay on Update.
  Storepoint* between = add("Between", 5);
  EXPECT_EQ(tracking->getStorepoint(), between);
  // A storepoint not yet added that names the project changes nothing.
  Storepoint outside("Outside", BaseUnit::Days, &project);
  // It takes the UUID of a storepoint in the list, so if naming the project were enough to
  // register it, the look-up of Planned would be disturbed.
  outside.setUuid(planned->getUuid());
  EXPECT_EQ(project.getStorepoint(planned->getUuid()), planned);
  // Copied beforehand, since the removal destroys the storepoint that between points to.
  const boost::uuids::uuid removed = between->getUuid();
  EXPECT_TRUE(project.removeStorepoint(between));
  EXPECT_EQ(project.getStorepoint(removed), nullptr);
}

TEST_F(ProjectStorepointsTest, CreatedStorepointHasTheDefaultCalendars) {
  // Set away from the default of Days, so finding Hours on the storepoint shows that the unit came
  // from the project.
  project.setBaseUnit(BaseUnit::Hours);
  Storepoint* planned = project.createStorepoint("Planned", true);
  ASSERT_NE(planned, nullptr);
  EXPECT_EQ(planned->getName(), "Planned");
  EXPECT_EQ(planned->getProject(), &project);
  EXPECT_EQ(planned->getBaseUnit(), BaseUnit::Hours);
  // The start date is midnight of the clock's day, whereas the creation time keeps the time of
  // day.
  EXPECT_EQ(planned->getStartDate(), ptime(date(2024, 3, 4)));
  EXPECT_EQ(planned->getCreationTime(), now);
  ASSERT_EQ(planned->calendars().size(), 3u);
  EXPECT_EQ(planned->calendars()[0]->name(), "5 Day");
  EXPECT_EQ(planned->getDefaultCalendar(), planned->calendars()[0].get());

  Storepoint* bare = project.createStorepoint("Bare", false);
  EXPECT_TRUE(bare->calendars().empty());
}

TEST_F(ProjectStorepointsTest, DuplicateKeepsTheSchedulingOptions) {
  Storepoint* planned = project.createStorepoint("Planned", true);
  SchedulingOptions options;
  options.outOfSequenceLogic = OutOfSequenceLogic::ProgressOverride;
  options.lagCalendar = LagCalendar::CalendarDays;
  options.useActuals = false;
  planned->setOptions(options);
  // Ten seconds back, so the copy wins on creation time before data dates, activities or names are
  // compared.
  planned->setCreationTime(at(-10));
  activity(*planned, "A100", 0);

  Storepoint* copy = project.duplicateStorepoint("Copy", planned->getUuid());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getName(), "Copy");
  EXPECT_EQ(copy->getParentUuid(), planned->getUuid());
  EXPECT_EQ(copy->getOptions(), options);
  EXPECT_EQ(copy->activityCount(), 1u);
  EXPECT_EQ(project.currentStorepoint(), copy);
}

TEST_F(ProjectStorepointsTest, RemovalRefusals) {
  Storepoint* planned = add("Planned");
  testing::LogCapture log;
  const boost::uuids::uuid unknown = generate_uuid();
  EXPECT_FALSE(project.removeStorepoint(boost::uuids::uuid{}));
  EXPECT_FALSE(project.removeStorepoint(unknown));
  // The cast selects the pointer overload; the calls above use the one taking a UUID.
  EXPECT_FALSE(project.removeStorepoint(static_cast<const Storepoint*>(nullptr)));
  // Removal never empties the list here, unlike releaseStorepoint, which gives up the only
  // storepoint and puts a fallback in its place.
  EXPECT_FALSE(project.removeStorepoint(planned)) << "the only storepoint stays";
  EXPECT_EQ(project.storepoints().size(), 1u);
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{
                "Attempting to remove nil uuid storepoint",
                "Could not find storepoint (" + cached_uuid_to_string(unknown) + ") that was asked to be removed",
                "Attempting to remove null storepoint",
                "Attempting to remove the only storepoint (" + cached_uuid_to_string(planned->getUuid()) + ")"}));
}

TEST_F(ProjectStorepointsTest, RemovalRepointsTheLayouts) {
  Storepoint* planned = add("Planned", 0);
  // Duplicating records Planned as the parent, which is where a layout that does not track goes
  // when Update 1 is removed.
  Storepoint* update = project.duplicateStorepoint("Update 1", planned->getUuid());
  Storepoint* other = add("Other", -10);
  GanttLayout* fixed = gantt("Fixed", update, false);
  GanttLayout* tracking = gantt("Tracking", update, true);
  // A second comparison, of a storepoint that stays, shows that the removal leaves unrelated
  // entries and their order alone.
  fixed->addComparison(other->getUuid(), "Other");
  fixed->setBaseline(update);
  NetworkLayout* network = static_cast<NetworkLayout*>(
      project.addLayout(std::make_unique<NetworkLayout>(generate_uuid(), "Network")));
  // The same repointing has to reach layouts of another type, not just Gantt layouts.
  network->setStorepoint(update);
  network->setTrackNewest(false);

  // After this call update dangles, so the checks below use the surviving storepoints. Other, at
  // second -10, is then the first and Planned the current one.
  EXPECT_TRUE(project.removeStorepoint(update->getUuid()));
  EXPECT_EQ(project.storepoints().size(), 2u);
  EXPECT_EQ(fixed->getStorepoint(), planned) << "the parent of the removed storepoint";
  EXPECT_EQ(network->getStorepoint(), planned);
  EXPECT_EQ(tracking->getStorepoint(), planned) << "the current storepoint";
  EXPECT_EQ(fixed->getBaseline(), other) << "the first storepoint";
  // The removed storepoint's comparison now compares the storepoint shown.
  ASSERT_EQ(fixed->comparisons().size(), 2u);
  EXPECT_EQ(fixed->comparisons()[0].storepoint, planned->getUuid());
  EXPECT_EQ(fixed->comparisons()[1].storepoint, other->getUuid());
  ASSERT_EQ(tracking->comparisons().size(), 1u);
  EXPECT_EQ(tracking->comparisons()[0].storepoint, planned->getUuid());
}

TEST_F(ProjectStorepointsTest, ReleaseTheOnlyStorepointLeavesAFallback) {
  Storepoint* planned = add("Planned", -10);
  GanttLayout* layout = gantt("Gantt", planned, true);
  layout->setBaseline(planned);

  // Ownership passes to the caller, and the released storepoint no longer names the project.
  const std::unique_ptr<Storepoint> released = project.releaseStorepoint(planned->getUuid());
  ASSERT_NE(released, nullptr);
  EXPECT_EQ(released->getName(), "Planned");
  EXPECT_EQ(released->getProject(), nullptr);
  ASSERT_EQ(project.storepoints().size(), 1u);
  Storepoint* fallback = project.storepoints()[0].get();
  EXPECT_EQ(fallback->getName(), "fallback");
  EXPECT_EQ(fallback->calendars().size(), 3u);
  EXPECT_NE(fallback->getDefaultCalendar(), nullptr);
  EXPECT_EQ(layout->getStorepoint(), fallback);
  EXPECT_EQ(layout->getBaseline(), fallback);
  // An unknown UUID gives null and releases nothing.
  EXPECT_EQ(project.releaseStorepoint(generate_uuid()), nullptr);
}

TEST_F(ProjectStorepointsTest, ReleaseLeavesNoLayoutPointingAtTheReleasedStorepoint) {
  Storepoint* baseline = add("Baseline", -10);
  Storepoint* planned = project.duplicateStorepoint("Planned", baseline->getUuid());
  // At second -20 and without a parent, Imported is the first storepoint, and releasing it makes
  // the layout fall back on the current one.
  Storepoint* imported = add("Imported", -20);
  GanttLayout* fixed = gantt("Fixed", imported, false);
  fixed->setBaseline(imported);
  // The layout already compares Planned when it is moved there, and the comparison of the released
  // storepoint must still go.
  fixed->addComparison(planned->getUuid(), "Planned");
  GanttLayout* tracking = gantt("Tracking", planned, true);

  std::unique_ptr<Storepoint> released = project.releaseStorepoint(imported->getUuid());
  EXPECT_EQ(fixed->getStorepoint(), planned) << "the current storepoint (no parent)";
  EXPECT_EQ(fixed->getBaseline(), baseline);
  EXPECT_FALSE(fixed->isCompared(released->getUuid()));
  EXPECT_EQ(tracking->getStorepoint(), planned);

  // Releasing the current storepoint moves the tracking layouts to the new
  // current one, keeping the comparison's colour.
  ASSERT_NE(tracking->getActiveComparison(), nullptr);
  // A copy is changed and then put back under the storepoint's UUID, so the colour can be followed
  // through the next release.
  Comparison coloured = *tracking->getActiveComparison();
  coloured.color = Color{0.0f, 0.0f, 1.0f, 1.0f};
  tracking->replaceComparison(planned->getUuid(), coloured);
  // Assigning to released also destroys the imported storepoint it held until now.
  released = project.releaseStorepoint(planned->getUuid());
  EXPECT_EQ(tracking->getStorepoint(), baseline);
  ASSERT_NE(tracking->getActiveComparison(), nullptr);
  EXPECT_EQ(tracking->getActiveComparison()->color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(tracking->getActiveComparison()->list_name, "Baseline");
  EXPECT_EQ(fixed->getStorepoint(), baseline) << "the parent of the released storepoint";
  // The storepoint is destroyed before the loop, so each layout is checked with Baseline as the
  // one storepoint left.
  released.reset();
  for (const auto& layout : project.layouts()) {
    EXPECT_EQ(layout->getStorepoint(), baseline);
  }
}

TEST_F(ProjectStorepointsTest, ReplaceMovesTheReplacementToTheEnd) {
  Storepoint* first = add("First", -10);
  Storepoint* second = add("Second", -5);
  GanttLayout* layout = gantt("Gantt", first, false);
  layout->setBaseline(first);

  auto replacement = std::make_unique<Storepoint>("First again", BaseUnit::Days, nullptr);
  // Sharing a UUID is allowed here because it belongs to the storepoint being replaced; the UUID
  // of any other storepoint in the project is refused.
  replacement->setUuid(first->getUuid());
  // The oldest time makes the replacement the first storepoint and Second the current one, so the
  // two fallbacks can be told apart. The layout goes to the current one rather than following the
  // UUID to the replacement.
  replacement->setCreationTime(at(-20));
  Storepoint* raw = replacement.get();
  EXPECT_TRUE(project.replaceStorepoint(first->getUuid(), std::move(replacement)));
  ASSERT_EQ(project.storepoints().size(), 2u);
  EXPECT_EQ(project.storepoints()[0].get(), second);
  EXPECT_EQ(project.storepoints()[1].get(), raw);
  EXPECT_EQ(raw->getProject(), &project);
  EXPECT_EQ(layout->getStorepoint(), second) << "the current storepoint";
  EXPECT_EQ(layout->getBaseline(), raw) << "the first storepoint";
  ASSERT_EQ(layout->comparisons().size(), 1u);
  EXPECT_EQ(layout->comparisons()[0].storepoint, second->getUuid());
}

TEST_F(ProjectStorepointsTest, ReplaceRefusals) {
  Storepoint* first = add("First");
  Storepoint* second = add("Second");
  testing::LogCapture log;
  const boost::uuids::uuid unknown = generate_uuid();
  EXPECT_FALSE(project.replaceStorepoint(boost::uuids::uuid{}, std::make_unique<Storepoint>("X", BaseUnit::Days, nullptr)));
  EXPECT_FALSE(project.replaceStorepoint(unknown, std::make_unique<Storepoint>("X", BaseUnit::Days, nullptr)));
  auto clash = std::make_unique<Storepoint>("Clash", BaseUnit::Days, nullptr);
  clash->setUuid(second->getUuid());
  EXPECT_FALSE(project.replaceStorepoint(first->getUuid(), std::move(clash)));
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{
                "Attempting to remove nil uuid storepoint",
                "Attempting to replace storepoint (" + cached_uuid_to_string(unknown) + ") which does not exist",
                "Attempting to add storepoint with uuid that already exists"}));
  // Both are still in their old places, so a clash is detected before the storepoint to be
  // replaced is taken out.
  EXPECT_EQ(project.storepoints()[0].get(), first);
  EXPECT_EQ(project.storepoints()[1].get(), second);
}

TEST_F(ProjectStorepointsTest, UniqueNames) {
  add("Update 3");
  // Trailing digits are raised by one and joined to the rest by a single space, so "Week12" gives
  // "Week 13" and "Version 007" loses its zeros. Without a usable number, 1 is appended. That
  // includes digits followed by a line break, a line break inside the name, and numbers that
  // cannot be raised within a signed 64-bit integer. The name given need not be taken: "Baseline"
  // is free and still gets a number.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Update 3", "Update 4"},
      {"Baseline", "Baseline 1"},
      {"Week12", "Week 13"},
      {"2024", " 2025"},
      {"  Trial  7", "Trial 8"},
      {"Trial\t7\n", "Trial\t7 1"},
      {"Version 007", "Version 8"},
      {"Line\nbreak 5", "Line\nbreak 5 1"},
      {"Big 2147483647", "Big 2147483648"},
      {"Huge 9223372036854775806", "Huge 9223372036854775807"},
      {"Max 9223372036854775807", "Max 9223372036854775807 1"},
      {"Over 99999999999999999999", "Over 99999999999999999999 1"},
      {"", " 1"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(project.uniqueStorepointName(name), expected) << name;
  }
  // Counting from 3 first gives 4, which is now taken, so the search goes on to 5.
  add("Update 4");
  EXPECT_EQ(project.uniqueStorepointName("Update 3"), "Update 5");
  // The number at the limit stays part of the name, and the appended counter moves on from 1 to 2.
  add("Max 9223372036854775807 1");
  EXPECT_EQ(project.uniqueStorepointName("Max 9223372036854775807"), "Max 9223372036854775807 2");
  // Raising 9223372036854775806 gives a name that is now taken, and the number cannot go higher,
  // so a new counter starts after it.
  add("Huge 9223372036854775807");
  EXPECT_EQ(project.uniqueStorepointName("Huge 9223372036854775806"), "Huge 9223372036854775807 1");
}

TEST_F(ProjectStorepointsTest, UniqueNameOfAVeryLongName) {
  // The prefix is 1,048,576 characters long; a split that recursed once for each character could
  // exhaust the stack.
  const std::string name = std::string(1 << 20, 'x') + "41";
  EXPECT_EQ(project.uniqueStorepointName(name), std::string(1 << 20, 'x') + " 42");
}

TEST_F(ProjectStorepointsTest, UpdateMode) {
  Storepoint* planned = project.createStorepoint("Planned", true);
  testing::LogCapture log;
  // Outside an update both calls do nothing but log an error.
  project.endUpdate();
  project.cancelUpdate();

  // Returns the UUID of the storepoint made for the update; a nil UUID means the update was
  // refused.
  const boost::uuids::uuid update = project.beginUpdate("Update 1", planned->getUuid());
  ASSERT_FALSE(update.is_nil());
  EXPECT_TRUE(project.isUpdating());
  EXPECT_EQ(project.updateStorepoint(), update);
  EXPECT_EQ(project.currentStorepoint()->getUuid(), update);

  EXPECT_TRUE(project.beginUpdate("Update 2", planned->getUuid()).is_nil());
  // Planned and Update 1: the refused second start left no storepoint behind.
  EXPECT_EQ(project.storepoints().size(), 2u);

  project.endUpdate();
  EXPECT_FALSE(project.isUpdating());
  EXPECT_NE(project.getStorepoint(update), nullptr) << "ending keeps the update storepoint";
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Attempting to end an update while not performing an update",
                                      "Attempting to cancel an update while not performing an update",
                                      "Prevented starting an update while already in an update"}));
}

TEST_F(ProjectStorepointsTest, CancelUpdateReturnsLayoutsToTheSource) {
  Storepoint* planned = project.createStorepoint("Planned", true);
  Storepoint* other = add("Other", -10);
  GanttLayout* tracking = gantt("Tracking", planned, true);
  GanttLayout* fixed = gantt("Fixed", other, false);

  const boost::uuids::uuid update = project.beginUpdate("Update 1", planned->getUuid());
  // The layout came from Other and is moved to the update by hand. After the cancel it goes to
  // Planned, the update's source, and not back to where it was before.
  fixed->setStorepoint(project.getStorepoint(update));
  EXPECT_EQ(tracking->getStorepoint()->getUuid(), update);
  ASSERT_NE(tracking->getActiveComparison(), nullptr);
  EXPECT_EQ(tracking->getActiveComparison()->list_name, "Update 1");

  // Unlike endUpdate, this removes the update storepoint, so layouts showing it need a new one.
  // Planned, at now, is newer than Other at second -10.
  project.cancelUpdate();
  EXPECT_FALSE(project.isUpdating());
  EXPECT_EQ(project.getStorepoint(update), nullptr);
  EXPECT_EQ(fixed->getStorepoint(), planned) << "the storepoint the update started from";
  EXPECT_EQ(tracking->getStorepoint(), planned) << "the newest remaining storepoint";
}

TEST_F(ProjectStorepointsTest, BaseUnitChangesEveryStorepointButNoDuration) {
  Storepoint* planned = project.createStorepoint("Planned", true);
  Activity* task = activity(*planned, "A100", 0);
  // Read before the unit changes, to compare with the value afterwards.
  const BaseSpan duration = task->getOriginalDuration();
  // A second storepoint shows that the new unit reaches the whole list and not just the current
  // one.
  Storepoint* update = project.duplicateStorepoint("Update 1", planned->getUuid());

  project.setBaseUnit(BaseUnit::Hours);
  EXPECT_EQ(project.baseUnit(), BaseUnit::Hours);
  EXPECT_EQ(planned->getBaseUnit(), BaseUnit::Hours);
  EXPECT_EQ(update->getBaseUnit(), BaseUnit::Hours);
  EXPECT_EQ(task->getOriginalDuration(), duration);
  // Storepoints created later take the new unit as well.
  EXPECT_EQ(project.createStorepoint("Update 2", false)->getBaseUnit(), BaseUnit::Hours);
}

TEST_F(ProjectStorepointsTest, RevisionHashFollowsEveryCounter) {
  Project other;
  // Two separate empty projects hash alike, so nothing particular to one instance enters the hash.
  EXPECT_EQ(project.revisionHash(), other.revisionHash());
  Storepoint* planned = add("Planned");
  const std::uint64_t withStorepoint = project.revisionHash();
  EXPECT_NE(withStorepoint, other.revisionHash());
  EXPECT_EQ(project.revisionHash(), withStorepoint) << "reading changes nothing";

  // A change inside a storepoint has to show in the project's hash although no storepoint was
  // added or removed.
  activity(*planned, "A100", 0);
  const std::uint64_t withActivity = project.revisionHash();
  EXPECT_NE(withActivity, withStorepoint);

  GanttLayout* layout = gantt("Gantt", planned, true);
  const std::uint64_t withLayout = project.revisionHash();
  EXPECT_NE(withLayout, withActivity);
  // The same holds for a layout: changing one display option on it is enough to change the hash.
  layout->setShowOnlyCritical(true);
  EXPECT_NE(project.revisionHash(), withLayout);
}

} // namespace
} // namespace tvx

/*
 * Checks how the part common to layouts holds its storepoint, filters, zoom, page settings and
 * criticality rules, and which calls move its revision counter. Activities are created in the
 * fixture's storepoint with chosen float values and handed straight to the layout, which judges
 * them without that storepoint having been set on it. The revision tests read running totals, so
 * their steps depend on the order in which they stand. The cloning test then separates what a copy
 * shares with its source from what it owns.
 */
#include "tvx/core/layout/layout.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The layout base is tested through the network layout, its smallest kind;
// `base` reads the base's own counter.
class LayoutTest : public ::testing::Test {
protected:
  LayoutTest()
      : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr),
        other("Update 1", BaseUnit::Days, nullptr), layout(generate_uuid(), "Network") {}

  // The qualified call picks the base's version even where the network layout overrides it, so
  // expected counts stay free of what the derived class adds.
  std::int32_t base() const { return layout.Layout::revision(); }

  // The activity is moved into the storepoint first and given its floats afterwards through the
  // stored object. The returned reference points into the storepoint, which owns it. The running
  // number keeps the IDs distinct: A100, A101 and so on.
  Activity& activity(ActivityType type, std::int32_t totalFloat, std::int32_t pathFloat, bool pathFloatInvalid) {
    Activity made("A" + std::to_string(next++), &storepoint);
    made.setType(type);
    Activity* added = storepoint.createActivity(std::move(made));
    added->setTotalFloat(BaseSpan{totalFloat, BaseUnit::Days});
    added->setPathFloat(BaseSpan{pathFloat, BaseUnit::Days});
    added->setPathFloatInvalid(pathFloatInvalid);
    return *added;
  }

  // Members are built in this order and destroyed in reverse. Time is therefore fixed before the
  // storepoints exist, and they outlive the layout, which keeps plain pointers to them.
  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  Storepoint other;
  NetworkLayout layout;
  int next = 100;
};

TEST_F(LayoutTest, NewLayoutDefaults) {
  EXPECT_EQ(layout.getName(), "Network");
  EXPECT_EQ(layout.revision(), 0);
  EXPECT_EQ(layout.getStorepoint(), nullptr);
  EXPECT_EQ(layout.getBaseline(), nullptr);
  EXPECT_TRUE(layout.isTrackingNewest());
  EXPECT_EQ(layout.zoom(), 1.0);
  EXPECT_EQ(layout.criticalThreshold(), 0);
  EXPECT_EQ(layout.nearCriticalThreshold(), 5);
  EXPECT_EQ(layout.criticalityMethod(), CriticalityMethod::TotalFloat);
  EXPECT_EQ(layout.criticalColor(), (Color{0.922f, 0.276f, 0.212f, 1.0f}));
  EXPECT_EQ(layout.currency(), (CurrencyOptions{"$", 1, 2, ",", "."}));
  // An empty CurrencyOptions has no symbol and no digits, so the values expected above come from
  // the layout and not from the struct.
  EXPECT_EQ(CurrencyOptions{}, (CurrencyOptions{"", 0, 0, "", ""}));
}

TEST_F(LayoutTest, SetStorepointTellsTheListenersOnceThenCounts) {
  std::vector<boost::uuids::uuid> told;
  const auto callback = [](void* context, const boost::uuids::uuid& uuid) {
    static_cast<std::vector<boost::uuids::uuid>*>(context)->push_back(uuid);
  };
  layout.addStorepointListener(StorepointListener{&told, callback});

  EXPECT_TRUE(layout.Layout::setStorepoint(&storepoint));
  EXPECT_EQ(told, std::vector<boost::uuids::uuid>{storepoint.getUuid()});
  EXPECT_EQ(base(), 1);

  // Setting the storepoint already in place returns false, tells nobody and leaves the count at 1.
  EXPECT_FALSE(layout.Layout::setStorepoint(&storepoint));
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(base(), 1);

  // Removal is given a newly built listener, so a registration is matched by its context and
  // callback, not by the object first passed in.
  layout.removeStorepointListener(StorepointListener{&told, callback});
  EXPECT_TRUE(layout.Layout::setStorepoint(&other));
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(layout.getStorepoint(), &other);
}

TEST_F(LayoutTest, CriticalityByTotalFloat) {
  EXPECT_TRUE(layout.isCritical(activity(ActivityType::Task, 0, 9, false)));
  // With the threshold at 0, a total float of 0 or less is critical and 1 is not. The path float
  // of -9 would give the opposite answer if it were read.
  EXPECT_FALSE(layout.isCritical(activity(ActivityType::Task, 1, -9, false)));
  // A hammock is not critical even at -3, well below the threshold.
  EXPECT_FALSE(layout.isCritical(activity(ActivityType::Hammock, -3, -3, false)));
  EXPECT_TRUE(layout.isCritical(activity(ActivityType::Task, -2, 9, true))) << "path float is not consulted";
}

TEST_F(LayoutTest, CriticalityByPathFloat) {
  layout.setCriticalityMethod(CriticalityMethod::PathFloat);
  layout.setEnableNearCritical(true);
  EXPECT_TRUE(layout.isCritical(activity(ActivityType::Task, 9, 0, false)));
  // The path float of 0 would be critical, but the invalid flag overrules it. Near-critical then
  // answers false and not nullopt, since recognition is on.
  const Activity& invalid = activity(ActivityType::Task, 0, 0, true);
  EXPECT_FALSE(layout.isCritical(invalid));
  EXPECT_EQ(layout.isNearCritical(invalid), std::optional<bool>(false));
}

TEST_F(LayoutTest, NearCriticalOnlyWhenEnabled) {
  const Activity& critical = activity(ActivityType::Task, 3, 0, false);
  // Nullopt means that recognition is off, which callers must keep apart from false, the answer
  // for an activity that was judged and did not qualify.
  EXPECT_EQ(layout.isNearCritical(critical), std::nullopt);
  layout.setEnableNearCritical(true);
  // A total float of 3 lies above the critical threshold 0 and within the near-critical threshold
  // 5, while 6 lies beyond both.
  EXPECT_EQ(layout.isNearCritical(critical), std::optional<bool>(true));
  EXPECT_EQ(layout.isNearCritical(activity(ActivityType::Task, 6, 0, false)), std::optional<bool>(false));
  EXPECT_EQ(layout.isNearCritical(activity(ActivityType::Hammock, 0, 0, false)), std::optional<bool>(false));
}

TEST_F(LayoutTest, UnknownMethodIsNeverCritical) {
  layout.setCriticalityMethod(static_cast<CriticalityMethod>(4));
  layout.setEnableNearCritical(true);
  // The capture must exist before the two queries, as each of them logs the error once.
  testing::LogCapture log;
  const Activity& task = activity(ActivityType::Task, -5, -5, false);
  EXPECT_FALSE(layout.isCritical(task));
  EXPECT_EQ(layout.isNearCritical(task), std::optional<bool>(false));
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{"Unknown criticality method",
                                                                      "Unknown criticality method"}));
}

TEST_F(LayoutTest, CriticalBlend) {
  const Activity& two = activity(ActivityType::Task, 2, 0, false);
  EXPECT_EQ(layout.criticalBlend(two), std::nullopt) << "blending is off";
  layout.setBlendBetweenCritical(true);
  EXPECT_EQ(layout.criticalBlend(two), std::nullopt) << "near-critical recognition is off";
  layout.setEnableNearCritical(true);
  // The blend is the float's place between the thresholds: (2 - 0) / (5 - 0) = 0.4. A float of -5
  // gives -5 / 5 = -1, so negative values are not raised to 0.
  EXPECT_DOUBLE_EQ(layout.criticalBlend(two).value(), 0.4);
  EXPECT_DOUBLE_EQ(layout.criticalBlend(activity(ActivityType::Task, -5, 0, false)).value(), -1.0);
  EXPECT_EQ(layout.criticalBlend(activity(ActivityType::Task, 6, 0, false)), std::nullopt);
  // Both thresholds are now 0, which leaves no range to divide by.
  layout.setNearCriticalThreshold(0);
  EXPECT_EQ(layout.criticalBlend(two), std::nullopt) << "equal thresholds";
}

TEST_F(LayoutTest, ZoomIsClamped) {
  // Zoom is held between 0.2 and 4. NaN needs its own case because comparisons with it are false,
  // so a plain clamp would let it through; here it becomes 0.2.
  for (const auto& [given, kept] : std::vector<std::pair<double, double>>{
           {10.0, 4.0}, {0.1, 0.2}, {1.5, 1.5}, {std::numeric_limits<double>::quiet_NaN(), 0.2}}) {
    layout.setZoom(given);
    EXPECT_EQ(layout.zoom(), kept) << given;
  }
  EXPECT_EQ(base(), 0);
}

TEST_F(LayoutTest, FilterOperationsCount) {
  const Filter quick("Quick Filter");
  const Filter tasks("Tasks");
  layout.addActiveFilter(&quick, FilterVisibility{});
  layout.addActiveFilter(&tasks, HighlightRow{});
  layout.addActiveFilter(&quick, FilterVisibility{FilterSetOperator::Difference});
  EXPECT_EQ(base(), 3);

  // One call drops both entries named Quick Filter yet counts once, from 3 to 4. A repeat finds
  // nothing, returns false and does not count.
  EXPECT_TRUE(layout.removeActiveFiltersByName("Quick Filter"));
  ASSERT_EQ(layout.activeFilters().size(), 1u);
  EXPECT_EQ(layout.activeFilters()[0].filter, &tasks);
  EXPECT_EQ(base(), 4);
  EXPECT_FALSE(layout.removeActiveFiltersByName("Quick Filter"));
  EXPECT_EQ(base(), 4);

  layout.revealActivity(storepoint.getUuid());
  // Revealing the same UUID again neither adds an entry nor counts, so the two calls move the
  // count from 4 to 5.
  layout.revealActivity(storepoint.getUuid());
  EXPECT_EQ(layout.revealedActivities().size(), 1u);
  EXPECT_EQ(base(), 5);
  // This call also empties the revealed activities, and it moves the count by two, from 5 to 7.
  layout.setShowOnlyCritical(false);
  EXPECT_TRUE(layout.revealedActivities().empty());
  EXPECT_EQ(base(), 7);

  layout.addQuickFilter(Filter("Selection"), FilterVisibility{});
  const auto quickFilters = layout.getQuickFilters();
  ASSERT_EQ(quickFilters.size(), 1u);
  const boost::uuids::uuid id = quickFilters[0].filter->getUuid();
  // An unknown UUID is ignored and the count stays at 8. The change and the removal by the real
  // UUID below bring it to 10.
  layout.setQuickFilterAction(generate_uuid(), HighlightRow{});
  EXPECT_EQ(base(), 8);
  layout.setQuickFilterAction(id, HighlightRow{});
  EXPECT_EQ(layout.getQuickFilters()[0].mode.index(), 1u);
  layout.removeQuickFilter(id);
  EXPECT_TRUE(layout.getQuickFilters().empty());
  EXPECT_EQ(base(), 10);
}

TEST_F(LayoutTest, CloneCopiesEverythingButListenersUnderANewIdentity) {
  layout.setStorepoint(&storepoint);
  layout.setBaseline(&other);
  layout.addStorepointListener(StorepointListener{this, [](void*, const boost::uuids::uuid&) {}});
  layout.addQuickFilter(Filter("Selection"), FilterVisibility{});
  const std::unique_ptr<Layout> copy = layout.clone("Copy");
  EXPECT_EQ(copy->getName(), "Copy");
  EXPECT_NE(copy->getUuid(), layout.getUuid());
  EXPECT_EQ(copy->revision(), layout.revision());
  EXPECT_EQ(copy->getStorepoint(), &storepoint);
  EXPECT_EQ(copy->getBaseline(), &other);
  EXPECT_TRUE(copy->storepointListeners().empty());
  ASSERT_EQ(copy->getQuickFilters().size(), 1u);
  // Quick filters are owned, so the copy holds its own objects, whereas the storepoint and
  // baseline above are the same pointers in both layouts.
  EXPECT_NE(copy->getQuickFilters()[0].filter, layout.getQuickFilters()[0].filter);
  EXPECT_NE(dynamic_cast<NetworkLayout*>(copy.get()), nullptr);
}

TEST_F(LayoutTest, PageSettingsCountNoRevisionAndAreCopied) {
  EXPECT_EQ(layout.pageSettings(), PageSettings());
  PageSettings settings;
  settings.description = "For approval";
  settings.fit_pages = 2;
  layout.setPageSettings(settings);
  EXPECT_EQ(layout.revision(), 0);
  EXPECT_EQ(layout.pageSettings(), settings);
  EXPECT_EQ(layout.clone("Copy")->pageSettings(), settings);
}

TEST_F(LayoutTest, NameOrder) {
  NetworkLayout alpha(generate_uuid(), "Alpha");
  NetworkLayout alphabet(generate_uuid(), "Alphabet");
  NetworkLayout lower(generate_uuid(), "alpha");
  EXPECT_TRUE(layout_name_less(&alpha, &alphabet));
  EXPECT_FALSE(layout_name_less(&alphabet, &alpha));
  // The comparison is case-sensitive: a capital A sorts before a small one, so Alphabet comes
  // before alpha despite being longer.
  EXPECT_TRUE(layout_name_less(&alphabet, &lower));
  // A name is not less than itself, which sorting requires of a comparison.
  EXPECT_FALSE(layout_name_less(&alpha, &alpha));
}

} // namespace
} // namespace tvx

/*
 * Checks how a bar gets its critical colours: which colour an activity's total float earns,
 * whether the layout's switches let it apply, and which parts of a bar then take it. The fixture
 * holds one storepoint and one layout with two easily told colours; tests change the layout's
 * thresholds and switches in place and create activities as they need them. Every table row sets
 * the switches it varies, because the layout carries them over from row to row.
 */
#include "tvx/render/diagram/bar_coloring.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

// Blended channels are float arithmetic, so half of 0.8 need not equal 0.4f bit for bit; the
// colours that are passed on unblended are compared with == elsewhere.
bool near_equal(const Color& a, const Color& b) {
  return std::abs(a.red - b.red) < 1e-5f && std::abs(a.green - b.green) < 1e-5f && std::abs(a.blue - b.blue) < 1e-5f &&
         std::abs(a.alpha - b.alpha) < 1e-5f;
}

class BarColoringTest : public ::testing::Test {
protected:
  BarColoringTest() : storepoint("Current", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt") {
    layout.setCriticalColor(critical);
    layout.setNearCriticalColor(nearCritical);
  }

  // Creates a new activity in the storepoint on each call, named A1, A2 and so on by the counter,
  // so rows of a table never share one. The reference is to the storepoint's activity, not to the
  // local that was moved from.
  const Activity& activity(int floatDays, ActivityType type = ActivityType::Task) {
    Activity a("A" + std::to_string(++count), &storepoint);
    a.setType(type);
    a.setTotalFloat(BaseSpan{floatDays, BaseUnit::Days});
    return *storepoint.createActivity(std::move(a));
  }

  const Color critical{0.8f, 0.0f, 0.8f, 1.0f};
  const Color nearCritical{0.0f, 0.8f, 0.0f, 0.5f};
  Storepoint storepoint;
  GanttLayout layout;
  int count = 0;
};

TEST_F(BarColoringTest, TheBlendMovesFromCriticalToNearCritical) {
  layout.setCriticalThreshold(0);
  layout.setNearCriticalThreshold(10);
  layout.setEnableNearCritical(true);
  struct Case {
    const char* name;
    int floatDays;
    bool blend;
    Color expected;
  };
  const Case cases[] = {
      {"critical without blending", 0, false, critical},
      {"near-critical without blending", 5, false, nearCritical},
      {"half way", 5, true, {0.4f, 0.4f, 0.4f, 0.75f}},
      {"at the critical threshold", 0, true, critical},
      {"at the near-critical threshold", 10, true, nearCritical},
      {"negative float half way back", -5, true, {0.4f, 0.4f, 0.4f, 0.75f}},
      {"far negative float: the critical colour in full", -20, true, critical},
  };
  // Thresholds 0 and 10 put a float of 5 half way: red is 0.8 / 2 = 0.4 and alpha (1 + 0.5) / 2 =
  // 0.75. A float of -5 gives the same mix, and -20 gives the critical colour in full.
  for (const Case& c : cases) {
    layout.setBlendBetweenCritical(c.blend);
    const Color found = critical_color(activity(c.floatDays), layout);
    EXPECT_TRUE(near_equal(found, c.expected))
        << c.name << ": " << found.red << " " << found.green << " " << found.blue << " " << found.alpha;
  }
}

TEST_F(BarColoringTest, TheSwitchesChooseWhichActivitiesAreColoured) {
  Timescaling& timescaling = layout.timescaling();
  struct Case {
    const char* name;
    ActivityType type;
    std::int32_t bars;
    bool tasks;
    bool milestones;
    bool applies;
  };
  const Case cases[] = {
      {"a task", ActivityType::Task, 1, true, true, true},
      {"critical bars off", ActivityType::Task, 0, true, true, false},
      {"tasks off", ActivityType::Task, 1, false, true, false},
      {"a start milestone with milestones off", ActivityType::StartMilestone, 1, true, false, false},
      {"a finish milestone", ActivityType::FinishMilestone, 1, false, true, true},
      {"a flag whatever the switches", ActivityType::StartFlag, 1, false, false, true},
  };
  // The flag row leaves critical_bars at 1, so it shows that neither the task nor the milestone
  // switch governs flags.
  for (const Case& c : cases) {
    timescaling.critical_bars = c.bars;
    timescaling.critical_tasks = c.tasks;
    timescaling.critical_milestones = c.milestones;
    EXPECT_EQ(critical_coloring_applies(activity(0, c.type), timescaling), c.applies) << c.name;
  }
}

TEST_F(BarColoringTest, EndsTakeColoursOnlyWhenTheyExistAndAllowThem) {
  Bar bar;
  bar.color_overrides = ColorOverrides::Critical;
  bar.finish.emplace(ActivityExpression());
  bar.finish->color_overrides = ColorOverrides::Critical;
  layout.timescaling().critical_bar_outlines = Timescaling::CriticalBarOutlines::No;
  const Activity& critical0 = activity(0);
  // The bar has a finish but no start, so startFill must stay empty although the bar itself allows
  // critical colours. The last argument tells whether the bar belongs to the current storepoint.
  const BarColors colors = bar_override_colors(bar, critical0, layout, layout.timescaling(), true);
  EXPECT_EQ(colors.bodyFill, critical);
  EXPECT_FALSE(colors.startFill);
  EXPECT_EQ(colors.finishFill, critical);
  // Bars of a compared storepoint are never coloured as critical.
  const BarColors compared = bar_override_colors(bar, critical0, layout, layout.timescaling(), false);
  EXPECT_FALSE(compared.bodyFill);
  EXPECT_FALSE(compared.finishFill);
}

} // namespace
} // namespace tvx::render

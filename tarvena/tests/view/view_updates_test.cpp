/*
 * Checks how a view applies update hints: which steps the flags cause, in what order, and how
 * hints are held back and merged. apply_update_hints turns flags into calls on an UpdateTarget,
 * and the target here writes the steps into a list. ViewUpdateQueue sits in front of it, applying
 * a hint at once, or merging it into a pending one while a guard from deferUpdates() lives. An
 * update already running also postpones a hint, even one sent to another queue, because the
 * running state is shared between queues.
 */
#include "tvx/app/view/view_updates.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tvx::app::ProjectViewUpdateHints;
using tvx::app::ViewUpdateQueue;

// Records the steps in the order they run.
class RecordingUpdateTarget : public tvx::app::UpdateTarget {
public:
  bool autoScheduling() const override { return auto_scheduling; }
  // False stands for having no chart window; the step is recorded either way.
  bool scheduleActiveStorepoint() override {
    steps.push_back("schedule");
    return has_chart;
  }
  void showAutoSchedulingState() override { steps.push_back("auto check"); }
  void reorganizePages() override { steps.push_back("reorganize"); }
  void updateMenus() override {
    steps.push_back("menus");
    // Lets a test send a further hint while an update is still running.
    if (during_menus) {
      during_menus();
    }
  }
  bool hasSelectedActivity() const override { return selected; }
  void scrollToFocusedActivity() override { steps.push_back("scroll"); }
  void refreshAllPages() override { steps.push_back("refresh"); }

  bool auto_scheduling = false;
  bool has_chart = true;
  bool selected = false;
  std::function<void()> during_menus;
  std::vector<std::string> steps;
};

using Steps = std::vector<std::string>;

TEST(ViewUpdateSteps, RunInTheirOrderForEachFlagSet) {
  struct Case {
    std::int32_t flags;
    bool auto_scheduling;
    bool selected;
    Steps steps;
    bool logs_reorganize_due_to_rescheduling;
  };
  // 0x01 schedules only with auto scheduling on; 0x02 schedules regardless and also shows the auto
  // check. Scheduling brings a reorganise with it, logged as due to rescheduling unless 0x04 had
  // asked for one anyway. 0x40 scrolls only when an activity is selected. 0x7F sets all seven
  // flags, yet schedules and reorganises once.
  const Case cases[] = {
      {0x01, false, false, {}, false},
      {0x01, true, false, {"schedule", "reorganize"}, true},
      {0x05, true, false, {"schedule", "reorganize"}, false},
      {0x02, false, false, {"schedule", "auto check", "reorganize"}, true},
      {0x06, false, false, {"schedule", "auto check", "reorganize"}, false},
      // 0x04 and 0x08 together reorganise once.
      {0x0C, false, false, {"reorganize"}, false},
      {0x30, false, false, {"menus", "refresh"}, false},
      {0x40, false, false, {}, false},
      {0x40, false, true, {"scroll"}, false},
      {0x7F, true, true, {"schedule", "auto check", "reorganize", "menus", "scroll", "refresh"}, false},
  };
  for (const Case& c : cases) {
    // Target and capture are new for each case, so the steps and log lines of one cannot satisfy
    // or spoil the next.
    RecordingUpdateTarget target;
    target.auto_scheduling = c.auto_scheduling;
    target.selected = c.selected;
    tvx::testing::LogCapture capture;
    tvx::app::apply_update_hints(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(c.flags), "case"), target);
    EXPECT_EQ(target.steps, c.steps) << c.flags;
    EXPECT_EQ(capture.contains(tvx::LogLevel::info, "  Reorganize due to rescheduling"),
              c.logs_reorganize_due_to_rescheduling)
        << c.flags;
    EXPECT_TRUE(capture.contains(tvx::LogLevel::info,
                                 "Update by " + ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(c.flags), "case").toString()))
        << c.flags;
  }
}

TEST(ViewUpdateSteps, WithoutAChartWindowSchedulingIsSkippedAndNothingReorganises) {
  RecordingUpdateTarget target;
  // Scheduling reports false and so leads to no reorganise; the auto check still follows.
  target.has_chart = false;
  tvx::app::apply_update_hints(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x02), "schedule now"), target);
  EXPECT_EQ(target.steps, (Steps{"schedule", "auto check"}));
}

class ViewUpdateQueueTest : public ::testing::Test {
protected:
  RecordingUpdateTarget target;
  // Built from target, which must therefore be declared before it.
  ViewUpdateQueue queue{target};
};

TEST_F(ViewUpdateQueueTest, AForeignOrMissingHintIsTheDefault) {
  tvx::testing::LogCapture capture;
  // The cast names the pointer overload, the one that takes an untyped hint.
  queue.onUpdate(static_cast<const wxObject*>(nullptr));
  EXPECT_EQ(target.steps, (Steps{"menus", "refresh"}));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Update by default -> [Sync UI, Refresh All Windows]"));
}

TEST_F(ViewUpdateQueueTest, DeferredHintsAreAppliedOnceWithFlagsOredAndDescriptionsJoined) {
  tvx::testing::LogCapture capture;
  {
    // The end of this block destroys the guard, and that applies the merged hint.
    auto deferred = queue.deferUpdates();
    queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x34), "a"));
    queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x39), "b"));
    queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x30), "c"));
    EXPECT_TRUE(target.steps.empty());
    EXPECT_FALSE(capture.contains(tvx::LogLevel::info, "Update by"));
    // 0x34 | 0x39 | 0x30 is 0x3D: the first brings 0x04, the second 0x01 and 0x08, and all share
    // 0x30.
    EXPECT_EQ(queue.pending().flags.bits(), 0x3D);
    EXPECT_EQ(queue.pending().description, "a, b, c");
  }
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Update by a, b, c -> [Reschedule, Reorganize, Reorganize All, "
                                                    "Sync UI, Refresh All Windows]"));
  // Three hints give one pass. Reschedule is set but auto scheduling is off, so there is no
  // "schedule" step.
  EXPECT_EQ(target.steps, (Steps{"reorganize", "menus", "refresh"}));
  EXPECT_EQ(queue.pending().flags.bits(), 0);
  EXPECT_FALSE(queue.deferring());
}

TEST_F(ViewUpdateQueueTest, ANullHintWhileDeferringAddsTheDefault) {
  // The guard is local to the test body, so it goes before the fixture's queue and target do.
  auto deferred = queue.deferUpdates();
  queue.onUpdate(static_cast<const wxObject*>(nullptr));
  EXPECT_EQ(queue.pending().flags.bits(), 0x30);
  EXPECT_EQ(queue.pending().description, "default");
}

TEST_F(ViewUpdateQueueTest, AFlushOfFlagsZeroAppliesNothingAndKeepsTheDescription) {
  {
    auto deferred = queue.deferUpdates();
    // Flags of zero cause no step, and the description stays pending.
    queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0), "nothing"));
  }
  EXPECT_TRUE(target.steps.empty());
  EXPECT_EQ(queue.pending().description, "nothing");
  {
    // The leftover description does not block the next batch, whose 0x10 is applied as usual.
    auto deferred = queue.deferUpdates();
    queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x10), "menus"));
  }
  EXPECT_EQ(target.steps, (Steps{"menus"}));
}

TEST_F(ViewUpdateQueueTest, NestedGuardsFlushWhenTheOutermostGoes) {
  auto outer = queue.deferUpdates();
  {
    auto inner = queue.deferUpdates();
    queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x10), "inner"));
  }
  // The inner guard has gone, but the outer one still holds the hint back.
  EXPECT_TRUE(target.steps.empty());
  EXPECT_TRUE(queue.deferring());
  // An explicit flush applies the pending hint even while the outer guard lives.
  queue.flushPendingUpdate();
  EXPECT_EQ(target.steps, (Steps{"menus"}));
}

TEST_F(ViewUpdateQueueTest, AnExceptionInADeferredBatchStillFlushes) {
  try {
    auto deferred = queue.deferUpdates();
    queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x20), "before the failure"));
    // Unwinding destroys the guard before the handler is entered, so the flush comes ahead of the
    // catch block.
    throw std::runtime_error("command failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(target.steps, (Steps{"refresh"}));
  EXPECT_FALSE(queue.deferring());
}

TEST_F(ViewUpdateQueueTest, JoinedDescriptionsStopAtTwentyPartsAndCountTheRest) {
  {
    auto deferred = queue.deferUpdates();
    for (int part = 1; part <= 25; ++part) {
      queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x10), wxString::Format("p%d", part)));
    }
    // Read inside the block, while the hints are still pending. Of 25 parts the first 20 are
    // written out and the other 5 only counted.
    const wxString description = queue.pending().description;
    EXPECT_TRUE(description.StartsWith("p1, p2, ")) << description;
    EXPECT_TRUE(description.EndsWith(", p20 (+5 more)")) << description;
  }
  // The limit concerns the text alone: the 25 hints still make one update.
  EXPECT_EQ(target.steps, (Steps{"menus"}));
}

TEST(ViewUpdateQueueReentry, AHintRefusedDuringAnotherViewsUpdateIsAppliedAfterIt) {
  RecordingUpdateTarget first_target;
  RecordingUpdateTarget second_target;
  ViewUpdateQueue first(first_target);
  ViewUpdateQueue second(second_target);
  // Runs in the middle of first's update, so second receives its hint while another queue is busy.
  first_target.during_menus = [&] {
    EXPECT_TRUE(ViewUpdateQueue::updateRunning());
    second.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x20), "from inside"));
  };
  tvx::testing::LogCapture capture;
  first.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x10), "outer"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "Aborting update. Re-entry attempt in OnUpdate."));
  EXPECT_EQ(first_target.steps, (Steps{"menus"}));
  // The refused hint was kept: second has refreshed by the time first.onUpdate returns, with no
  // further call on it.
  EXPECT_EQ(second_target.steps, (Steps{"refresh"}));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Update by from inside -> [Refresh All Windows]"));
  EXPECT_FALSE(ViewUpdateQueue::updateRunning());
}

TEST(ViewUpdateQueueReentry, AViewsOwnNestedUpdateIsAppliedOnceAfterTheOuterOne) {
  RecordingUpdateTarget target;
  ViewUpdateQueue queue(target);
  int nested = 0;
  target.during_menus = [&] {
    // Only the first menus step sends a hint, so a repeated one could not start an endless chain.
    if (nested++ == 0) {
      queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x20), "nested"));
    }
  };
  queue.onUpdate(ProjectViewUpdateHints(tvx::ui::wx::ViewUpdateFlags::fromBits(0x10), "outer"));
  // The nested refresh comes after the outer menus step, and menus is not repeated, since only
  // 0x20 was held over.
  EXPECT_EQ(target.steps, (Steps{"menus", "refresh"}));
}

} // namespace

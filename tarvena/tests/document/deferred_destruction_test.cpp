/*
 * Drives the queue that delays the destruction of projects, with a clock moved by hand. defer
 * records the project and starts the timer unless it runs already; a tick destroys what has waited
 * more than five seconds and stops the timer once nothing is left. No time passes and no tick
 * comes unless a test says so.
 */
#include "tvx/app/deferred_destruction.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace {

using Ticks = tvx::app::DeferredDestruction::Ticks;
using namespace std::chrono_literals;

// A queue over a clock the test moves and a timer that only records its state.
class DeferredDestructionTicks : public ::testing::Test {
protected:
  std::unique_ptr<tvx::Project> project(const std::string& title) {
    auto made = std::make_unique<tvx::Project>();
    made->setTitle(title);
    return made;
  }
  // Declared before the queue, whose callbacks capture this and use these members, so they are set
  // up by the time it is built.
  Ticks now{0};
  bool running = false;
  int starts = 0;
  tvx::app::DeferredDestruction queue{[this] { return now; }, [this] { running = true; ++starts; },
                                      [this] { running = false; }, [this] { return running; }};
};

TEST_F(DeferredDestructionTicks, DestroyedAtTheFirstTickAfterFiveSeconds) {
  tvx::testing::LogCapture capture;
  queue.defer(project("A"));
  EXPECT_TRUE(running);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Deferring destruction of project 'A' for at least 5 seconds"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Starting deferred project destruction timer"));
  now = 6s;
  queue.tick();
  EXPECT_EQ(queue.size(), 0u);
  EXPECT_FALSE(running);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Destructing 'A' after 6000ms elapsed"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "No deferred destruction projects remaining. Stopping timer."));
}

TEST_F(DeferredDestructionTicks, AYoungerProjectWaitsForTheNextTick) {
  tvx::testing::LogCapture capture;
  queue.defer(project("A"));
  now = 4s;
  queue.defer(project("B"));
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Deferred project destruction timer already running"));
  now = 6s;
  // A has waited 6 s and goes, B only 2 s and stays, so the timer must keep running; at 12 s B has
  // waited 8 s.
  queue.tick();
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_TRUE(running);
  now = 12s;
  queue.tick();
  EXPECT_EQ(queue.size(), 0u);
  EXPECT_FALSE(running);
}

TEST_F(DeferredDestructionTicks, ExactlyFiveSecondsIsNotYetDue) {
  queue.defer(project("A"));
  // An empty pointer is queued like a project and counts towards the size until its time is up.
  queue.defer(nullptr);
  now = 5s;
  queue.tick();
  EXPECT_EQ(queue.size(), 2u);
  now = 5s + Ticks(1);
  queue.tick();
  EXPECT_EQ(queue.size(), 0u);
}

} // namespace

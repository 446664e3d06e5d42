/*
 * Drives the auto-save progress presenter with a fake window, a settable clock and a settable
 * active flag. Each poll passes the state of a write, and the test compares the calls that the
 * window recorded, in order. No real time passes, so the two-second limit can be checked to the
 * millisecond.
 */
#include "tvx/app/auto_save_progress.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

using std::chrono::milliseconds;
using Time = std::chrono::steady_clock::time_point;

// Records what the presenter does to the dialog.
struct RecordedProgressWindow final : AutoSaveProgressWindow {
  std::vector<std::string> calls;
  bool visible = false;

  void create(const void* window) override {
    calls.push_back(window != nullptr ? "create in frame" : "create");
    // A new dialog starts hidden, so creating and showing stay separate recorded calls.
    visible = false;
  }
  bool shown() const override { return visible; }
  void show() override {
    calls.emplace_back("show");
    visible = true;
  }
  void update(double fraction, std::string_view text) override {
    // The fraction is printed in its shortest form, so 0.0 reads "0" and 0.25 reads "0.25" in the
    // expected calls.
    calls.push_back(fmt::format("update {} {}", fraction, text));
  }
  void destroy() override {
    calls.emplace_back("destroy");
    visible = false;
  }
};

struct AutoSaveProgressFixture : ::testing::Test {
  RecordedProgressWindow window;
  Time start = Time(std::chrono::hours(10));
  Time now = start;
  bool active = true;
  int frame = 0;
  // The lambdas read the fixture's fields at each call, so a test moves time or activity by plain
  // assignment.
  AutoSaveProgress progress{window, [this] { return now; }, [this] { return active; }};

  AutoSaveWriting writing(std::uint64_t copy, double fraction, std::string text = "Saving Storepoints") {
    // Takes the current value of start, so a test that changes start must do so before calling
    // this.
    return AutoSaveWriting{copy, &frame, start, fraction, std::move(text)};
  }
};

TEST_F(AutoSaveProgressFixture, ShownOnlyAfterMoreThanTwoSecondsWhileActive) {
  struct Step {
    milliseconds since_start;
    bool active;
    double fraction;
    std::vector<std::string> calls;
  };
  // At exactly 2000 ms the dialog is still hidden; 2500 ms is late enough, but the inactive state
  // holds it back until 2600 ms.
  const std::vector<Step> steps{
      {milliseconds(0), true, 0.0, {"create in frame", "update 0 Saving Storepoints"}},
      {milliseconds(1000), true, 0.25, {"update 0.25 Saving Storepoints"}},
      // Nothing changed: the dialog is not told again.
      {milliseconds(1500), true, 0.25, {}},
      {milliseconds(2000), true, 0.5, {"update 0.5 Saving Storepoints"}},
      // In the background nothing is shown.
      {milliseconds(2500), false, 0.6, {"update 0.6 Saving Storepoints"}},
      // Back in front, a stalled write shows its window without a new share.
      {milliseconds(2600), true, 0.6, {"show"}},
      {milliseconds(2700), true, 0.7, {"update 0.7 Saving Storepoints"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.since_start.count());
    window.calls.clear();
    now = start + step.since_start;
    active = step.active;
    // The copy number stays 1 throughout, which is why only the first step creates a dialog.
    progress.poll(writing(1, step.fraction));
    EXPECT_EQ(window.calls, step.calls);
  }
}

TEST_F(AutoSaveProgressFixture, EachCopyGetsItsOwnDialogAndAnIdleWorkerNone) {
  now = start + milliseconds(3000);
  progress.poll(writing(1, 0.5, "Saving Storepoint 1 of 1"));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"create in frame", "show", "update 0.5 Saving Storepoint 1 of 1"}));
  window.calls.clear();
  // The next document's copy: its turn began just now.
  start = now;
  AutoSaveWriting next = writing(2, 0.0, "Saving Settings");
  next.window = nullptr;
  progress.poll(next);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"destroy", "create", "update 0 Saving Settings"}));
  window.calls.clear();
  progress.poll(std::nullopt);
  // The second idle poll must add nothing: the dialog is destroyed once.
  progress.poll(std::nullopt);
  EXPECT_EQ(window.calls, std::vector<std::string>{"destroy"});
}

} // namespace
} // namespace tvx::app

#pragma once

// Closed projects outlive their frames by more than five seconds (deferred
// calls of the closed windows may still reach them) and are destroyed later
// by a timer tick on the GUI thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace tvx {
class Project;
}

namespace tvx::app {

class DeferredDestruction {
public:
  // Steady time in units of 100 ns.
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  using SteadyNow = std::function<Ticks()>;

  // Projects strictly older than this are destroyed at a tick.
  static constexpr Ticks minimum_age = std::chrono::seconds(5);
  // The period of the timer that ticks.
  static constexpr int timer_period_ms = 6000;
  static constexpr int timer_id = 1400;

  // `now` defaults to the steady clock; `start_timer` and `stop_timer` drive
  // the timer, `timer_running` reports it.
  DeferredDestruction(SteadyNow now, std::function<void()> start_timer, std::function<void()> stop_timer,
                      std::function<bool()> timer_running);
  ~DeferredDestruction();
  DeferredDestruction(const DeferredDestruction&) = delete;
  DeferredDestruction& operator=(const DeferredDestruction&) = delete;

  // Takes a closed project over (null is allowed) and starts the timer.
  void defer(std::unique_ptr<Project> project);
  // One timer tick: destroys the projects that are due; stops the timer
  // when none is left.
  void tick();

  std::size_t size() const { return projects_.size(); }

  static SteadyNow steadyClock();

private:
  struct Deferred {
    std::unique_ptr<Project> project;
    Ticks since;
  };
  SteadyNow now_;
  std::function<void()> start_timer_;
  std::function<void()> stop_timer_;
  std::function<bool()> timer_running_;
  std::list<Deferred> projects_;
};

} // namespace tvx::app

#include "tvx/app/deferred_destruction.hpp"

#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {
namespace {

std::string deferred_project_title(const std::unique_ptr<Project>& project) {
  return project ? project->title() : std::string{};
}

} // namespace

DeferredDestruction::DeferredDestruction(SteadyNow now, std::function<void()> start_timer,
                                         std::function<void()> stop_timer, std::function<bool()> timer_running)
    : now_(now ? std::move(now) : steadyClock()), start_timer_(std::move(start_timer)),
      stop_timer_(std::move(stop_timer)), timer_running_(std::move(timer_running)) {}

DeferredDestruction::~DeferredDestruction() = default;

DeferredDestruction::SteadyNow DeferredDestruction::steadyClock() {
  return [] { return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()); };
}

void DeferredDestruction::defer(std::unique_ptr<Project> project) {
  TVX_LOG_INFO("Deferring destruction of project '{}' for at least {} seconds", deferred_project_title(project),
               std::chrono::duration_cast<std::chrono::seconds>(minimum_age).count());
  // Should the append throw, the project is destroyed here and the error goes on.
  projects_.push_back(Deferred{std::move(project), now_()});
  if (timer_running_ && timer_running_()) {
    TVX_LOG_INFO("Deferred project destruction timer already running");
  } else {
    TVX_LOG_INFO("Starting deferred project destruction timer");
    if (start_timer_) {
      start_timer_();
    }
  }
}

void DeferredDestruction::tick() {
  const Ticks now = now_();
  for (auto it = projects_.begin(); it != projects_.end();) {
    const Ticks age = now - it->since;
    if (age > minimum_age) {
      TVX_LOG_INFO("Destructing '{}' after {}ms elapsed", deferred_project_title(it->project),
                   std::chrono::duration_cast<std::chrono::milliseconds>(age).count());
      it = projects_.erase(it);
    } else {
      ++it;
    }
  }
  if (projects_.empty()) {
    TVX_LOG_INFO("No deferred destruction projects remaining. Stopping timer.");
    if (stop_timer_) {
      stop_timer_();
    }
  }
}

} // namespace tvx::app

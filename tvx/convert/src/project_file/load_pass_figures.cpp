/*
 * Adds the time and text size of load passes to figures the caller supplies, found through a
 * per-thread pointer that is set while a recording lives.
 */
#include "tvx/convert/project_file/load_pass_figures.hpp"

#include "tvx/core/utilities/monotonic_clock.hpp"

namespace tvx {
namespace {

thread_local LoadPassFigures* recorded = nullptr;

} // namespace

// Keeping the previous pointer lets recordings nest; they must end in reverse order.
LoadPassRecording::LoadPassRecording(LoadPassFigures& figures) : outer_(recorded) { recorded = &figures; }

LoadPassRecording::~LoadPassRecording() { recorded = outer_; }

LoadPassFigures* recorded_load_passes() { return recorded; }

TimedLoadPass::TimedLoadPass(LoadPassFigures::Pass LoadPassFigures::*pass, std::uint64_t textBytes) {
  if (recorded) {
    pass_ = &(recorded->*pass);
    pass_->textBytes += textBytes;
    start_ = monotonic_ns();
  }
}

TimedLoadPass::~TimedLoadPass() {
  if (pass_) {
    pass_->nanoseconds += monotonic_ns() - start_;
  }
}

} // namespace tvx

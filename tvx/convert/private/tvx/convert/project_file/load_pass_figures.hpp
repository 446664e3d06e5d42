#pragma once

// The time and text of a load's two largest passes, the activities and the
// relationships, for the benchmarks that judge the loader against the speed
// the text can be scanned at. Recorded only while a LoadPassRecording lives
// on the loading thread; a load without one pays one thread-local read a pass.

#include <cstdint>

namespace tvx {

struct LoadPassFigures {
  struct Pass {
    std::uint64_t textBytes = 0; // of the collection's text, inflated
    std::int64_t nanoseconds = 0;
  };
  Pass activities;
  Pass relationships;
};

// Loads on this thread add to `figures` while the recording lives.
class LoadPassRecording {
public:
  explicit LoadPassRecording(LoadPassFigures& figures);
  ~LoadPassRecording();
  LoadPassRecording(const LoadPassRecording&) = delete;
  LoadPassRecording& operator=(const LoadPassRecording&) = delete;

private:
  LoadPassFigures* outer_;
};

// The figures a load on this thread adds to; null when none are recorded.
LoadPassFigures* recorded_load_passes();

// Adds the time from its making to its end, and the text, to one pass of
// the recorded figures, when there are any.
class TimedLoadPass {
public:
  TimedLoadPass(LoadPassFigures::Pass LoadPassFigures::*pass, std::uint64_t textBytes);
  ~TimedLoadPass();
  TimedLoadPass(const TimedLoadPass&) = delete;
  TimedLoadPass& operator=(const TimedLoadPass&) = delete;

private:
  LoadPassFigures::Pass* pass_ = nullptr;
  std::int64_t start_ = 0;
};

} // namespace tvx

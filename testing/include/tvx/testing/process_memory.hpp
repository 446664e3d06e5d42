#pragma once

// The process's memory as the benchmarks report it (Linux), in MiB: the
// resident size now and its peak from /proc (the peak can be started anew,
// so that a run's rise above what is already in memory can be read after
// it), and the peak of the process's whole life as getrusage keeps it.

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace tvx::testing {

// A size line of /proc/self/status ("VmRSS:", "VmHWM:"); 0 without it.
inline double status_mb(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) {
      return static_cast<double>(std::strtol(line.c_str() + key.size(), nullptr, 10)) / 1024.0;
    }
  }
  return 0;
}

inline double peak_resident_mb() { return status_mb("VmHWM:"); }

// Starts the peak resident size anew from the current size, and gives that
// size.
inline double reset_peak_resident() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return status_mb("VmRSS:");
}

// The largest resident size the process has had, whatever was reset.
inline double lifetime_peak_resident_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace tvx::testing

#pragma once

// The process's resident memory as /proc tells it, in KiB: the peak, and a
// reset of the peak so that a run's rise above what is already in memory
// can be read after it.

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace tvx::bench {

inline long status_kib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) {
      return std::strtol(line.c_str() + field.size(), nullptr, 10);
    }
  }
  return 0;
}

inline long peak_resident_kib() { return status_kib("VmHWM:"); }

// The resident size now, after making it the peak: what a run adds above
// the project already in memory is then the peak's rise.
inline long reset_peak_resident_kib() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return status_kib("VmRSS:");
}

} // namespace tvx::bench

#pragma once

// The process's memory as the benchmarks report it (Linux).

#include <fstream>
#include <string>

namespace tvx::bench {

// A size line of /proc/self/status ("VmRSS:", "VmHWM:") in MB.
inline double status_mb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) {
      return std::stod(line.substr(key.size())) / 1024.0;
    }
  }
  return 0;
}

// Starts the peak resident size (VmHWM) anew from the current size.
inline void reset_peak_resident() { std::ofstream("/proc/self/clear_refs") << "5"; }

} // namespace tvx::bench

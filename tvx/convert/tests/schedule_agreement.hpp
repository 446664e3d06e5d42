#pragma once

// How closely our schedule of a sample file agrees with the dates the file
// stored, one compared value at a time: the sample schedule tests of every
// format print it per file.

#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <ostream>

namespace tvx::testing {

struct ScheduleAgreement {
  std::size_t compared = 0;
  std::size_t exact = 0;
  std::size_t withinOneDay = 0;

  // One value's difference, in days.
  void add(std::int64_t difference) {
    ++compared;
    exact += difference == 0 ? 1 : 0;
    withinOneDay += difference >= -1 && difference <= 1 ? 1 : 0;
  }
  double exactShare() const { return share(exact); }
  double nearShare() const { return share(withinOneDay); }

private:
  double share(std::size_t count) const {
    return compared == 0 ? 100.0 : 100.0 * static_cast<double>(count) / static_cast<double>(compared);
  }
};

inline std::ostream& operator<<(std::ostream& out, const ScheduleAgreement& a) {
  if (a.compared == 0) {
    return out << "none stored";
  }
  return out << std::fixed << std::setprecision(1) << std::setw(5) << a.exactShare() << "% exact, "
             << std::setw(5) << a.nearShare() << "% within a day, of " << a.compared;
}

} // namespace tvx::testing

#pragma once

// What record writers write for a storepoint, with its code tables built
// from the settings as the export builds them.

#include "tvx/convert/sdef/sdef_codes.hpp"
#include "tvx/convert/sdef/sdef_output.hpp"

#include <functional>
#include <sstream>
#include <string>

namespace tvx::testing {

using SdefWriters = std::function<void(SdefOutput&, const SdefCalendarCodes&, const SdefActivityIds&)>;

inline std::string sdef_written_text(const Storepoint& storepoint, const SdefExportSettings& settings,
                                     const SdefWriters& write) {
  SdefCalendarCodes calendars;
  SdefActivityIds ids;
  sdef_assign_codes(storepoint, settings, calendars, ids);
  std::ostringstream stream;
  {
    SdefOutput out(stream);
    write(out, calendars, ids);
  }
  return stream.str();
}

} // namespace tvx::testing

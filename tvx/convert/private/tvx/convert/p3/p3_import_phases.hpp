#pragma once

// The phases of the local P3 import, in the order the driver runs them, the
// value conversions they share and the maps they hand on.

#include "tvx/convert/p3/p3_import_result.hpp"
#include "tvx/convert/p3/p3_records.hpp"
#include "tvx/core/time/span.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {

class Calendar;
class Project;
class p3import;
struct P3WbsLevel;

// P3 text: bytes as Latin-1, control characters (zero bytes too) removed,
// blanks trimmed at both ends.
std::string text_from_p3(const char* bytes, std::size_t width);
std::string text_from_p3(std::string_view text);
template <std::size_t N>
std::string text_from_p3(const std::array<char, N>& field) {
  return text_from_p3(field.data(), N);
}

// The date, repaired when it is not a real date (see the import's notes);
// throws the date library's year error only for February days above 28 in
// a year outside 1400..9999.
Date date_from_p3(const P3Date& date);
// Whether the three numbers form a real date of the years 1400..9999.
bool p3_valid_date(std::int32_t day, std::int32_t month, std::int32_t year);
// The date, or the date library's error ("Day of month value is out of
// range 1..31" and its siblings).
Date p3_checked_date(std::int32_t day, std::int32_t month, std::int32_t year);

// A duration in planning units (2 hours, 3 days) as days.
BaseSpan from_p3(std::int16_t duration, std::uint8_t baseUnit);

using P3CalendarMap = std::unordered_map<int, Calendar*>;
struct P3CodeEntry {
  boost::uuids::uuid code{};
  std::map<std::string, boost::uuids::uuid> values;
};
using P3CodeMap = std::unordered_map<int, P3CodeEntry>;
struct P3WbsEntry {
  boost::uuids::uuid code{};
  boost::uuids::uuid value{};
};
using P3WbsMap = std::unordered_map<std::string, P3WbsEntry>;
using P3RecordCallback = std::function<void()>;

enum class P3ProjectInfoOutcome { Unsupported, NotRead, Done };

P3ProjectInfoOutcome importProjectInfo(Project& project, p3import& reader, const std::string& projectName,
                                       const std::filesystem::path& folder, std::uint8_t& baseUnit);
bool importCalendarData(Project& project, p3import& reader, const std::string& projectName,
                        const std::filesystem::path& folder, std::uint8_t baseUnit, P3CalendarMap& calendars);
bool importP3ActivityCodes(Project& project, p3import& reader, const std::string& projectName,
                           const std::filesystem::path& folder, const P3ImportOptions& options, P3CodeMap& codes,
                           const P3RecordCallback& onRecord);
bool importWbsStructure(Project& project, p3import& reader, const std::string& projectName,
                        const std::filesystem::path& folder, const P3ImportOptions& options, P3WbsMap& wbs,
                        int& wbsLevelCount);
bool importActivityData(Project& project, p3import& reader, const std::string& projectName,
                        const std::filesystem::path& folder, const P3ImportOptions& options,
                        const P3CalendarMap& calendars, P3CodeMap& codes, const P3WbsMap& wbs, int wbsLevelCount,
                        std::uint8_t baseUnit, const P3RecordCallback& onRecord);
bool importRelationships(Project& project, p3import& reader, const std::string& projectName,
                         const std::filesystem::path& folder, std::uint8_t baseUnit, const P3RecordCallback& onRecord);

// A WBS code cut into its segments by the level widths (at least one).
std::vector<std::string> p3_wbs_segments(const std::string& code, const std::array<P3WbsLevel, 20>& levels);

} // namespace tvx

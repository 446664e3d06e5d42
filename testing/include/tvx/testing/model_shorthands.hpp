#pragma once

// Short spellings of spans, date-times, UUIDs and relationship types for
// test tables. Tests bring in the ones they use with using-declarations, so that
// names such as `days` and `hours` never clash with Boost's.

#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <cstdint>
#include <string_view>

namespace tvx::testing {

inline BaseSpan days(std::int32_t count) { return BaseSpan{count, BaseUnit::Days}; }
inline BaseSpan hours(std::int32_t count) { return BaseSpan{count, BaseUnit::Hours}; }

// A date-time from its calendar fields.
inline DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                         static_cast<unsigned short>(day)),
                  boost::posix_time::time_duration(hour, minute, second));
}

// The Monday, 4 March 2024, that many tests schedule from, and the midnight
// `offset` days after it.
inline const DateTime monday = at(2024, 3, 4);
inline DateTime day(int offset) { return monday + boost::gregorian::days(offset); }

// The midnight `offset` days after Monday, 1 January 2024.
inline DateTime day_of_2024(int offset) { return at(2024, 1, 1) + boost::gregorian::days(offset); }

// A date-time in March 2024.
inline DateTime march(int day, int hour = 0) { return at(2024, 3, day, hour); }

// The smallest step between two date-times.
inline const boost::posix_time::time_duration tick = boost::posix_time::microseconds(1);

// A date-time that is not set.
inline const DateTime nadt;

// A UUID from a text that must hold one.
inline boost::uuids::uuid uuid_of(std::string_view text) { return uuid_from_string(text).value(); }

// The UUID of zeros but for its last byte.
inline boost::uuids::uuid uuid_ending(unsigned char last) {
  boost::uuids::uuid id{};
  id.data[15] = last;
  return id;
}

inline constexpr RelationshipType FS = RelationshipType::FinishToStart;
inline constexpr RelationshipType SS = RelationshipType::StartToStart;
inline constexpr RelationshipType FF = RelationshipType::FinishToFinish;
inline constexpr RelationshipType SF = RelationshipType::StartToFinish;

} // namespace tvx::testing

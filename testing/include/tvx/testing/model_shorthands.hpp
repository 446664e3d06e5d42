#pragma once

// Short spellings of spans, date-times and relationship types for test
// tables. Tests bring in the ones they use with using-declarations, so that
// names such as `days` and `hours` never clash with Boost's.

#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/time/span.hpp"

#include <cstdint>

namespace tvx::testing {

inline BaseSpan days(std::int32_t count) { return BaseSpan{count, BaseUnit::Days}; }
inline BaseSpan hours(std::int32_t count) { return BaseSpan{count, BaseUnit::Hours}; }

// A date-time from its calendar fields.
inline DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                         static_cast<unsigned short>(day)),
                  boost::posix_time::time_duration(hour, minute, second));
}

inline constexpr RelationshipType FS = RelationshipType::FinishToStart;
inline constexpr RelationshipType SS = RelationshipType::StartToStart;
inline constexpr RelationshipType FF = RelationshipType::FinishToFinish;
inline constexpr RelationshipType SF = RelationshipType::StartToFinish;

} // namespace tvx::testing

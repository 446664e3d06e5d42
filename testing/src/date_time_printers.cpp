/*
 * Each printer streams its value through Boost's own operator<<, so special values come out as
 * Boost spells them, such as "not-a-date-time" for a date-time that is not set.
 */
#include "tvx/testing/date_time_printers.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <ostream>

namespace boost::gregorian {

void PrintTo(const date& value, std::ostream* stream) { *stream << value; }
void PrintTo(const date_duration& value, std::ostream* stream) { *stream << value; }

} // namespace boost::gregorian

namespace boost::posix_time {

void PrintTo(const ptime& value, std::ostream* stream) { *stream << value; }
void PrintTo(const time_duration& value, std::ostream* stream) { *stream << value; }

} // namespace boost::posix_time

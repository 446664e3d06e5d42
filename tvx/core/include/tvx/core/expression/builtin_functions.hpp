#pragma once

// The bodies of the built-in functions, of the value "Today" and of the
// storepoint methods "Activity" and "Resource". Each takes the evaluated
// arguments in the order of its parameters and gives a value or an error
// text for the user; none keeps state, changes its arguments or the model,
// or throws (an exception from below becomes the error text).

#include "tvx/core/expression/symbol_scope.hpp"
#include "tvx/core/expression/value.hpp"

#include <string>

namespace tvx {

// An error result holding the text.
IntrinsicResult intrinsic_error(std::string message);

// The greater (max) or lesser (min) of two values by the > and < operators;
// b when neither is. Beside an optional argument the result takes the
// optional form of its kind, so that a call over "date?" and "date" always
// gives a "date?". A refused pair gives the operator's error text.
IntrinsicResult intrinsic_max(const Value& a, const Value& b);
IntrinsicResult intrinsic_min(const Value& a, const Value& b);

// Today's local date at 00:00:00, read from the program's clock at each call.
IntrinsicResult intrinsic_today();

// The date-time at 00:00:00 of a day of the Gregorian calendar from three
// integers, in the order of each function's name (date and ymd: year, month,
// day; dmy: day, month, year; mdy: month, day, year). Years 1400 to 9999.
IntrinsicResult intrinsic_date(const Value& year, const Value& month, const Value& day);
IntrinsicResult intrinsic_ymd(const Value& year, const Value& month, const Value& day);
IntrinsicResult intrinsic_dmy(const Value& day, const Value& month, const Value& year);
IntrinsicResult intrinsic_mdy(const Value& month, const Value& day, const Value& year);

// The UUID whose 32 hexadecimal digits the text holds (other characters
// skipped, anything after the 32nd digit ignored).
IntrinsicResult intrinsic_make_uuid(const Value& text);

// The activity of the storepoint with the UUID or the ID (a string).
IntrinsicResult intrinsic_storepoint_activity(const Value& storepoint, const Value& key);
// The resource of the storepoint's library with the UUID or, byte for byte,
// the name (a string).
IntrinsicResult intrinsic_storepoint_resource(const Value& storepoint, const Value& key);

} // namespace tvx

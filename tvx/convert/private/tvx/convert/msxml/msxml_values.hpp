#pragma once

// The value syntaxes and code tables of Microsoft Project XML. Parsers take
// an element's whole text and return false when it does not follow the
// syntax; no locale is used.

#include "tvx/convert/mpp/duration.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace mpp {

// Base-10, leading white space and one sign, saturating; empty is 0.
bool parse_msxml_integer(std::string_view text, std::int32_t& value);
// "true", "yes", "1" / "false", "no", "0" in any letter case.
bool parse_msxml_boolean(std::string_view text, bool& value);
// A decimal number with "." (leading white space, sign, exponent); empty 0.
bool parse_msxml_number(std::string_view text, double& value);
// "-", digits, optionally "." and digits (four count); ten-thousandths.
bool parse_msxml_currency(std::string_view text, currency& value);
// "hh:mm:ss"; seconds after midnight. Text after the seconds is ignored.
bool parse_msxml_time(std::string_view text, duration& value);
// What reading a value gave: the value, a text not of the value's form, or
// a well-formed text of a value the model cannot hold.
enum class msxml_read { value, malformed, out_of_range };

// "yyyy-mm-ddThh:mm:ss"; seconds from 1970 on the file's own clock (negative
// before 1970). Text after the seconds is ignored. Out of range: a day or
// time that does not exist (month 13, 24:30, 31 April) or a year before
// 1900.
msxml_read read_msxml_date_time(std::string_view text, date& value);
// "PThhHmmMssS"; a fraction of the seconds is ignored. Out of range: a
// negative duration or one beyond ten thousand years.
msxml_read read_msxml_duration(std::string_view text, duration& value);

// The unit code of a DurationFormat or LagFormat value, and the value
// written for a unit code (7, days, for a code the table lacks).
units_code msxml_duration_units(std::int32_t format);
std::int32_t msxml_duration_format(units_code units);
// The rate unit of a StandardRateFormat or OvertimeRateFormat value: 7
// (year) is 6, 8 (material) is 2 with the amount as it is.
rate_unit_code msxml_rate_unit(std::int32_t format);

// The written forms: "yyyy-mm-ddThh:mm:ss" (empty for 0 and for what the
// reader cannot take back), "hh:mm:ss" (empty for 0), "PThhHmmMssS" from the
// magnitude, and the currency amount with four decimals ("-0.5000").
std::string format_msxml_date_time(date value);
std::string format_msxml_time(const duration& value);
std::string format_msxml_duration(const duration& value);
std::string format_msxml_currency(currency value);
// The same forms appended to a text.
void append_msxml_date_time(std::string& out, date value);
void append_msxml_time(std::string& out, const duration& value);
void append_msxml_duration(std::string& out, const duration& value);
void append_msxml_currency(std::string& out, currency value);

} // namespace mpp

#pragma once

// The value syntaxes of MPX fields. Each parser takes a field's whole text
// and returns false when the text does not follow its syntax; numbers are
// read without any locale, with the file's declared decimal separator.

#include "tvx/convert/mpp/duration.hpp"
#include "tvx/convert/mpp/project_header.hpp"

#include <cstdint>
#include <string_view>

namespace mpp {

// The settings that values are read with (records 10 to 12).
struct mpx_value_settings {
  const currency_information& currency;
  const project_defaults& defaults;
  const date_time_information& date_time;
};

// Days from 1970-01-01 to the civil date (proleptic Gregorian); month and
// day may lie outside their ranges and roll over.
std::int64_t mpx_days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day);

struct mpx_civil_date {
  std::int64_t year;
  std::int64_t month; // 1 to 12
  std::int64_t day;   // 1 to 31
};
// The civil date that many days after 1970-01-01.
mpx_civil_date mpx_civil_from_days(std::int64_t days);

// The seconds of one unit of a duration or work value written without a
// unit letter: 0 minutes, 1 hours, 2 days, 3 weeks, 4 months (four weeks);
// any other unit code counts seconds.
double mpx_unit_seconds(units_code units, const project_defaults& defaults);

// Optional blanks, an optional sign and digits; clamped to 32 bits.
bool parse_mpx_integer(std::string_view text, std::int32_t& value);
// A decimal number; the decimal separator is "." or the declared one.
bool parse_mpx_number(std::string_view text, const mpx_value_settings& settings, double& value);
// "true", "yes", "1" / "false", "no", "0", in any letter case.
bool parse_mpx_boolean(std::string_view text, bool& value);
// An amount with the file's symbol and separators, in ten-thousandths.
bool parse_mpx_currency(std::string_view text, const currency_information& currency, mpp::currency& value);
// An amount, "/" and a unit letter (h, d, w, m, y); the unit follows the
// last slash, since a currency symbol may hold one.
bool parse_mpx_rate(std::string_view text, const currency_information& currency, mpp::currency& amount,
                    rate_unit_code& unit);
// A number, an optional "e" (elapsed) and a unit letter; without a unit
// `default_units` applies (0 minutes ... 4 months, anything else seconds).
bool parse_mpx_duration(std::string_view text, const mpx_value_settings& settings, units_code default_units,
                        duration& value);
// A number, optionally followed by "%" (then divided by 100).
bool parse_mpx_percentage(std::string_view text, const mpx_value_settings& settings, double& value);
// Hours, the time separator, minutes, then nothing, the AM text or the PM
// text; seconds after midnight.
bool parse_mpx_time(std::string_view text, const date_time_information& dateTime, duration& value);
// The hundred years a two-digit year is read in: from `first` to first +
// 99. Until a file writes a year in full the window is 1950 to 2049; the
// first year it writes in full centres the window on itself.
struct mpx_year_window {
  std::int64_t first = 1950;
  bool settled = false;
};

// "NA" or "0" (no date, 0) or three numbers in the date order; a leading
// weekday word and a trailing time of day are allowed. Two-digit years are
// read in the window (1950 to 2049 without one), which a year written in
// full settles. Seconds from 1970; dates from 1900-01-01 to 9999-12-31.
bool parse_mpx_date(std::string_view text, const date_time_information& dateTime, date& value,
                    mpx_year_window* window = nullptr);
// The words of English and German files are read, in any letter case
// ("yes" and "ja", "NA" and "NV", "3d" and "3t", "FS" and "EA", ...).

// The constraint words, 0 "as soon as possible" to 7 "start no later than".
bool parse_mpx_constraint(std::string_view text, std::int32_t& value);
// The word written for a constraint code; "As soon as possible" for codes
// outside 1 to 7.
std::string_view mpx_constraint_text(std::int32_t value);
// The priority words (900 ... 100) or an integer; anything else is 500.
std::int32_t parse_mpx_priority(std::string_view text);
// "Start" 0, "End" 1, "Prorated" 2, or an integer.
bool parse_mpx_accrual(std::string_view text, std::int32_t& value);
// The link type of a dependency-list item: 0 "FF", 1 "FS", 2 "SF", 3 "SS";
// -1 for none of them.
std::int32_t parse_mpx_link_type(std::string_view text);

} // namespace mpp

#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/expression/constraint_type.hpp"
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string_view>

namespace tvx {

class Activity;
class Layout;

// A duration typed by the user. A text of 32 bytes or more gives none.
// Commas are removed; a span text ("5 days") is accepted only in Days (any
// other unit gives none); otherwise a leading decimal integer (an optional
// "-" and digits, no "+" or blank before it; the rest ignored) gives that
// many Days. Anything else would be an expression of the activity, which
// needs both an activity and a layout; without them the result is none.
std::optional<BaseSpan> duration_from_user_input(std::string_view text, const Activity* activity = nullptr,
                                                 const Layout* layout = nullptr);

// How parse_double reads.
struct ParseDoubleOptions {
  // Skip white space before the number (off: such text gives none).
  bool skipLeadingWhiteSpace = false;
};

// A number in the syntax of the C library's strtod ("1e3", "-.5", "+2"),
// read from at most the first 127 bytes, which it must fill entirely (no
// trailing text or blank). Infinities, NaN and values beyond the double
// range give none. Independent of the process locale.
std::optional<double> parse_double(std::string_view text, ParseDoubleOptions options = {});
// parse_double with the default options.
std::optional<double> number_from_user_input(std::string_view text);

// "true", "yes", "t", "y", "1" and "false", "no", "f", "n", "0" in any case;
// none for anything else, blanks included.
std::optional<bool> bool_from_user_input(std::string_view text);

// A UUID text (uuid_from_string); the nil UUID gives none.
std::optional<boost::uuids::uuid> uuid_from_user_input(std::string_view text);

// A date typed by the user, at 00:00: year, month and day separated by any
// of ",", "-", ".", " " and "/" (runs count once), the month as a number or
// an English month name or its three-letter abbreviation, the year 1400 to
// 9999, a day that exists in the month. Dates before 1700 give none, as
// does the empty text. (The layout's date format and expressions of the
// activity are read once layouts and expressions exist; without them, as
// here, neither applies.)
std::optional<boost::posix_time::ptime> date_from_user_input(std::string_view text,
                                                            const Activity* activity = nullptr,
                                                            const Layout* layout = nullptr);

// An amount with the signs "$", "€", "¥", "£", commas and the left-to-right
// mark removed, read by currency_from_str. None for 32 bytes or more.
std::optional<currency_t> currency_from_user_input(std::string_view text);

std::optional<percent_t> percent_from_user_input(std::string_view text);

// The keyword readers of the expression language.
std::optional<ConstraintType> constraint_type_from_user_input(std::string_view text);
std::optional<ActivityType> activity_type_from_user_input(std::string_view text);

// "Start"/"start", "End"/"end", "Prorated"/"prorated", exactly.
std::optional<ResourceAssignmentAccrueAt> accrue_at_from_string(std::string_view text);
std::optional<ResourceAssignmentAccrueAt> accrue_at_from_user_input(std::string_view text);

} // namespace tvx

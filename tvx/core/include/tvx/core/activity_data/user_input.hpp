#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/activity_code/activity_code_value.hpp"
#include "tvx/core/resource/resource_assignment_accrue_at.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tvx {

class Activity;
class CostAccount;
class Layout;
class Resource;
class Storepoint;

// Readers of the text a user types for a value: in a cell, a filter value,
// an imported spreadsheet. Each gives the value, or none when the text is no
// value of its kind; none throws for bad text, and none changes the model.

// A duration typed by the user. A text of 32 bytes or more gives none.
// Commas are removed; a span text in any unit ("5 days", "3 weeks",
// "8 hours") is that span; otherwise a leading decimal integer (an optional
// "-" and digits, no "+" or blank before it; the rest ignored) gives that
// many Days. Otherwise the whole text is read as an expression of the
// activity under the layout (of the layout alone without an activity)
// whose type is "span" or "integer" (integers are Days); without a layout
// there is none.
//
// With an activity of a storepoint, a span in another unit than the
// storepoint's base unit is converted into it by the activity calendar's
// working time, counted from the activity's current start (the data date
// when it has none): "1 week" on a five-day calendar is 5 days, "1 day" in
// a storepoint kept in hours is the day's working hours. A part of a unit
// counts as none ("36 hours" is 1 day where days work 24 hours); units
// shorter than a day convert among themselves by their fixed lengths.
std::optional<BaseSpan> duration_from_user_input(std::string_view text, const Activity* activity = nullptr,
                                                 const Layout* layout = nullptr);

// The span in the activity's storepoint's base unit through the activity's
// calendar, as duration_from_user_input converts it; unchanged without a
// storepoint, in the base unit already, or without a real date to count
// from.
BaseSpan span_in_base_unit_by_working_time(BaseSpan span, const Activity& activity);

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

// A 32-bit integer in decimal: an optional sign and digits only, no blank
// before or after; none when it does not fit.
std::optional<std::int32_t> integer_from_user_input(std::string_view text);

// "true", "yes", "t", "y", "1" and "false", "no", "f", "n", "0" in any case;
// none for anything else, blanks included.
std::optional<bool> bool_from_user_input(std::string_view text);

// A UUID text (uuid_from_string); the nil UUID gives none.
std::optional<boost::uuids::uuid> uuid_from_user_input(std::string_view text);

// A date typed by the user, at 00:00. The empty text gives none. With a
// layout, its date format reads the text first: a day read there is the
// answer when its year is 1700 or later, and none otherwise (nothing else is
// tried). Then year, month and day separated by any of ",", "-", ".", " "
// and "/" (runs count once), the month as a number or an English month name
// or its three-letter abbreviation, the year 1400 to 9999, a day that exists
// in the month; dates before 1700 give none. Last, the text as an expression
// of the activity under the layout (of the layout alone without an activity)
// whose type is "date"; without a layout there is none.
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

// The cost account named exactly by the text: the storepoint's root account,
// else the first of its descendants depth first. Null when none is or
// without a storepoint.
const CostAccount* cost_account_from_user_input(std::string_view text, const Storepoint* storepoint);

// Resources named by the text, separated by commas: each piece, trimmed of
// blanks, names the first resource of the storepoint's library with that
// name in any letter case. One resource per piece in text order (repeats
// kept); none when a piece names no resource (an empty piece names a
// resource with an empty name) or without a storepoint. A text of blanks
// only is the empty list.
std::optional<std::vector<std::shared_ptr<Resource>>> resources_from_user_input(std::string_view text,
                                                                               const Storepoint* storepoint);

// A copy of the value named exactly by the text in the storepoint's code;
// none when the code or the value is missing (a missing code is logged).
std::optional<ActivityCodeValue> code_value_from_user_input(std::string_view text, const Storepoint* storepoint,
                                                            const boost::uuids::uuid& code);

// A value of the user-defined field, read by the field's type: text as
// given, dates and durations as above (with the activity and layout),
// percent, money, "true"/"false" words and numbers. The field is looked up
// in the library of the activity's storepoint, or of `storepoint` without an
// activity; none when it is missing or the text is rejected.
std::optional<UserDefinedValue> user_defined_value_from_user_input(std::string_view text,
                                                                   const boost::uuids::uuid& field,
                                                                   const Activity* activity, const Layout* layout,
                                                                   const Storepoint* storepoint = nullptr);

} // namespace tvx

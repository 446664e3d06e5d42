#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"

#include <optional>
#include <string>

namespace tvx {

class DateFormat;

// The text a user sees for the value of one activity field, formatted the
// field's own way: dates by the date format of the context's layout (the
// ISO basic form "20240305" without a layout), spans by count and unit,
// costs with two decimals, unit totals as whole numbers, references by
// name, lists joined by ", ". The value is what activity_data_get gave for
// the same tag and context. An empty value, a value of another kind than
// the field's, a number out of range and a code that the context's
// storepoint lacks give the empty text; so do special dates (never the
// library's "not-a-date-time") and null references. Nothing throws for a
// value; a valueless tag throws std::bad_variant_access.
std::string activity_data_text(const std::optional<ActivityData>& value, const ActivityDataTag& tag,
                               const DataContext& context);

// The parts of activity_data_text, by kind of tag.
std::string activity_data_target_text(const std::optional<ActivityData>& value, ActivityDataTarget target,
                                      const DataContext& context);
std::string resource_assignment_data_text(const std::optional<ActivityData>& value,
                                          ResourceAssignmentDataTarget field, const DataContext& context);
// By the kind held: text, date, span, percent, currency, "True"/"False",
// numbers in fixed notation with six decimals ("2.500000").
std::string user_defined_field_data_text(const std::optional<ActivityData>& value, const DataContext& context);

// Texts of one kind; empty when the value is empty or of another kind.
// The day of a date-time in the format (date_text).
std::string date_data_text(const std::optional<ActivityData>& value, const DateFormat* format);
// "({day of the begin}, {day of the last instant})".
std::string period_data_text(const std::optional<ActivityData>& value, const DateFormat* format);
// A double rounded to a whole number, halves away from zero, no grouping
// ("13" for 12.5, "-13" for -12.5).
std::string number_data_text(const std::optional<ActivityData>& value);
// A 32-bit integer in plain decimal.
std::string integer_data_text(const std::optional<ActivityData>& value);

} // namespace tvx

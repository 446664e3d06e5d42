#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"

#include <functional>
#include <optional>
#include <string_view>

namespace tvx {

// Reads the text typed for one field (exactly as typed: no parser trims it
// or changes its case) in a context, and gives the field's value or none.
// A present value holds the kind the field lists. A parser reads only the
// context references its field needs, only during the call, and never
// changes the model; a reference it needs that is null gives none. The
// same parser serves any number of texts and contexts. May be empty (hold
// no callable).
using ActivityDataParser = std::function<std::optional<ActivityData>(std::string_view text, const DataContext&)>;

// Hands out the parser of each kind of tag: a built-in field's own parser
// (an empty one out of range), the parser of an assignment field (the same
// for every resource; an empty one out of range), the code parser holding
// the code's UUID, the user-defined field parser holding the field's UUID.
//
// Fields that are computed from others (periods, calendar ordinals, deep
// lists) read no text: their parsers give none for any text. Dates are read
// by date_from_user_input with the context's activity and layout, the Next
// fields and the accrual finish as the day after the date typed; durations
// by duration_from_user_input; a working ordinal is the number of a
// duration typed, as the getters number them; the calendar and the
// storepoint by their exact names in the context's storepoint and project.
struct activity_data_from_user_string_fn_visitor {
  ActivityDataParser operator()(ActivityDataTarget target) const;
  ActivityDataParser operator()(const ResourceAssignmentTag& tag) const;
  ActivityDataParser operator()(const CodeAssignmentTag& tag) const;
  ActivityDataParser operator()(const UserDefinedFieldTag& tag) const;
};

// The parser of the tag's field. A valueless tag throws
// std::bad_variant_access.
ActivityDataParser activity_data_from_user_string_fn(const ActivityDataTag& tag);

// Whether the parser of a built-in field reads the context's activity (the
// dates, durations and working ordinals); any other reads the same for
// every activity. False out of range.
bool activity_data_parser_reads_activity(ActivityDataTarget target);

// Whether the parser of a built-in field gives none for an empty text in
// any context, so that a caller with many empty texts need not ask it.
// False out of range, and for the fields an empty text may set (texts,
// names looked up in the storepoint, lists).
bool activity_data_parser_empty_gives_none(ActivityDataTarget target);

// The text read by the tag's parser once. A tag without a parser (a number
// out of range) gives none.
std::optional<ActivityData> activity_data_from_user_string(std::string_view text, const ActivityDataTag& tag,
                                                           const DataContext& context);

} // namespace tvx

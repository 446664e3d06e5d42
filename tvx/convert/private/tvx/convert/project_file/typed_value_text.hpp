#pragma once

// The one-line text of a typed value (IndirectData) in project files and in
// the criteria clipboard: a kind prefix ending in a colon ("Integer:",
// "Date Time:", "Activity Ref[]:", ...) and the value part, with free texts
// written through escape_colons. The empty optional is "Null:".
//
// Beyond the plain colon escaping, the text fields inside list entries
// ("Activity Ref[]:", "Predecessor Ref[]:", "Successor Ref[]:",
// "Resource Assignment Ref[]:", "Resource Ref[]:") write ',' as "\x2C",
// since an entry ends at its ','; the readers turn it back after splitting.
// Percents are written as the shortest number that reads back as the same
// fraction ("12.5%") and amounts from their thousandths ("1.005"), so that
// nothing is rounded away.

#include "tvx/core/expression/stored_form.hpp"
#include "tvx/core/filter/indirect_data.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// The text of a value; "Null:" for no value. An enumeration value outside
// its table gives the empty text, with an error record ("unknown constraint
// type", "unknown activity type", "unknown resource type", "unknown resource
// accrue at"); an assignment reference with such an accrual is written with
// an empty accrual field. Never throws.
std::string serialize_v1(const std::optional<IndirectData>& value);

// The value of a text, or nothing: for "Null:", for a text with no known
// prefix ("Base Period:" among them), and for a value part that does not
// read (some kinds log why: "Invalid integer string: {}", ...). A single
// "Resource Assignment Ref:" reads by the entry rules of the list form,
// without the closing ','. Never throws, never gives a partial value.
template <>
std::optional<IndirectData> deserialize_v1<IndirectData>(std::string_view text);

} // namespace tvx

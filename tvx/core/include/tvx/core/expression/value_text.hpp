#pragma once

#include "tvx/core/expression/value.hpp"

#include <iosfwd>
#include <string>

namespace tvx {

// The plain text of an expression value: "True"/"False"; decimal integers;
// doubles with 17 significant digits ("0.10000000000000001", "nan",
// "-inf"); the text itself; the span text; "2023-Oct-15 08:00:00" (a
// fraction of a second only when not zero; "not-a-date-time", "+infinity",
// "-infinity"); the lower-case UUID text; the two-decimal currency text;
// the percent text. Optional values: "1"/"0" for a present bool, the plain
// text for other present values, "--" when empty. "TvxObject" for a
// project, layout, storepoint, calendar, resource or cost account; an
// activity's ID; "[A100, A110]" for a list of activities (empty text for a
// null activity). A valueless value throws std::bad_variant_access.
std::string value_to_str(const Value& value);

std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace tvx

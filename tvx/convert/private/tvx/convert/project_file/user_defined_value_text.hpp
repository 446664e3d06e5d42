#pragma once

#include "tvx/core/values/user_defined_value.hpp"

#include <string>

namespace tvx {

// The text of a user-defined value in a project file, exact for every kind:
// text unchanged; date-time text; span text ("3 days"); a Percent as the
// shortest number that reads back, then "%" ("12.5%"); a Currency with two
// decimals, three when the thousandths digit is not 0 ("1.005"); Boolean
// "1" or "0"; a Number with 17 significant digits ("nan", "-inf").
// Throws std::bad_variant_access for a valueless value.
std::string user_defined_value_file_text(const UserDefinedValue& value);

} // namespace tvx

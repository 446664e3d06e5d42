#pragma once

#include <optional>
#include <string_view>

namespace tvx {

// The value of a plain decimal text, "-123.45" (an optional "-", digits, and
// optionally a point and more digits), of at most fifteen digits, exactly as
// std::from_chars reads it; none for any other text. Files hold hundreds of
// thousands of numbers of this form.
std::optional<double> plain_decimal_number(std::string_view text);

} // namespace tvx

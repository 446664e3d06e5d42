#pragma once

// Whole numbers and decimals of attribute texts. The strict forms throw
// attribute_conversion_error for text that is not such a number: a file
// with such a value is damaged and its load stops.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tvx {

class attribute_conversion_error : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Decimal digits with an optional sign ("+" or "-"), the whole text, in the
// signed 32-bit range; none otherwise.
std::optional<std::int32_t> int32_from_text(std::string_view text);
// The same, throwing for any other text.
std::int32_t int32_or_throw(std::string_view text);
// The same in the signed 64-bit range.
std::optional<std::int64_t> int64_from_text(std::string_view text);
std::int64_t int64_or_throw(std::string_view text);
// A decimal number (optional sign, digits, fraction, exponent), the whole
// text, finite; none otherwise.
std::optional<double> double_from_text(std::string_view text);
double double_or_throw(std::string_view text);
// A decimal number as above, or "nan", "inf", "infinity" in any letter
// case with an optional sign; throws for any other text.
double double_or_special_or_throw(std::string_view text);
// A boolean written as a whole number: any number other than 0 is true.
bool whole_number_flag_or_throw(std::string_view text);

} // namespace tvx

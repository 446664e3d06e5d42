#pragma once

// Number texts of XER files. Readers never depend on the process locale and
// never accept leading blanks; real numbers must be finite.

#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::xer {

// The whole text as a finite decimal number ("12", "-3.5", "1e3", "+2");
// empty for anything else (blanks, trailing characters, hexadecimal,
// infinity, NaN, an empty text).
std::optional<double> number_from_str(std::string_view text);

// The whole text as a signed 32-bit decimal integer (an optional "-", then
// digits).
std::optional<std::int32_t> int_from_str(std::string_view text);

// The decimal integer the text begins with (an optional "-", then digits that
// fit 32 bits); what follows the digits is ignored.
std::optional<std::int32_t> leading_int_from_str(std::string_view text);

// The whole text as an unsigned 32-bit decimal integer (an optional "+",
// then digits only).
std::optional<std::uint32_t> unsigned_from_str(std::string_view text);

// Identifiers: unsigned decimal, no leading zeros.
std::string id_to_str(std::uint64_t id);
// Whole numbers (sequence numbers and the like): signed decimal.
std::string integer_to_str(std::int64_t value);
// Hour counts of a number of whole days: 8 hours a day ("24", "-16").
std::string day_hours_to_str(std::int64_t days);
// The hour count of a span: hours, minutes and seconds as elapsed hours
// (fractions written as shortest decimals), days times 8, and weeks, months
// and years first converted to days from the reference time point.
std::string span_hours_to_str(BaseSpan span, DateTime reference);
// Real quantities (units per hour, rates, units): six decimals, "0.125000".
std::string quantity_to_str(double value);
// Money from the model's thousandths: two decimals, 12340 gives "12.34".
std::string money_to_str(std::int64_t thousandths);
// A percent complete from a fraction 0 to 1: "100" within 0.0001 of 100, "0"
// within 0.0001 of 0, otherwise fixed notation with two decimals ("45.60").
std::string percent_to_str(double fraction);

} // namespace tvx::xer

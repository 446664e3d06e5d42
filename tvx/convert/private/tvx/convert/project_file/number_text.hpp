#pragma once

// The texts of numbers in project files. None depends on the process
// locale: a comma-decimal locale must not change a saved file.

#include <cstdint>
#include <string>

namespace tvx {

// Thousandths as a decimal with six places: 1000005 -> "1000.005000",
// -5 -> "-0.005000" (the digits of C's "%f" of the amount, exactly).
std::string thousandths_fixed6_text(std::int64_t thousandths);
// Thousandths as a currency amount: two places when the thousandths digit is
// 0, three otherwise: "1234.50", "1.005", "-5.00".
std::string thousandths_currency_text(std::int64_t thousandths);
// The shortest text that reads back as the same double ("0.1", "1e+300",
// "nan", "-inf").
std::string shortest_double_text(double value);
// 17 significant digits, the shorter of fixed and exponent notation (the
// digits of C's "%.17g"); "nan", "-nan", "inf", "-inf".
std::string g17_double_text(double value);
// The shortest decimal d for which d / 100 reads back as the fraction:
// 0.125 -> "12.5", 0.07 -> "7". Special values as shortest_double_text.
std::string fraction_as_percent_number_text(double fraction);

} // namespace tvx

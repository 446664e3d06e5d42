/*
 * Renders a user defined value as plain text by visiting the variant with one overload for each
 * kind of value. The text carries no currency symbol or digit grouping.
 */
#include "tvx/core/values/user_defined_value.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>

namespace tvx {

namespace {

struct UserDefinedText {
  std::string operator()(const std::string& text) const { return text; }
  std::string operator()(const DateTime& time) const {
    return boost::posix_time::to_iso_extended_string(time);
  }
  std::string operator()(const BaseSpan& span) const { return span_to_string(span); }
  std::string operator()(percent_t percent) const { return percent_to_str(percent); }
  std::string operator()(currency_t amount) const { return currency_to_decimal_str(amount); }
  std::string operator()(bool flag) const { return flag ? "1" : "0"; }
  std::string operator()(double number) const {
    char buffer[32];
    // 17 significant digits bring any finite double back exactly when read again, at the price of
    // texts such as "0.10000000000000001" for 0.1. The longest such text has 24 characters, so it
    // fits the buffer and the length is that of the whole text.
    const int length = std::snprintf(buffer, sizeof buffer, "%.*g", 17, number);
    return std::string(buffer, static_cast<std::size_t>(length));
  }
};

} // namespace

std::string user_defined_value_to_string(const UserDefinedValue& value) {
  return std::visit(UserDefinedText{}, value);
}

} // namespace tvx

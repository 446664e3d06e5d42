/*
 * Describes a project's currency settings as a standard money facet and wraps it in a locale, so
 * that the standard money input and output follow them. Everything else in that locale stays
 * classic.
 */
#include "tvx/convert/mpp/project_moneypunct.hpp"

namespace mpp {

project_moneypunct::project_moneypunct(const currency_information& currency, std::size_t refs)
    : std::moneypunct<char, false>(refs), symbol_(currency.symbol), symbol_position_(currency.symbol_position),
      digits_(currency.digits), thousands_separator_(currency.thousands_separator),
      decimal_separator_(currency.decimal_separator) {}

// An empty separator gives the classic point rather than a NUL byte.
char project_moneypunct::do_decimal_point() const {
  return decimal_separator_.empty() ? '.' : decimal_separator_.front();
}

char project_moneypunct::do_thousands_sep() const {
  // Without a separator do_grouping returns no groups, so this comma is not written.
  return thousands_separator_.empty() ? ',' : thousands_separator_.front();
}

// The byte value 3 means groups of three digits, as in 1,234,567.
std::string project_moneypunct::do_grouping() const { return thousands_separator_.empty() ? "" : "\3"; }

std::string project_moneypunct::do_curr_symbol() const { return symbol_; }

std::string project_moneypunct::do_positive_sign() const { return ""; }

std::string project_moneypunct::do_negative_sign() const { return "-"; }

int project_moneypunct::do_frac_digits() const { return digits_; }

project_moneypunct::pattern project_moneypunct::do_pos_format() const {
  // With the symbol shown, 5.00 appears as 5.00$ for 0, 5.00 $ for 2, $ 5.00 for 3 and $5.00
  // otherwise.
  switch (symbol_position_) {
  case 0:
    return pattern{{sign, value, symbol, none}};
  case 2:
    return pattern{{sign, value, space, symbol}};
  case 3:
    return pattern{{symbol, space, sign, value}};
  default:
    return pattern{{symbol, sign, value, none}};
  }
}

// The patterns already place the sign: -5.00$ for position 0, $-5.00 for position 1.
project_moneypunct::pattern project_moneypunct::do_neg_format() const { return do_pos_format(); }

std::locale currency_locale(const currency_information& currency) {
  // The locale takes over the facet and deletes it with its last user, as long as the facet's refs
  // is 0.
  return std::locale(std::locale::classic(), new project_moneypunct(currency));
}

} // namespace mpp

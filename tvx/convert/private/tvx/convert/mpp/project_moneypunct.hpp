#pragma once

// The currency facet of a project file.

#include "tvx/convert/mpp/project_header.hpp"

#include <locale>
#include <string>

namespace mpp {

// Money punctuation from a file's currency settings, with its own copies of
// them. Position 0 puts the symbol after the value, 2 after it with a space,
// 3 before it with a space, anything else before it.
class project_moneypunct : public std::moneypunct<char, false> {
public:
  explicit project_moneypunct(const currency_information& currency, std::size_t refs = 0);

protected:
  char do_decimal_point() const override;
  char do_thousands_sep() const override;
  std::string do_grouping() const override;
  std::string do_curr_symbol() const override;
  std::string do_positive_sign() const override;
  std::string do_negative_sign() const override;
  int do_frac_digits() const override;
  pattern do_pos_format() const override;
  pattern do_neg_format() const override;

private:
  std::string symbol_;
  int symbol_position_;
  int digits_;
  std::string thousands_separator_;
  std::string decimal_separator_;
};

// The classic locale with the currency facet of the settings.
std::locale currency_locale(const currency_information& currency);

} // namespace mpp

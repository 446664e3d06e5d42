#include "tvx/convert/project_file/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tvx {
namespace {

template <class... Format>
std::string to_chars_text(double value, Format... format) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string thousandths_text(std::int64_t thousandths, int places) {
  // The magnitude as unsigned, so that the smallest 64-bit amount has one.
  const std::uint64_t magnitude = thousandths < 0 ? 0 - static_cast<std::uint64_t>(thousandths)
                                                  : static_cast<std::uint64_t>(thousandths);
  // A sign, 17 whole digits, the point and six places; made in place, as
  // a save writes two amounts an activity.
  char text[32];
  char* end = text;
  if (thousandths < 0) {
    *end++ = '-';
  }
  end = std::to_chars(end, text + sizeof text, magnitude / 1000).ptr;
  *end++ = '.';
  const std::uint64_t fraction = magnitude % 1000;
  const char digits[3] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                          static_cast<char>('0' + fraction % 10)};
  for (int place = 0; place < places; ++place) {
    *end++ = place < 3 ? digits[place] : '0';
  }
  return std::string(text, end);
}

} // namespace

std::string thousandths_fixed6_text(std::int64_t thousandths) { return thousandths_text(thousandths, 6); }

std::string thousandths_currency_text(std::int64_t thousandths) {
  return thousandths_text(thousandths, thousandths % 10 == 0 ? 2 : 3);
}

std::string shortest_double_text(double value) { return to_chars_text(value); }

std::string g17_double_text(double value) { return to_chars_text(value, std::chars_format::general, 17); }

std::string fraction_as_percent_number_text(double fraction) {
  if (!std::isfinite(fraction)) {
    return shortest_double_text(fraction);
  }
  // The product may lie a step or two off the decimal that divides back
  // exactly: the product and its two nearest neighbours on each side are
  // tried, and the shortest text that reads back wins.
  constexpr double up = std::numeric_limits<double>::infinity();
  const double hundredfold = fraction * 100.0;
  // A whole product below 2^49 that divides back wins at once: its
  // neighbours lie within a quarter of it and are not whole, so any text of
  // theirs needs a fraction and is longer than the product's digits. Below
  // 100000 those digits are also the shortest text ("1e+05" is shorter from
  // there on).
  if (hundredfold == std::trunc(hundredfold) && std::fabs(hundredfold) < 0x1p49 && hundredfold / 100.0 == fraction) {
    if (std::fabs(hundredfold) < 100000.0 && !(hundredfold == 0.0 && std::signbit(hundredfold))) {
      char digits[8];
      return std::string(digits, std::to_chars(digits, digits + sizeof digits,
                                               static_cast<std::int32_t>(hundredfold)).ptr);
    }
    return shortest_double_text(hundredfold);
  }
  const double above = std::nextafter(hundredfold, up);
  const double below = std::nextafter(hundredfold, -up);
  std::string best;
  for (const double candidate : {hundredfold, above, below, std::nextafter(above, up), std::nextafter(below, -up)}) {
    if (candidate / 100.0 != fraction) {
      continue;
    }
    std::string text = shortest_double_text(candidate);
    if (best.empty() || text.size() < best.size()) {
      best = std::move(text);
    }
  }
  return best.empty() ? g17_double_text(hundredfold) : best;
}

} // namespace tvx

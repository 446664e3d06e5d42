#include "tvx/convert/project_file/file_date_time.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cctype>
#include <string>

namespace tvx {
namespace {

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

int digits_value(std::string_view text) {
  int value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
  }
  return value;
}

// "YYYYMMDDTHHMMSS[.ffffff]"; the caller has checked the shape.
boost::posix_time::ptime basic_form(std::string_view text) {
  using namespace boost::posix_time;
  const boost::gregorian::date day(static_cast<unsigned short>(digits_value(text.substr(0, 4))),
                                   static_cast<unsigned short>(digits_value(text.substr(4, 2))),
                                   static_cast<unsigned short>(digits_value(text.substr(6, 2))));
  const int hours = digits_value(text.substr(9, 2));
  const int minutes = digits_value(text.substr(11, 2));
  const int seconds = digits_value(text.substr(13, 2));
  if (hours > 23 || minutes > 59 || seconds > 59) {
    throw attribute_conversion_error("Bad time of day in project file: \"" + std::string(text) + "\"");
  }
  time_duration time(hours, minutes, seconds);
  std::string_view fraction = text.substr(15);
  if (!fraction.empty()) {
    fraction.remove_prefix(1);
    std::string micro(fraction.substr(0, 6));
    micro.resize(6, '0');
    time += microseconds(digits_value(micro));
  }
  return ptime(day, time);
}

bool is_basic_form(std::string_view text) {
  if (text.size() < 15 || text[8] != 'T' || !all_digits(text.substr(0, 8)) || !all_digits(text.substr(9, 6))) {
    return false;
  }
  const std::string_view fraction = text.substr(15);
  return fraction.empty() || (fraction.size() > 1 && fraction[0] == '.' && all_digits(fraction.substr(1)));
}

} // namespace

boost::posix_time::ptime file_date_time(std::string_view text) {
  if (is_basic_form(text)) {
    return basic_form(text);
  }
  return cached_ptime_from_string(text);
}

} // namespace tvx

#include "tvx/convert/project_file/file_date_time.hpp"

#include "tvx/convert/project_file/attribute_numbers.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <cctype>
#include <cstring>
#include <memory>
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

// "YYYY-MM-DDTHH:MM:SS", the form the writer gives, when it names a valid
// instant; none for any other text, which the general reader judges.
std::optional<boost::posix_time::ptime> plain_extended_form(std::string_view text) {
  constexpr std::string_view shape = "0000-00-00T00:00:00";
  if (text.size() != shape.size() || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  // Each pair of digits' value, all judged at once: a million dates are read.
  static constexpr std::array<std::uint8_t, 7> pairs{0, 2, 5, 8, 11, 14, 17};
  std::array<int, pairs.size()> values{};
  unsigned not_digits = 0;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const auto high = static_cast<unsigned>(static_cast<unsigned char>(text[pairs[k]])) - unsigned{'0'};
    const auto low = static_cast<unsigned>(static_cast<unsigned char>(text[pairs[k] + 1U])) - unsigned{'0'};
    not_digits |= (high > 9 ? 1U : 0U) | (low > 9 ? 1U : 0U);
    values[k] = static_cast<int>(high * 10 + low);
  }
  const int year = values[0] * 100 + values[1];
  const int month = values[2];
  const int day = values[3];
  const int hours = values[4];
  const int minutes = values[5];
  const int seconds = values[6];
  if (not_digits != 0 || year < 1400 || month < 1 || month > 12 || day < 1 || hours > 23 || minutes > 59 ||
      seconds > 59 ||
      day > boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                     static_cast<unsigned short>(month))) {
    return std::nullopt;
  }
  // The instant of the date library's own day number, without its checked
  // date and time: the fields are known sound.
  using calendar = boost::gregorian::gregorian_calendar;
  const std::int64_t day_number = calendar::day_number(calendar::ymd_type(
      boost::gregorian::greg_year(static_cast<unsigned short>(year)),
      boost::gregorian::greg_month(static_cast<unsigned short>(month)),
      boost::gregorian::greg_day(static_cast<unsigned short>(day))));
  return from_tick_count(day_number * ticks_per_day + ((hours * 60 + minutes) * 60 + seconds) * ticks_per_second);
}

// The instants of the writer's extended texts read so far, by their bytes:
// a file's hundreds of thousands of dates share a few thousand texts, and
// finding one again costs a fraction of reading it. Only texts that read
// as an instant are kept; any other is read (and fails) every time. A newer
// text may take an older one's place.
class ExtendedFormInstants {
public:
  static constexpr std::size_t form_size = 19;

  // The instant kept for the text (of form_size bytes), if any.
  std::optional<boost::posix_time::ptime> find(std::string_view text) const {
    const Key key = key_of(text);
    const Entry& entry = entries_[slot(key)];
    if (key.first == 0 || entry.key.first != key.first || entry.key.second != key.second || entry.key.last != key.last) {
      return std::nullopt;
    }
    return entry.instant;
  }

  void keep(std::string_view text, boost::posix_time::ptime instant) {
    const Key key = key_of(text);
    entries_[slot(key)] = Entry{key, instant};
  }

private:
  static constexpr int slot_bits = 12;

  // The text's bytes 0-7, 8-15 and 11-18; a first word of 0 for none (a
  // date text begins with digits).
  struct Key {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t last = 0;
  };
  struct Entry {
    Key key;
    boost::posix_time::ptime instant;
  };

  static std::uint64_t word(std::string_view text, std::size_t at) {
    std::uint64_t value = 0;
    std::memcpy(&value, text.data() + at, sizeof value);
    return value;
  }
  static Key key_of(std::string_view text) {
    return {word(text, 0), word(text, 8), word(text, form_size - sizeof(std::uint64_t))};
  }
  static std::size_t slot(const Key& key) {
    return static_cast<std::size_t>(
        (((key.first ^ key.last) ^ (key.second * 0x9E3779B97F4A7C15)) * 0xC2B2AE3D27D4EB4F) >> (64 - slot_bits));
  }

  std::unique_ptr<Entry[]> entries_ = std::make_unique<Entry[]>(std::size_t{1} << slot_bits);
};

// Each thread reads its own files.
ExtendedFormInstants& extended_form_instants() {
  thread_local ExtendedFormInstants instants;
  return instants;
}

} // namespace

boost::posix_time::ptime file_date_time(std::string_view text) {
  if (is_basic_form(text)) {
    return basic_form(text);
  }
  if (text.size() == ExtendedFormInstants::form_size) {
    ExtendedFormInstants& instants = extended_form_instants();
    if (const auto kept = instants.find(text)) {
      return *kept;
    }
    if (const auto plain = plain_extended_form(text)) {
      instants.keep(text, *plain);
      return *plain;
    }
  }
  return cached_ptime_from_string(text);
}

} // namespace tvx

/*
 * Parses three fixed date layouts into times without using the locale. Each entry point runs a
 * Reader over the text, checks once at the end whether every step succeeded, and then lets the
 * date type judge the calendar values. Text left over after the last expected field is not
 * examined. Failure of either kind gives an empty optional, not an exception.
 */
#include "tvx/convert/project_file/legacy_date_text.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <array>
#include <cctype>
#include <exception>

namespace tvx {
namespace {

using boost::posix_time::ptime;

constexpr std::array<std::string_view, 7> day_names{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> month_names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A cursor over the text; every step fails once one step failed.
class Reader {
public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool ok() const { return ok_; }

  void literal(std::string_view expected) {
    // The cursor moves only over characters that matched, so it never passes the end of the text
    // and substr cannot throw.
    if (ok_ && text_.substr(at_, expected.size()) == expected) {
      at_ += expected.size();
    } else {
      ok_ = false;
    }
  }

  // One to `max_digits` decimal digits.
  int number(std::size_t max_digits) {
    int value = 0;
    std::size_t digits = 0;
    // Stops at the limit even if more digits follow: with a limit of 2, "123" gives 12 and the
    // next literal meets the "3".
    while (ok_ && digits < max_digits && at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_] - '0');
      ++at_;
      ++digits;
    }
    ok_ = ok_ && digits > 0;
    return value;
  }

  // The index of the three-letter name (compared without regard to case).
  template <std::size_t N>
  int name(const std::array<std::string_view, N>& names) {
    if (!ok_ || at_ + 3 > text_.size()) {
      ok_ = false;
      return 0;
    }
    for (std::size_t i = 0; i < N; ++i) {
      bool same = true;
      for (std::size_t k = 0; k < 3; ++k) {
        same = same && std::tolower(static_cast<unsigned char>(text_[at_ + k])) ==
                           std::tolower(static_cast<unsigned char>(names[i][k]));
      }
      if (same) {
        at_ += 3;
        return static_cast<int>(i);
      }
    }
    ok_ = false;
    return 0;
  }

private:
  std::string_view text_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::optional<boost::gregorian::date> make_date(int year, int month, int day) {
  // The date constructor throws on values such as 31 February or month 13; that becomes an empty
  // result here.
  try {
    return boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                  static_cast<unsigned short>(day));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<ptime> midnight(std::optional<boost::gregorian::date> day) {
  return day ? std::optional<ptime>(ptime(*day)) : std::nullopt;
}

// "Tue, 15 Dec 2026", leaving the reader after the year.
std::optional<boost::gregorian::date> read_day_text(Reader& reader) {
  // The weekday must be a known name, but it is not compared with the weekday of the date that
  // follows.
  reader.name(day_names);
  reader.literal(", ");
  const int day = reader.number(2);
  reader.literal(" ");
  // The index counts from 0, so "Dec" gives 11 and month 12. After a failed step the value is
  // meaningless, which is why ok() is tested before it is used.
  const int month = reader.name(month_names) + 1;
  reader.literal(" ");
  const int year = reader.number(4);
  if (!reader.ok()) {
    return std::nullopt;
  }
  return make_date(year, month, day);
}

} // namespace

std::optional<ptime> date_time_from_text(std::string_view text) {
  Reader reader(text);
  const auto day = read_day_text(reader);
  reader.literal(" ");
  const int hours = reader.number(2);
  reader.literal(":");
  const int minutes = reader.number(2);
  reader.literal(":");
  const int seconds = reader.number(2);
  // The day needs its own test because an impossible date leaves the reader ok. The ranges are
  // checked here since time_duration would carry 25 hours over into the next day.
  if (!day || !reader.ok() || hours > 23 || minutes > 59 || seconds > 59) {
    return std::nullopt;
  }
  return ptime(*day, boost::posix_time::time_duration(hours, minutes, seconds));
}

std::optional<ptime> date_from_iso_text(std::string_view text) {
  Reader reader(text);
  const int year = reader.number(4);
  reader.literal("-");
  const int month = reader.number(2);
  reader.literal("-");
  const int day = reader.number(2);
  return reader.ok() ? midnight(make_date(year, month, day)) : std::nullopt;
}

std::optional<ptime> date_from_locale_text(std::string_view text) {
  Reader reader(text);
  const int month = reader.number(2);
  reader.literal("/");
  const int day = reader.number(2);
  reader.literal("/");
  const int year = reader.number(2);
  if (!reader.ok()) {
    return std::nullopt;
  }
  // Two-digit years pivot at 70: 69 becomes 2069 and 70 becomes 1970.
  return midnight(make_date(year < 70 ? 2000 + year : 1900 + year, month, day));
}

std::optional<ptime> date_from_day_text(std::string_view text) {
  Reader reader(text);
  return midnight(read_day_text(reader));
}

} // namespace tvx

/*
 * Produces the label texts of timescale tiers, either calendar values or ordinal counts from an
 * epoch. Callers get the epoch from tier_epoch first and pass it to tier_label, so one lookup in
 * the layout can serve many labels. Calendar tiers get not_a_date_time as their epoch and ignore
 * it, whereas an ordinal tier with such an epoch yields empty labels. Numbers of both kinds share
 * one text cache in decimal_label.
 */
#include "tvx/render/timescale/tier_label.hpp"

#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/render/text/label_cache.hpp"

#include <array>
#include <limits>
#include <string>

namespace tvx::render {
namespace {

constexpr std::array<std::string_view, 12> month_names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Room for every label number a calendar tier can show (years up to 9999)
// and the ordinal counts of a long schedule at fine units.
constexpr std::size_t decimal_label_capacity = 1U << 17;

} // namespace

BaseUnit tier_unit(const TierFormat& format) {
  // The generic lambda needs a unit member in each alternative of the format, so a new scale type
  // must have one too.
  return std::visit([](const auto& scale) { return scale.unit; }, format);
}

Text decimal_label(std::int32_t number) {
  // The cache is allocated on first use and never destroyed, so labels can still be requested
  // while other static objects are being torn down.
  static LabelCache<std::int32_t>& cache = *new LabelCache<std::int32_t>(decimal_label_capacity);
  return cache.get(number, [number] { return std::to_string(number); });
}

Text gregorian_tier_label(BaseUnit unit, const DateTime& t) {
  if (t.is_special()) {
    return std::string_view();
  }
  const Date day = t.date();
  const boost::posix_time::time_duration ofDay = t.time_of_day();
  switch (unit) {
  case BaseUnit::Seconds:
    return decimal_label(static_cast<std::int32_t>(ofDay.seconds()));
  case BaseUnit::Minutes:
    return decimal_label(static_cast<std::int32_t>(ofDay.minutes()));
  case BaseUnit::Hours:
    return decimal_label(static_cast<std::int32_t>(ofDay.hours()));
  case BaseUnit::Days:
    return decimal_label(day.day());
  case BaseUnit::Weeks:
    // Boost gives the ISO week number, so the first days of January can belong to the last week of
    // the previous year: 1 January 2021 shows 53.
    return decimal_label(day.week_number());
  case BaseUnit::Months:
    // Boost months run from 1 to 12, the array from 0 to 11.
    return month_names[static_cast<std::size_t>(day.month().as_number() - 1)];
  case BaseUnit::Years:
    return decimal_label(day.year());
  }
  return std::string_view();
}

std::int32_t ordinal_count(const DateTime& epoch, const DateTime& t, BaseUnit unit) {
  const std::int32_t whole = span_between(epoch, t, unit).count;
  // Ordinal counts have no zero: a whole span of 0 becomes 1, while -1 stays -1. The largest
  // 32-bit value is left as it is, because adding one would overflow.
  return whole >= 0 && whole < std::numeric_limits<std::int32_t>::max() ? whole + 1 : whole;
}

DateTime ordinal_epoch(const OrdinalScale& format, const Layout& layout) {
  const Storepoint* storepoint = layout.getStorepoint();
  if (storepoint == nullptr) {
    return DateTime(boost::posix_time::not_a_date_time);
  }
  // Epoch 0 counts from the start date; any other value counts from the finish.
  if (format.epoch == 0) {
    return storepoint->getStartDate();
  }
  // The stored finish, else the latest current finish from the storepoint's
  // finish index: no activity is visited.
  const DateTime finish = storepoint_finish(*storepoint);
  if (finish.is_special()) {
    return finish;
  }
  // A finish stored as the last instant of a day counts from the next
  // midnight.
  return midnight_of(finish + boost::posix_time::microseconds(1));
}

Text ordinal_tier_label(const OrdinalScale& format, const DateTime& t, const DateTime& epoch) {
  if (epoch.is_special() || t.is_special() || !is_valid_base_unit(format.unit)) {
    return std::string_view();
  }
  const std::int32_t count = ordinal_count(epoch, t, format.unit);
  // The most negative count has no opposite; it saturates.
  const std::int32_t shown = format.time_arrow != 1                                 ? count
                             : count == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                                 : -count;
  return decimal_label(shown);
}

DateTime tier_epoch(const TierFormat& format, const Layout& layout) {
  if (const auto* ordinal = std::get_if<OrdinalScale>(&format)) {
    return ordinal_epoch(*ordinal, layout);
  }
  return DateTime(boost::posix_time::not_a_date_time);
}

Text tier_label(const TierFormat& format, const DateTime& t, const DateTime& epoch) {
  if (const auto* ordinal = std::get_if<OrdinalScale>(&format)) {
    return ordinal_tier_label(*ordinal, t, epoch);
  }
  return gregorian_tier_label(std::get<GregorianScale>(format).unit, t);
}

} // namespace tvx::render

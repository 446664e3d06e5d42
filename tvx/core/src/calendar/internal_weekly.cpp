#include "tvx/core/calendar/internal_weekly.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace tvx {

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

} // namespace

InternalWeekly::InternalWeekly(std::uint16_t weekday)
    : NonWork(DateTime(pt::neg_infin), DateTime(pt::pos_infin), 1, 0), weekday_(weekday) {}

bool InternalWeekly::setWeekday(std::uint16_t weekday) {
  if (weekday != weekday_) {
    weekday_ = weekday;
    notify();
  }
  return true;
}

std::unique_ptr<NonWork> InternalWeekly::clone() const { return std::make_unique<InternalWeekly>(*this); }

bool InternalWeekly::intersects(DateTime first, DateTime last) const {
  // Throws "Weekday is out of range 0..6" for a weekday outside 0..6.
  const gr::greg_weekday weekday(weekday_);
  if (first.is_not_a_date_time() || last.is_not_a_date_time()) {
    return false;
  }
  if (first.is_special() || last.is_special()) {
    // An unbounded query holds every weekday unless it ends before it starts.
    return !first.is_pos_infinity() && !last.is_neg_infinity();
  }
  const gr::date first_date = first.date();
  const int ahead = (weekday.as_number() - first_date.day_of_week().as_number() + 7) % 7;
  return ahead == 0 || first_date + gr::days(ahead) <= last.date();
}

std::optional<NonWork::DayStride> InternalWeekly::dayStride() const {
  // A weekday out of range is left to intersects, which throws for it.
  if (weekday_ > 6) {
    return std::nullopt;
  }
  // The day number d falls on the weekday (d + 1) % 7, 0 being Sunday.
  return DayStride{std::int64_t{weekday_} + 6, 7};
}

bool InternalWeekly::equals(const NonWork& other) const {
  const auto* weekly = dynamic_cast<const InternalWeekly*>(&other);
  return weekly != nullptr && NonWork::equals(other) && weekly->weekday_ == weekday_;
}

} // namespace tvx

/*
 * Computes instants by signed index on demand and keeps them in one unbroken run around index 0.
 * at() extends the run at either end up to the index asked for. offset_ counts the values in front
 * of index 0: after at(-2) on an empty cache it is 2, and index -2 sits at position 0.
 */
#include "tvx/core/calendar/real_cache.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <limits>

namespace tvx {

DateTime RealCacheBase::at(std::int32_t index) {
  if (values_.empty()) {
    values_.push_back(value(0));
    offset_ = 0;
  }
  const std::int64_t first = -offset_;
  const std::int64_t last = first + static_cast<std::int64_t>(values_.size()) - 1;
  for (std::int64_t i = first - 1; i >= index; --i) {
    values_.push_front(value(static_cast<std::int32_t>(i)));
    ++offset_;
  }
  for (std::int64_t i = last + 1; i <= index; ++i) {
    values_.push_back(value(static_cast<std::int32_t>(i)));
  }
  return values_[static_cast<std::size_t>(offset_ + index)];
}

DateTime RealStartCache::value(std::int32_t index) const { return add_span(origin(), BaseSpan{index, unit()}); }

DateTime RealLastCache::value(std::int32_t index) const {
  // Here index + 1 would overflow.
  if (index == std::numeric_limits<std::int32_t>::max()) {
    return DateTime(boost::posix_time::pos_infin);
  }
  const DateTime next = add_span(origin(), BaseSpan{index + 1, unit()});
  return next.is_special() ? next : next - boost::posix_time::microseconds(1);
}

} // namespace tvx

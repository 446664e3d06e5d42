/*
 * Holds a calendar's non-work rules and answers whether a stretch of time is non-working. Whole
 * days are kept in a day mask that calls back to be filled from the rules, and other questions go
 * through a cache of answers. Both are derived from the rules, so whatever changes a rule or the
 * list of rules must reset them. An index of the rules by hash speeds up the search for duplicates
 * and is rebuilt on the next addition after it goes stale.
 */
#include "tvx/core/calendar/calendar.hpp"

#include "tvx/core/time/date_time_hash.hpp"
#include "tvx/core/time/ticks.hpp"
#include "tvx/core/utilities/clock.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>

namespace tvx {

std::size_t Calendar::AnswerKeyHash::operator()(const AnswerKey& key) const noexcept {
  std::uint64_t seed = hash_combine_64(0, hash_value_ptime(key.first));
  // The added tick turns an end just before midnight into midnight itself. It shifts all keys
  // alike, so equal keys still hash equally.
  seed = hash_combine_64(seed, hash_value_ptime(key.last + one_tick));
  return hash_combine_64(seed, static_cast<std::uint8_t>(key.unit));
}

Calendar::Calendar(std::string name)
    : name_(std::move(name)), days_([this](std::int64_t from, std::int64_t to, WorkMask::Bits& bits, std::size_t position) {
        fillWorkingDays(from, to, bits, position);
      }) {
  resetCaches();
}

Calendar::Calendar(const Calendar& other) : Calendar(std::string()) { *this = other; }

Calendar& Calendar::operator=(const Calendar& other) {
  // Without this check, self-assignment would clear the rules before copying them.
  if (this == &other) {
    return *this;
  }
  name_ = other.name_;
  rules_.clear();
  // The index holds raw pointers to the rules just destroyed; the flag makes addNonWork empty it
  // before comparing anything.
  rule_index_valid_ = false;
  for (const auto& rule : other.rules_) {
    addNonWork(rule->clone());
  }
  resetCaches();
  changes_.count();
  return *this;
}

Calendar::~Calendar() = default;

bool Calendar::operator==(const Calendar& other) const {
  if (name_ != other.name_ || rules_.size() != other.rules_.size()) {
    return false;
  }
  // The order of the rules does not matter, at the cost of comparing each rule with up to all the
  // others.
  return std::all_of(rules_.begin(), rules_.end(), [&other](const auto& rule) {
    return std::any_of(other.rules_.begin(), other.rules_.end(),
                       [&rule](const auto& candidate) { return *rule == *candidate; });
  });
}

namespace {

// The time's ticks, also for times beyond the years a date may hold.
std::uint64_t non_work_time_key(DateTime t) {
  if (t.is_special()) {
    // Special times have no usable tick count, so they get small fixed keys. One may coincide with
    // a time a few ticks after the origin, which is harmless because addNonWork compares the rules
    // themselves.
    return t.is_pos_infinity() ? 1 : t.is_neg_infinity() ? 2 : 3;
  }
  static const DateTime origin(boost::gregorian::date(2000, 1, 1));
  return static_cast<std::uint64_t>((t - origin).ticks());
}

// Equal for equal rules (NonWork::operator==), and mostly apart otherwise.
std::uint64_t non_work_index_key(const NonWork& rule) {
  std::uint64_t seed = hash_combine_64(static_cast<std::uint64_t>(rule.unit()), non_work_time_key(rule.start()));
  seed = hash_combine_64(seed, non_work_time_key(rule.until()));
  seed = hash_combine_64(seed, static_cast<std::uint64_t>(rule.interval()));
  return hash_combine_64(seed, rule.count());
}

} // namespace

// A rule edited in place no longer matches the key it was indexed under, and answers cached from
// it may be wrong, so both are discarded.
void Calendar::onRuleChanged(void* context, const NonWork&) {
  auto* calendar = static_cast<Calendar*>(context);
  calendar->rule_index_valid_ = false;
  calendar->resetCaches();
  calendar->changes_.count();
}

// Takes ownership of the rule. A null rule, or one equal to a rule already present, gives false,
// and the rejected rule is destroyed. The change is counted in either case.
bool Calendar::addNonWork(std::unique_ptr<NonWork> rule) {
  changes_.count();
  if (!rule) {
    return false;
  }
  if (!rule_index_valid_) {
    rule_index_.clear();
    for (const auto& present : rules_) {
      rule_index_.emplace(non_work_index_key(*present), present.get());
    }
    rule_index_valid_ = true;
  }
  const std::uint64_t key = non_work_index_key(*rule);
  const auto [first, last] = rule_index_.equal_range(key);
  // Different rules may share a key, so equality decides, but only among the rules under that key.
  if (std::any_of(first, last, [&rule](const auto& present) { return *present.second == *rule; })) {
    return false;
  }
  rule->addListener(this, &Calendar::onRuleChanged);
  // The pointer must be taken before the move below, which leaves rule null.
  rule_index_.emplace(key, rule.get());
  rules_.push_back(std::move(rule));
  resetCaches();
  return true;
}

bool Calendar::removeNonWork(const NonWork* rule) {
  changes_.count();
  const auto found =
      std::find_if(rules_.begin(), rules_.end(), [rule](const auto& present) { return present.get() == rule; });
  if (found == rules_.end()) {
    return false;
  }
  resetCaches();
  rule_index_valid_ = false;
  rules_.erase(found);
  return true;
}

bool Calendar::removeNonWorkIn(DateTime first, DateTime last) {
  changes_.count();
  // A rule that touches the range is removed whole, including any part of it outside the range.
  const std::size_t removed =
      std::erase_if(rules_, [first, last](const auto& rule) { return rule->intersects(first, last); });
  if (removed == 0) {
    return false;
  }
  rule_index_valid_ = false;
  resetCaches();
  return true;
}

bool Calendar::isNonWorking(DateTime first, DateTime last, BaseUnit unit) const {
  const auto ask_rules = [&] {
    return std::any_of(rules_.begin(), rules_.end(), [&](const auto& rule) {
      // Rules of a shorter unit than the one asked about have no say.
      return rule->unit() >= unit && rule->intersects(first, last);
    });
  };
  if (first.is_not_a_date_time() || last.is_not_a_date_time()) {
    return ask_rules();
  }
  const AnswerKey key{first, last, unit};
  if (const auto found = answers_.find(key); found != answers_.end()) {
    return found->second;
  }
  const bool answer = ask_rules();
  answers_.emplace(key, answer);
  return answer;
}

// Fills one bit for each day from `from` up to but not including `to`, with the first at
// `position`. All days start as working and the rules only clear bits, so the order of the rules
// does not matter.
void Calendar::fillWorkingDays(std::int64_t from, std::int64_t to, WorkMask::Bits& bits,
                               std::size_t position) const {
  if (to <= from) {
    return;
  }
  bits.set(position, static_cast<std::size_t>(to - from), true);
  // Each rule is asked only about the days it can reach: a calendar of many
  // one-day holidays costs its holidays, not its days times its holidays.
  // The day mask is the cache of these answers, so they skip the answer cache.
  for (const auto& rule : rules_) {
    if (rule->unit() < BaseUnit::Days) {
      continue;
    }
    const NonWork::DayReach reach = rule->dayReach();
    const std::int64_t begin = std::max(from, reach.first);
    const std::int64_t end = std::min(to, reach.end);
    if (begin >= end) {
      continue;
    }
    if (const std::optional<NonWork::DayStride> stride = rule->dayStride()) {
      // Evenly spaced days: a range of centuries costs its non-working days,
      // not a question about each of its days.
      const std::int64_t offset = begin - stride->first;
      // The distance from the last stride day at or before begin. With first = 100, step = 7 and
      // begin = 110, offset is 10 and behind is 3, so the loop starts at 110 + 7 - 3 = 114.
      // Rounding down keeps this right before the first day: begin = 98 gives offset -2, behind 5
      // and a start at 100.
      const std::int64_t behind = offset - floor_div(offset, stride->step) * stride->step;
      for (std::int64_t day = behind == 0 ? begin : begin + stride->step - behind; day < end; day += stride->step) {
        bits.reset(position + static_cast<std::size_t>(day - from));
      }
      continue;
    }
    for (std::int64_t day = begin; day < end; ++day) {
      const auto bit = position + static_cast<std::size_t>(day - from);
      // An earlier rule has already cleared this day, so asking again could not change it.
      if (!bits.test(bit)) {
        continue;
      }
      const DateTime first(Date(static_cast<Date::date_int_type>(day)));
      // The day ends one tick before the next midnight, so that the next day's first instant is
      // not part of the question.
      if (rule->intersects(first, first + one_day - one_tick)) {
        bits.reset(bit);
      }
    }
  }
}

// Has to run after any change to the rules, since both the day mask and the stored answers were
// worked out from them. The mask is reset around today's day number.
void Calendar::resetCaches() {
  days_.reset(static_cast<std::int64_t>(local_today().day_number()));
  answers_.clear();
  search_limit_logged_ = false;
}

} // namespace tvx

#pragma once

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

class Calendar;
class CostAccount;
class Storepoint;

// One call of the setter once the value is known to fit the field: the
// activity, its storepoint (or the caller's), the field, the value and the
// mode, with the writes that several fields share or that need checks.
// Every write either changes the activity as asked and gives true, or
// leaves it (and its storepoint's resource library) as it was and gives
// false with the reason.
class ActivityFieldWrite {
public:
  // The value is the setter's own: a write may take what it holds.
  ActivityFieldWrite(Activity& activity, Storepoint* fallback, ActivityDataTarget target,
                     std::optional<ActivityData>& value, ActivityDataSetMode mode, std::string* reason);

  Activity& activity() { return activity_; }
  ActivityDataTarget target() const { return target_; }
  ActivityDataSetMode mode() const { return mode_; }
  std::string_view name() const { return activity_data_target_name(target_); }

  // The value given, which holds kind V (checked before the write).
  template <class V>
  const V& get() const {
    return std::get<V>(*value_);
  }
  // The value given, moved out.
  template <class V>
  V take() {
    return std::move(std::get<V>(*value_));
  }
  bool holds(ActivityDataKind kind) const { return value_ && activity_data_kind(*value_) == kind; }

  // The date given, not-a-date-time for an empty value.
  boost::posix_time::ptime date() const;
  // The end of the day of the date given: 00:00 of the following day.
  boost::posix_time::ptime finishEnd() const;

  // Always false, with the reason given when the caller asked for it.
  bool refuse(std::string why);
  // The same with the reason formatted only when the caller asked for it:
  // bulk writers refused at many rows ask for none.
  template <class... Args>
  bool refuseFormat(fmt::format_string<Args...> why, Args&&... args) {
    return refuse(reason_ ? fmt::format(why, std::forward<Args>(args)...) : std::string());
  }
  // Refuses an edit mode other than Raw and Edit.
  bool refuseMode();

  // Runs a calendar edit that may refuse (it logs why); a refusal restores
  // the activity and gives `why` as the reason.
  template <class Edit>
  bool checked(Edit&& edit, std::string why) {
    const Activity before = activity_;
    if (edit()) {
      return true;
    }
    activity_ = before;
    return refuse(std::move(why));
  }

  bool setUuid(const boost::uuids::uuid& uuid);
  bool setId(std::string id);
  bool setConstraintType(ConstraintType kind);
  bool setOriginalDuration(BaseSpan duration);
  bool setCurrentStart(boost::posix_time::ptime start);
  bool setCurrentNext(boost::posix_time::ptime next);
  // Only while the activity is unstarted.
  bool setRemainingCurrentStart(boost::posix_time::ptime start);
  bool setActualStart(boost::posix_time::ptime start);
  bool setActualNext(boost::posix_time::ptime next);
  bool setActivityType(ActivityType type);
  bool setCostToDateCalculated(bool calculated);
  bool setCalendar(const Calendar* calendar);
  bool setCostAccount(const CostAccount* account);
  bool setRemainingDuration(BaseSpan remaining);
  bool setPercentComplete(percent_t percent);
  // A list of assignments or of resources, whichever the value holds.
  bool setResources();

private:
  bool isStored() const;
  void restoreRemainingDuration();
  std::shared_ptr<Resource> libraryResource(const std::shared_ptr<Resource>& resource) const;
  bool refuseResource(const std::shared_ptr<Resource>& resource);
  bool setAssignments(const std::vector<ResourceAssignment>& assignments);
  bool setResourceList(const std::vector<std::shared_ptr<Resource>>& resources);

  Activity& activity_;
  Storepoint* storepoint_;
  ActivityDataTarget target_;
  std::optional<ActivityData>& value_;
  ActivityDataSetMode mode_;
  std::string* reason_;
};

} // namespace tvx

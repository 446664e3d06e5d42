#pragma once

// A storable snapshot of an activity in which commands keep its old and new
// states: every pointer is replaced by something found again on thawing.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/link_ref.hpp"

#include <boost/uuid/uuid.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tvx {
class Project;
}

namespace tvx::app {

// A successor link by the successor's UUID and ID text.
using FrozenSuccessorLink = SuccessorRef;

class FrozenActivity {
public:
  // A copy of the activity without successor links (kept apart), its
  // storepoint's UUID and its own calendar's name.
  explicit FrozenActivity(const Activity& activity);

  // The copy again in the project's first storepoint of the recorded UUID,
  // with the calendar of the recorded name; empty when either is gone. The
  // result has no successor links.
  std::optional<Activity> thaw(const Project& project) const;

  const Activity& activity() const { return activity_; }
  const std::string& id() const { return activity_.getId(); }
  const boost::uuids::uuid& uuid() const { return activity_.getUuid(); }
  const boost::uuids::uuid& storepointId() const { return storepointId_; }
  const std::string& calendarName() const { return calendarName_; }
  const std::vector<FrozenSuccessorLink>& successorLinks() const { return successorLinks_; }

private:
  Activity activity_;
  boost::uuids::uuid storepointId_{};
  std::string calendarName_;
  std::vector<FrozenSuccessorLink> successorLinks_;
};

// A copy of the activity without storepoint and successor links (what the
// commands keep of an activity).
Activity detached_activity_copy(const Activity& activity);

} // namespace tvx::app

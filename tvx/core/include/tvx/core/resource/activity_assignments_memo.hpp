#pragma once

#include "tvx/core/resource/resource_library.hpp"

namespace tvx {

class Activity;

// The resource assignments of the activity last asked about, looked up once
// for all the fields of its row that read them (a row of an export reads
// them for many columns). No storepoint may change while the memo is used.
class ActivityAssignmentsMemo {
public:
  // The activity's assignments in its own storepoint, in insertion order;
  // empty without a storepoint.
  ResourceLibrary::AssignmentRange of(const Activity& activity);
  // Takes the activity's assignments as found by the caller, who found
  // those of many activities at once.
  void hold(const Activity& activity, ResourceLibrary::AssignmentRange assignments) {
    activity_ = &activity;
    held_ = assignments;
  }

private:
  const Activity* activity_ = nullptr;
  ResourceLibrary::AssignmentRange held_;
};

// The activity's assignments through the memo, or looked up without one.
ResourceLibrary::AssignmentRange activity_assignments(const Activity& activity, ActivityAssignmentsMemo* memo);

} // namespace tvx

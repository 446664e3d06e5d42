#pragma once

// Copied activities with all they refer to, and the XML text in which they
// travel through the clipboard: the project file's elements of activities,
// relationships, codes, user-defined fields, resources and calendars under a
// root "bundle", activities named by ID and calendars by name.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include <boost/uuid/uuid_hash.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class Project;
class Storepoint;

// What a copy puts on the clipboard and a paste takes from it. Activities
// read from a bundle belong to the bundle's own storepoint (empty name, base
// unit days) in its own project; they are not part of its activity list.
class ActivityBundle {
public:
  ActivityBundle();
  ~ActivityBundle();
  ActivityBundle(const ActivityBundle&) = delete;
  ActivityBundle& operator=(const ActivityBundle&) = delete;

  Storepoint& storepoint() { return *storepoint_; }

  // In the order they are written; elements keep their addresses, so the
  // relationships can point at them.
  std::deque<Activity> activities;
  // Between activities of the list above.
  std::vector<Relationship> relationships;
  ActivityCodeAssignments codeAssignments;
  std::vector<ActivityCode> activityCodes;
  UserDefinedFieldLibrary userDefinedFields;
  std::shared_ptr<ResourceLibrary> resources;
  std::map<std::string, std::unique_ptr<Calendar>> calendars;
  // One of `calendars`, or null.
  Calendar* defaultCalendar = nullptr;
  // The text lists the lines in this map's order: hashed as it always was.
  using LineMap = FlatHashMap<boost::uuids::uuid, std::int32_t, boost::hash<boost::uuids::uuid>>;
  LineMap networkLines;

private:
  std::unique_ptr<Project> project_;
  Storepoint* storepoint_ = nullptr;
};

// The bundle as printed XML (declaration, then the root "bundle" of version
// 5.7), followed by the printed text's terminating zero byte.
std::string write_activity_bundle(const ActivityBundle& bundle);

// Reads a bundle text (up to its first zero byte) into the bundle, appending
// to what it holds. Every pasted activity gets a new UUID; relationships,
// code assignments, resource assignments and network lines follow it.
// Relationships, assignments and lines naming no activity of the bundle are
// skipped. False, with nothing added, for text that is no well-formed XML
// or has no root "bundle".
bool read_activity_bundle(std::string_view text, ActivityBundle& bundle);

} // namespace tvx

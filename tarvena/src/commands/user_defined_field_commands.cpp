/*
 * Undoable commands that set or clear one user-defined value on a list of activities, and that
 * replace or extend the storepoint's library of such fields. Old values are stored with activity
 * uuids, and the activities are looked up again on each run; those that are gone are logged and
 * skipped. The library commands change the storepoint first, then have the host, if there is one,
 * rebuild its fields, and last announce the change.
 */
#include "tvx/app/commands/user_defined_field_commands.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

namespace tvx::app {

namespace {

// The first activity decides the storepoint for the whole list, so all activities should belong to
// the same one. An empty list or a null first entry gives null, and Do then stops at
// requireStorepoint.
const Storepoint* udf_activities_storepoint(const std::vector<const Activity*>& activities) {
  return activities.empty() || !activities.front() ? nullptr : activities.front()->getStorepoint();
}

// The width comes from the caller, not from the banner's title: a rule of 29 dashes may close a
// title of 26 characters.
void udf_command_rule(std::size_t length, char c) { TVX_LOG_INFO("{}", std::string(length, c)); }

// The activity whose old values a command puts back; null, logged, when it
// is gone.
Activity* udf_command_activity(Storepoint& storepoint, const boost::uuids::uuid& uuid) {
  Activity* activity = storepoint.findActivity(uuid);
  if (!activity) {
    TVX_LOG_ERROR("Activity {} could not be found; its user-defined values stay as they are",
                  cached_uuid_to_string(uuid));
  }
  return activity;
}

} // namespace

// An empty optional stands for erasing the value, which is why it is logged as clearing.
std::string user_defined_value_log_text(const std::optional<UserDefinedValue>& value) {
  return value ? user_defined_value_to_string(*value) : std::string("Clearing");
}

ActivityUDFManipCommand::ActivityUDFManipCommand(const std::vector<const Activity*>& activities,
                                                 const boost::uuids::uuid& field, UserDefinedValue value,
                                                 CommandHost* host)
    : TarvenaCommand(host, udf_activities_storepoint(activities), nullptr, "Activity User Defined Field Change"),
      field_(field), value_(std::move(value)) {
  // Runs in the body because it reads field_, which the initializer list has to set first.
  keepValuesBefore(activities);
}

// value_ is left empty, and that is what makes Do erase the field instead of setting it.
ActivityUDFManipCommand::ActivityUDFManipCommand(const std::vector<const Activity*>& activities,
                                                 const boost::uuids::uuid& field, CommandHost* host)
    : TarvenaCommand(host, udf_activities_storepoint(activities), nullptr, "Activity User Defined Field Clear"),
      field_(field) {
  keepValuesBefore(activities);
}

// Old values are read once, at construction, so every Undo goes back to that moment. Null
// activities are left out, so the list may be shorter than the one passed in. An activity without
// a value is still listed, with an empty one, so that Undo knows to erase.
void ActivityUDFManipCommand::keepValuesBefore(const std::vector<const Activity*>& activities) {
  valuesBefore_.reserve(activities.size());
  for (const Activity* activity : activities) {
    if (activity) {
      valuesBefore_.push_back({activity->getUuid(), activity->getUserDefinedValue(field_)});
    }
  }
}

// Keeps one slot per entry of valuesBefore_, null where the activity is gone, because Undo pairs
// the two lists by index. If the second of three is gone the result is first, null, third, and
// index 2 still matches the third entry. Dropping the nulls here would give activities the old
// values of others.
std::vector<Activity*> ActivityUDFManipCommand::listedActivities(Storepoint& storepoint) const {
  std::vector<Activity*> found;
  found.reserve(valuesBefore_.size());
  for (const FieldBefore& before : valuesBefore_) {
    found.push_back(udf_command_activity(storepoint, before.activity));
  }
  return found;
}

bool ActivityUDFManipCommand::Do() {
  const CommandBanner banner("Activity UDF Manip Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityUDFManipCommand do");
  if (!storepoint) {
    return false;
  }
  // Looked up on each run, since the pointers given to the constructor may no longer be valid by
  // the time of a redo.
  const std::vector<Activity*> activities = listedActivities(*storepoint);
  std::string ids;
  for (const Activity* activity : activities) {
    if (!activity) {
      continue;
    }
    if (!ids.empty()) {
      ids += ", ";
    }
    ids += activity->getId();
  }
  TVX_LOG_INFO("- Activities: {}", ids);
  TVX_LOG_INFO("- UDF: {}", cached_uuid_to_string(field_));
  TVX_LOG_INFO("- Data: {}", user_defined_value_log_text(value_));
  banner.dots();
  for (Activity* activity : activities) {
    if (!activity) {
      continue;
    }
    if (value_) {
      activity->setUserDefinedValue(field_, *value_);
    } else {
      activity->eraseUserDefinedValue(field_);
    }
  }
  documentChanged(view_update::sync, "activity udf manipulation command");
  udf_command_rule(29, '-');
  return true;
}

bool ActivityUDFManipCommand::Undo() {
  const CommandBanner banner("Activity UDF Manip Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in ActivityUDFManipCommand undo");
  if (!storepoint) {
    return false;
  }
  const std::vector<Activity*> activities = listedActivities(*storepoint);
  for (std::size_t i = 0; i < activities.size(); ++i) {
    if (!activities[i]) {
      continue;
    }
    // The choice depends on what the activity had before, not on value_. Undoing a clear sets the
    // old value again; undoing a set on an activity that had none erases it.
    if (const std::optional<UserDefinedValue>& before = valuesBefore_[i].value) {
      activities[i]->setUserDefinedValue(field_, *before);
    } else {
      activities[i]->eraseUserDefinedValue(field_);
    }
  }
  documentChanged(view_update::sync, "activity udf manipulation command");
  banner.dashes();
  return true;
}

// The library passed in replaces the storepoint's whole library; a field it leaves out is dropped.
UdfLibraryManipCommand::UdfLibraryManipCommand(UserDefinedFieldLibrary library, CommandHost* host,
                                               const Storepoint& storepoint)
    : TarvenaCommand(host, &storepoint, nullptr, "User Defined Library Change"), newLibrary_(std::move(library)) {}

bool UdfLibraryManipCommand::Do() {
  const CommandBanner banner("Udf Library Manip Command");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in UdfLibraryManipCommand do");
  if (!storepoint) {
    return false;
  }
  // Fields whose values the new library drops or whose kind it changes.
  std::vector<boost::uuids::uuid> touched;
  for (const auto& [uuid, field] : storepoint->userDefinedFields()) {
    const auto kept = newLibrary_.find(uuid);
    // Fields are matched by uuid, so one that is merely renamed is not touched. If the old library
    // has A, B and C, and the new one lacks B and gives C another type, touched holds B and C.
    if (kept == newLibrary_.end() || kept->second.type() != field.type()) {
      touched.push_back(uuid);
    }
  }
  // Do runs again on redo, and without this the entries of the earlier run would remain and be
  // restored as well.
  valuesBefore_.clear();
  if (!touched.empty()) {
    // Has to happen before the new library is set, since setting it drops the values that are
    // collected here.
    for (const auto& activity : storepoint->activities()) {
      const UserDefinedValueMap& values = activity->userDefinedValues();
      ValuesBefore held{activity->getUuid(), {}};
      for (const boost::uuids::uuid& field : touched) {
        if (const auto found = values.find(field); found != values.end()) {
          held.values.emplace_back(field, found->second);
        }
      }
      // Activities without a value in a touched field are not kept, so Undo visits only those that
      // have something to get back.
      if (!held.values.empty()) {
        valuesBefore_.push_back(std::move(held));
      }
    }
  }
  // Also has to precede the replacement; taking it in Do lets a redo save the library as it stands
  // then.
  previousLibrary_ = storepoint->userDefinedFields();
  storepoint->setUserDefinedFields(newLibrary_);
  if (host()) {
    host()->rebuildUserDefinedFields();
  }
  documentChanged(view_update::sync, "udf library manipulation command");
  udf_command_rule(28, '-');
  return true;
}

bool UdfLibraryManipCommand::Undo() {
  const CommandBanner banner("Udf Library Manip Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in UdfLibraryManipCommand undo");
  if (!storepoint) {
    return false;
  }
  // The library first: setting it drops values of fields it lacks.
  storepoint->setUserDefinedFields(previousLibrary_);
  // Only values of touched fields are written back; values of the other fields are left as they
  // are.
  for (const ValuesBefore& held : valuesBefore_) {
    Activity* activity = udf_command_activity(*storepoint, held.activity);
    if (!activity) {
      continue;
    }
    for (const auto& [field, value] : held.values) {
      activity->setUserDefinedValue(field, value);
    }
  }
  // Comes after the library and the values are back, so that the host rebuilds from the restored
  // state.
  if (host()) {
    host()->rebuildUserDefinedFields();
  }
  documentChanged(view_update::sync, "udf library manipulation command");
  udf_command_rule(28, '-');
  return true;
}

UdfLibraryAddCommand::UdfLibraryAddCommand(UserDefinedField field, CommandHost* host, const Storepoint& storepoint)
    : TarvenaCommand(host, &storepoint, nullptr, "Add User Defined Field"), field_(std::move(field)) {}

bool UdfLibraryAddCommand::Do() {
  const CommandBanner banner("Udf Library Add Command");
  TVX_LOG_INFO("- UDF: {} {}", field_.name(), cached_uuid_to_string(field_.uuid()));
  banner.dots();
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in UdfLibraryAddCommand do");
  if (!storepoint) {
    return false;
  }
  // Reset on each run, because a redo may turn out differently from the first Do.
  added_ = false;
  bool named = false;
  for (const auto& [uuid, field] : storepoint->userDefinedFields()) {
    // Names are compared exactly, and a field with the same name blocks the addition even if its
    // uuid differs.
    named = named || field.name() == field_.name();
  }
  if (!named) {
    // The result is kept because the storepoint can still refuse the field, and Undo must know
    // whether it was taken.
    added_ = storepoint->addUserDefinedField(field_);
  }
  if (host()) {
    host()->rebuildUserDefinedFields();
  }
  documentChanged(view_update::sync, "add udf command");
  udf_command_rule(28, '-');
  // True is returned even when the field was not added, so the command still enters the history;
  // its Undo then removes nothing.
  return true;
}

bool UdfLibraryAddCommand::Undo() {
  const CommandBanner banner("Udf Library Add Command undo");
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in UdfLibraryAddCommand undo");
  if (!storepoint) {
    return false;
  }
  // added_ protects a field that was there before this command, and the second test covers one
  // that has since been removed by other means.
  if (added_ && storepoint->containsUserDefinedField(field_.uuid())) {
    storepoint->removeUserDefinedField(field_);
  }
  if (host()) {
    host()->rebuildUserDefinedFields();
  }
  documentChanged(view_update::sync, "add udf command");
  udf_command_rule(28, '-');
  return true;
}

} // namespace tvx::app

/*
 * Changes one field of one activity. Do and Undo share a single routine: Do passes the new value
 * and has the old one recorded, and Undo passes that recorded value, so it relies on an earlier
 * Do. The activity is held by uuid and the values in indirect form, which are resolved against the
 * open project and storepoint at each write.
 */
#include "tvx/app/commands/edit_activity_data_command.hpp"

#include "tvx/app/commands/project_view_update_hints.hpp"

#include "relationship_type_coercion.hpp"

#include "tvx/app/commands/command_host.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_setter.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

namespace {

// Without a storepoint or a label for the tag the name falls back to "Change Activity".
wxString edit_activity_data_name(const Activity& activity, const ActivityDataTag& tag) {
  std::optional<std::string> label;
  if (const Storepoint* storepoint = activity.getStorepoint()) {
    label = activity_data_tag_label(tag, *storepoint);
  }
  return wxString::FromUTF8("Change " + label.value_or("Activity"));
}

} // namespace

EditActivityDataCommand::EditActivityDataCommand(const Activity& activity, const ActivityDataTag& tag,
                                                 const std::optional<ActivityData>& newValue, CommandHost* host)
    : TarvenaCommand(host, activity.getStorepoint(), host ? host->activeLayout() : nullptr,
                     edit_activity_data_name(activity, tag)),
      activity_(activity.getUuid()), tag_(tag), newValue_(to_indirect(newValue)) {}

bool EditActivityDataCommand::write(const char* title, const std::optional<IndirectData>& value, bool recordOld) {
  const CommandBanner banner(title);
  if (recordOld) {
    TVX_LOG_INFO("- Activity: {}", cached_uuid_to_string(activity_));
    banner.dots();
  }
  Storepoint* storepoint = requireStorepoint("Could not thaw necessary storepoint in EditActivityDataCommand");
  if (!storepoint) {
    banner.dashes();
    return false;
  }
  Layout* layout = requireLayout("Could not thaw necessary layout in EditActivityDataCommand");
  if (!layout) {
    banner.dashes();
    return false;
  }
  Activity* stored = storepoint->getActivity(activity_);
  if (!stored) {
    logFailure("Could not find activity in {}", "Could not find activity in EditActivityDataCommand");
    banner.dashes();
    return false;
  }
  if (recordOld) {
    DataContext context;
    context.activity = stored;
    context.project = project();
    context.storepoint = storepoint;
    context.layout = layout;
    // A resource assignment field is read through its resource, so the context needs it as well;
    // for other tags it stays unset.
    if (const auto* assignment = std::get_if<ResourceAssignmentTag>(&tag_)) {
      context.resource = storepoint->resources().getResource(assignment->resource).get();
    }
    // Read before anything is written, and read again on a redo, so Undo returns to the value this
    // run replaced.
    oldValue_ = to_indirect(activity_data_get(tag_, context));
  }
  // Editing a copy means that a value the setter rejects leaves the stored activity as it was.
  Activity copy = *stored;
  if (!activity_data_set(copy, storepoint, tag_, to_direct(value, *project(), *storepoint), ActivityDataSetMode::Edit)) {
    return false;
  }
  // A copy is needed because the write may change the object behind stored, and the comparison
  // below needs the earlier values.
  const Activity before = *stored;
  // The edited field may be the id itself. When A10 becomes A20 the storepoint still knows the
  // activity as A10, so the old id is the key.
  const Storepoint::ActivityKey key =
      copy.getId() == stored->getId() ? Storepoint::ActivityKey{Storepoint::ById} : Storepoint::ActivityKey{stored->getId()};
  if (!storepoint->setActivity(copy, key)) {
    return false;
  }
  // The view must learn of the change and the document must ask to be saved.
  const Activity* written = storepoint->getActivity(activity_);
  // Compares against what the storepoint holds after the write rather than against the copy handed
  // to it.
  const bool reschedule = written && scheduled_values_differ(before, *written);
  documentChanged(view_update::reorganize_all | view_update::reschedule_when(reschedule),
                  recordOld ? "edit activity data command do" : "edit activity data command undo");
  return true;
}

bool EditActivityDataCommand::Do() { return write("Edit Activity Data Command", newValue_, true); }

bool EditActivityDataCommand::Undo() { return write("Edit Activity Data Command undo", oldValue_, false); }

} // namespace tvx::app

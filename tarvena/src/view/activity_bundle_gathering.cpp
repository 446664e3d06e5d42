/*
 * Copies activities, with the data they refer to, into a bundle that can be used after the project
 * has closed. The activities are copied first, in the sequence of "order"; relationships and
 * calendars are then pointed at copies instead of the project's objects. Code assignments,
 * resources and the CSV text are gathered from "sources". The CSV is made only when a Gantt layout
 * is given.
 */
#include "tvx/app/view/activity_bundle_gathering.hpp"

#include "tvx/convert/clipboard/activity_bundle.hpp"
#include "tvx/convert/csv/activities_csv_export.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <sstream>
#include <unordered_map>

namespace tvx::app {

GatheredActivities gather_activity_bundle(const Storepoint& storepoint, std::span<const Activity* const> sources,
                                          std::span<const Activity* const> order, const NetworkLayout* network,
                                          const GanttLayout* gantt) {
  GatheredActivities gathered;
  gathered.bundle = std::make_unique<ActivityBundle>();
  ActivityBundle& bundle = *gathered.bundle;
  // The clipboard prints the copies only when asked, maybe after this
  // project has closed: they belong to the bundle's storepoint, which takes
  // over what their values are read through.
  Storepoint& home = bundle.storepoint();
  home.setBaseUnit(storepoint.getBaseUnit());
  // A special value is no real date, so the bundle's storepoint then keeps its own initial state.
  if (!storepoint.getDataDate().is_special()) {
    home.setDataDate(storepoint.getDataDate());
  }
  std::unordered_map<const Activity*, Activity*> copy_of;
  copy_of.reserve(order.size());
  for (const Activity* source : order) {
    bundle.activities.push_back(*source);
    bundle.activities.back().setStorepoint(&home);
    // These addresses are taken while the container still grows, so it must be of a kind that does
    // not move its elements on push_back.
    copy_of.emplace(source, &bundle.activities.back());
    if (network != nullptr) {
      if (const auto line = network->activityLines().find(source->getUuid()); line != network->activityLines().end()) {
        bundle.networkLines.insert_or_assign(source->getUuid(), line->second);
      }
    }
  }
  for (const Relationship& relationship : relationships_between(sources)) {
    const auto predecessor = copy_of.find(relationship.predecessor());
    const auto successor = copy_of.find(relationship.successor());
    // Both ends must have been copied. With A and B in "order" but not C, A to B is kept and B to
    // C is dropped.
    if (predecessor != copy_of.end() && successor != copy_of.end()) {
      Relationship copied = relationship;
      copied.setPredecessor(predecessor->second);
      copied.setSuccessor(successor->second);
      bundle.relationships.push_back(copied);
    }
  }
  bundle.codeAssignments = storepoint.codeAssignmentsFor(sources);
  bundle.activityCodes = storepoint.activityCodes();
  bundle.userDefinedFields = storepoint.userDefinedFields();
  bundle.resources = std::make_shared<ResourceLibrary>();
  bundle.resources->copyForActivities(storepoint.resources(), sources);
  // Calendars by name: the default one always, then each own calendar once.
  if (const Calendar* fallback = storepoint.getDefaultCalendar()) {
    auto copy = std::make_unique<Calendar>(*fallback);
    bundle.defaultCalendar = copy.get();
    bundle.calendars.emplace(fallback->name(), std::move(copy));
  }
  for (Activity& copy : bundle.activities) {
    const Calendar* own = copy.getOwnCalendar();
    if (own == nullptr) {
      continue;
    }
    // Two activities on one calendar find the same entry and share one copy.
    auto found = bundle.calendars.find(own->name());
    if (found == bundle.calendars.end()) {
      found = bundle.calendars.emplace(own->name(), std::make_unique<Calendar>(*own)).first;
    }
    // Until this call the copied activity still points at the project's calendar.
    copy.setCalendar(found->second.get());
  }
  if (gantt != nullptr) {
    std::vector<ColumnDataTag> tags;
    for (const Column& column : gantt->columns().columns()) {
      tags.push_back(column.data);
    }
    std::ostringstream csv;
    // If the export fails, the CSV text stays empty and the bundle is still returned.
    if (write_activities_csv(sources, storepoint, tags, *gantt, csv)) {
      gathered.csv = csv.str();
    }
  }
  return gathered;
}

} // namespace tvx::app

/*
 * Writes a storepoint, together with its project's layouts, as one text of sorted lines, so that
 * two states can be compared as plain strings. The lines are collected section by section and
 * sorted at the end, which tears them out of their context. For that reason they start with a
 * kind, and lines about parts of a larger object repeat the uuid of that object. Where a position
 * belongs to the state, as for activities, links, codes or calendars, the line carries it as a
 * zero-padded number.
 */
#include "tvx/testing/storepoint_dump.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_text.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <boost/date_time/posix_time/time_formatters.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace tvx::testing {

namespace {

std::string dump_uuid(const boost::uuids::uuid& uuid) { return cached_uuid_to_string(uuid); }

std::string dump_instant(const boost::posix_time::ptime& time) { return boost::posix_time::to_iso_string(time); }

std::string dump_period(const DatePeriod& period) {
  return dump_instant(period.begin()) + "/" + dump_instant(period.end());
}

std::string dump_span(BaseSpan span) { return fmt::format("{}u{}", span.count, static_cast<int>(span.unit)); }

// Walks the tree from the top down, writing an account before its children. A line names the
// parent and the place among its siblings, because the final sort would otherwise lose the tree:
// the third child of account P starts with "cost P 000002". The numbering starts again at 0 under
// every parent.
void dump_cost_tree(const CostAccount& account, const std::string& parent, std::size_t index,
                    std::vector<std::string>& lines) {
  lines.push_back(fmt::format("cost {} {:06} {} {}", parent, index, dump_uuid(account.uuid()), account.name()));
  std::size_t child_index = 0;
  for (const CostAccount& child : account.children()) {
    dump_cost_tree(child, dump_uuid(account.uuid()), child_index++, lines);
  }
}

// The prefix has to name both the layout and the side (start or finish node), since the same id
// can occur in both maps and the lines would then look alike.
void dump_node_dates(const std::string& prefix, const NetworkLayout::NodeDateMap& map,
                     std::vector<std::string>& lines) {
  for (const auto& [id, options] : map) {
    lines.push_back(fmt::format("{} {} shown={} alignment={}", prefix, id, options.shown,
                                static_cast<int>(options.alignment)));
  }
}

} // namespace

std::string storepoint_dump(const Project& project, const Storepoint& storepoint) {
  std::vector<std::string> lines;
  const auto& update = project.updateStorepoint();
  // The update storepoint is optional, and "none" keeps its absence visible in the text.
  lines.push_back("update-storepoint " + (update ? dump_uuid(*update) : std::string("none")));
  lines.push_back(fmt::format("storepoint {} name={} parent={} base={} increment={} data={} start={} finish={} "
                              "default-calendar={}",
                              dump_uuid(storepoint.getUuid()), storepoint.getName(),
                              dump_uuid(storepoint.getParentUuid()), static_cast<int>(storepoint.getBaseUnit()),
                              storepoint.getIdIncrement(), dump_instant(storepoint.getDataDate()),
                              dump_instant(storepoint.getStartDate()), dump_instant(storepoint.getFinishDate()),
                              storepoint.getDefaultCalendar() ? storepoint.getDefaultCalendar()->name() : ""));

  // DataContext takes a pointer to a non-const storepoint, so the const is cast away to fill it.
  // The field readers called with this context must leave the storepoint unchanged: lines already
  // collected would no longer match it.
  Storepoint& readable = const_cast<Storepoint&>(storepoint);
  std::size_t order = 0;
  for (const auto& held : storepoint.activities()) {
    const Activity& activity = *held;
    const std::string uuid = dump_uuid(activity.getUuid());
    // Records the activity order, which the final sort would otherwise destroy. The padding makes
    // text order agree with number order: "000002" sorts before "000010", while a bare "2" would
    // come after "10".
    lines.push_back(fmt::format("order {:06} {}", order++, uuid));
    // A new context for each activity. The field readers, the text conversion and the user-defined
    // values below all take the activity from it.
    DataContext context;
    context.activity = &activity;
    context.project = &project;
    context.storepoint = &readable;
    for (const ActivityField& field : activity_field_table) {
      // Lists of linked activities follow link order and addresses; the
      // link lines hold the links themselves.
      if (!field.read || field.text == FieldTextStyle::Predecessors || field.text == FieldTextStyle::Successors ||
          field.text == FieldTextStyle::ActivityIds) {
        continue;
      }
      // Table entries without a read function were skipped above, so the call is valid here. The
      // value may be absent; the line is written all the same, so a field that loses its value
      // shows up as a changed line and not as a missing one.
      const std::optional<ActivityData> value = field.read(activity, context);
      lines.push_back(fmt::format("activity {} {}={}", uuid, field.key,
                                  activity_data_target_text(value, field.target, context)));
    }
    lines.push_back(fmt::format(
        "activity {} periods current={} actual={} early={} late={} early-path={} late-path={}", uuid,
        dump_period(activity.currentPeriod()), dump_period(activity.actualPeriod()),
        dump_period(activity.earlyPeriod()), dump_period(activity.latePeriod()),
        dump_period(activity.earlyPathPeriod()), dump_period(activity.latePathPeriod())));
    // The durations are written as stored, with their units. The calendar is the activity's own:
    // nothing follows "calendar=" when it has none, and the default calendar is not put in its
    // place, as that one stands on the storepoint line.
    lines.push_back(fmt::format("activity {} stored original={} at-completion={} actual={} remaining={} calendar={}",
                                uuid, dump_span(activity.storedOriginalDuration()),
                                dump_span(activity.storedAtCompletionDuration()),
                                dump_span(activity.storedActualDuration()),
                                dump_span(activity.storedRemainingDuration()),
                                activity.getOwnCalendar() ? activity.getOwnCalendar()->name() : ""));
    // Only the keys are taken from this map. The value is fetched again through a tag, so that it
    // passes through the same text conversion as other activity data.
    for (const auto& [field, unused] : activity.userDefinedValues()) {
      const ActivityDataTag tag = UserDefinedFieldTag{field};
      lines.push_back(fmt::format("activity {} udf {}={}", uuid, dump_uuid(field),
                                  activity_data_text(activity_data_get(tag, context), tag, context)));
    }
    // With its place: the predecessor lists follow from the activity order
    // and these.
    std::size_t link_index = 0;
    // A link without a target activity is written as "null" and still takes up a number, so the
    // places of the links after it stay right.
    for (const Successor& link : activity.successorLinks()) {
      lines.push_back(fmt::format("link {} {:04} {} {} {} {}", uuid, link_index++, activity.getId(),
                                  static_cast<int>(link.type), dump_span(link.lag),
                                  link.activity ? dump_uuid(link.activity->getUuid()) : "null"));
    }
    // Assignments carry no position, so the order in which they are returned has no effect on the
    // sorted text.
    for (const auto& [code, value] : storepoint.getAssignedCodes(activity.getUuid())) {
      lines.push_back(fmt::format("code-assignment {} {} {}", uuid, dump_uuid(code), dump_uuid(value)));
    }
  }

  std::size_t code_index = 0;
  // The place of a code, and of a value within its code, is part of the state: swapping two codes
  // changes both of their lines. Value lines repeat the code's uuid because the value numbers
  // start again at 0 for each code.
  for (const ActivityCode& code : storepoint.activityCodes()) {
    lines.push_back(fmt::format("code {:04} {} {} none={}", code_index++, dump_uuid(code.uuid()), code.name(),
                                dump_uuid(code.noneUuid())));
    std::size_t value_index = 0;
    for (const ActivityCodeValue& value : code.values()) {
      lines.push_back(fmt::format("code-value {} {:04} {} {}", dump_uuid(code.uuid()), value_index++,
                                  dump_uuid(value.uuid()), value.name()));
    }
  }

  // The two arrays run in parallel: scopes[i] names the owner of libraries[i]. Another library
  // needs an entry in both, at the same place, and a higher loop bound.
  const char* const scopes[] = {"activities", "codes", "code-values"};
  const UserDefinedFieldLibrary* libraries[] = {&storepoint.userDefinedFields(), &storepoint.codeUserDefinedFields(),
                                                &storepoint.codeValueUserDefinedFields()};
  for (std::size_t i = 0; i < 3; ++i) {
    for (const auto& [uuid, field] : *libraries[i]) {
      lines.push_back(fmt::format("udf {} {} {} type={}", scopes[i], dump_uuid(uuid), field.name(),
                                  static_cast<int>(field.type())));
    }
  }

  std::size_t calendar_index = 0;
  // Only the place and name of a calendar are written, so calendars that differ in other ways give
  // equal lines.
  for (const auto& calendar : storepoint.calendars()) {
    lines.push_back(fmt::format("calendar {:04} {}", calendar_index++, calendar->name()));
  }

  // The top account has no parent, so the word "root" and place 0 stand in for one.
  dump_cost_tree(storepoint.costAccounts(), "root", 0, lines);

  std::size_t resource_index = 0;
  for (const auto& resource : storepoint.resources().resources()) {
    lines.push_back(fmt::format("resource {:04} {} {} type={} units={} maximum={}", resource_index++,
                                dump_uuid(resource->uuid()), resource->name(), static_cast<int>(resource->type()),
                                resource->unitsLabel(), resource->maximum()));
  }
  // An assignment can lack its resource, which gives "null". The activity is named by uuid, which
  // ties the line to that activity's other lines after sorting.
  for (const ResourceAssignment& assignment : storepoint.resources().assignmentsByActivity()) {
    lines.push_back(fmt::format("resource-assignment {} {} fixed={} allocation={} accrue={}",
                                dump_uuid(assignment.activity),
                                assignment.resource ? dump_uuid(assignment.resource->uuid()) : "null",
                                static_cast<int>(assignment.fixedType), assignment.allocation,
                                static_cast<int>(assignment.accrueAt)));
  }

  for (const auto& layout : project.layouts()) {
    const std::string uuid = dump_uuid(layout->getUuid());
    std::size_t revealed_index = 0;
    // The revealed activities are numbered, so revealing the same ones in another order changes
    // the text.
    for (const auto& activity : layout->revealedActivities()) {
      lines.push_back(fmt::format("layout {} revealed {:06} {}", uuid, revealed_index++, dump_uuid(activity)));
    }
    // Only network layouts have lines and node dates. For another kind of layout the cast gives
    // null, and its revealed activities are all that is written.
    if (const auto* network = dynamic_cast<const NetworkLayout*>(layout.get())) {
      lines.push_back(fmt::format("layout {} highest-line {}", uuid, network->getHighestLine()));
      for (const auto& [activity, line] : network->activityLines()) {
        lines.push_back(fmt::format("layout {} line {} {}", uuid, dump_uuid(activity), line));
      }
      dump_node_dates("layout " + uuid + " start-node", network->startNodeDates(), lines);
      dump_node_dates("layout " + uuid + " finish-node", network->finishNodeDates(), lines);
    }
  }

  // Removes the iteration order of the containers from the result. A new kind of line whose order
  // matters must carry its own number, or that order is lost here.
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

} // namespace tvx::testing

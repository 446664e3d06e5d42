/*
 * Turns the rows of a Gantt layout into the tasks of a Microsoft Project model, with unique IDs,
 * running IDs and dotted outline numbers. assignMppTaskUids settles the unique IDs first: imported
 * numbers win, then creation order, then a hash of the UUID with probing, and one set of used
 * numbers keeps the three apart. populateMppTasks walks the same rows, builds a task for each one
 * it can look up and files them by unique ID. Numbering ends before the model is touched, so
 * running out of numbers adds no task. Calendars must already be in the model, because tasks refer
 * to them by number.
 */
#include "tvx/convert/mpp/own_fields.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_export/mpp_export.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_set>
#include <variant>

namespace tvx {
namespace {

// Unique IDs of tasks lie below this; creation order may also hand it out.
constexpr std::uint64_t mpp_uid_space = 399999;
// The user-defined field is found by this exact name, and the numbers in it outrank both other
// ways of numbering.
constexpr std::string_view mpp_imported_uid_field = "Unique ID (Imported)";

// Reads eight bytes from `first` on, lowest byte first, so the value does not depend on the byte
// order of the machine. `first` may be at most 8, as a UUID has 16 bytes.
std::uint64_t mpp_uuid_half(const boost::uuids::uuid& uuid, std::size_t first) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    value |= static_cast<std::uint64_t>(uuid.data[first + i]) << (8 * i);
  }
  return value;
}

// 64-bit FNV-1a over the four bytes of `t`, lowest first. Shifting instead of reading memory keeps
// the result the same on machines of either byte order.
std::uint64_t mpp_fnv1a(std::uint32_t t) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (int i = 0; i < 4; ++i) {
    hash ^= (t >> (8 * i)) & 0xFF;
    hash *= 1099511628211ULL;
  }
  return hash;
}

// The leading base-10 integer of a text, as strtol reads it; none without
// digits or beyond 32 bits.
std::optional<std::int32_t> mpp_leading_integer(const std::string& text) {
  // strtol reports overflow through errno but does not clear it on success, so an ERANGE left by
  // an earlier call would reject a good number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // "12 abc" gives 12; "abc" gives none, because `end` has not moved. The explicit limits matter
  // where long has 64 bits and strtol accepts more than the result can hold.
  if (end == text.c_str() || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// The number an imported unique ID holds: a text's leading integer or an
// integral number.
std::optional<std::int32_t> mpp_imported_uid(const UserDefinedValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return mpp_leading_integer(*text);
  }
  if (const auto* number = std::get_if<double>(&value)) {
    // 7.0 gives 7 and 7.5 gives none. The range is checked before the cast, since converting a
    // double that does not fit the integer type is undefined behaviour.
    if (std::isfinite(*number) && std::trunc(*number) == *number && *number >= std::numeric_limits<std::int32_t>::min() &&
        *number <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(*number);
    }
  }
  return std::nullopt;
}

// The first number from `start` on (probing with the mixing step from the
// counter `t`) that is not used; none once the probes find no free number.
std::optional<std::int32_t> mpp_free_hashed_uid(std::uint64_t start, std::uint32_t t,
                                                std::unordered_set<std::int32_t>& used) {
  // `start` must lie below mpp_uid_space, so that it fits the 32-bit casts. A number that is
  // returned has already been entered in `used`; the caller must not insert it again.
  std::uint64_t h = start;
  // Probing past this many numbers finds the free ones by counting.
  constexpr std::uint32_t probe_limit = 4 * mpp_uid_space;
  // A free `start` is returned as it is. Otherwise the taken number is mixed with `t`, and `t`
  // grows with each probe, so meeting the same taken number twice need not lead to the same next
  // one.
  for (std::uint32_t probes = 0; used.count(static_cast<std::int32_t>(h)) != 0; ++probes, ++t) {
    if (probes >= probe_limit) {
      // The probes need not reach every number, so giving up on them does not mean that none is
      // free. Counting covers 1 to 399998 and settles it.
      for (std::int32_t number = 1; number < static_cast<std::int32_t>(mpp_uid_space); ++number) {
        if (used.count(number) == 0) {
          used.insert(number);
          return number;
        }
      }
      return std::nullopt;
    }
    h = mppMixUid(h, t, mpp_uid_space);
  }
  used.insert(static_cast<std::int32_t>(h));
  return static_cast<std::int32_t>(h);
}

} // namespace

// The factor 2^64 mod n is the largest 64-bit value mod n, plus one. For n = 10 that value ends in
// 5, so the factor is 6. Its outer remainder covers powers of two: for n = 8 the sum is 8 and the
// factor 0. n must not be 0.
std::uint64_t uuidModulo(const boost::uuids::uuid& uuid, std::uint64_t n) {
  // (high * 2^64 + low) mod n without 128-bit numbers.
  const std::uint64_t power = (std::numeric_limits<std::uint64_t>::max() % n + 1) % n;
  const std::uint64_t high = mpp_uuid_half(uuid, 0) % n;
  const std::uint64_t low = mpp_uuid_half(uuid, 8) % n;
  // n stays below 2^32, so the product fits.
  return (high * power % n + low) % n;
}

// Adding the two remainders makes the result independent of the order of `u` and `v`.
std::uint64_t uuidPairModulo(const boost::uuids::uuid& u, const boost::uuids::uuid& v, std::uint64_t n) {
  return (uuidModulo(u, n) + uuidModulo(v, n)) % n;
}

// The unsigned arithmetic wraps around and only the last remainder brings the result below `n`.
// Tasks and resources both probe with this formula, so a change to it renumbers colliding ones in
// later exports.
std::uint64_t mppMixUid(std::uint64_t h, std::uint32_t t, std::uint64_t n) {
  return (h ^ (mpp_fnv1a(t) + 2654435769ULL + 64 * h + h / 4)) % n;
}

// The passes must keep their order, because each one takes only numbers the earlier ones left. The
// result is either complete or marked exhausted with both lists empty.
MppTaskUids assignMppTaskUids(const Storepoint& storepoint, const std::vector<GanttRow>& rows) {
  MppTaskUids result;
  // 0 is the project summary task's.
  std::unordered_set<std::int32_t> used{0};
  std::vector<const Activity*> activities;
  storepoint.getActivities(activities);
  used.reserve(activities.size() + rows.size() + 1);
  // Each activity's number by its place in `activities` while they are
  // handed out.
  std::vector<std::optional<std::int32_t>> numbers(activities.size());

  // Numbers imported from Microsoft Project.
  std::optional<boost::uuids::uuid> imported;
  for (const auto& [uuid, field] : storepoint.userDefinedFields()) {
    if (field.name() == mpp_imported_uid_field) {
      imported = uuid;
      break;
    }
  }
  if (imported) {
    for (std::size_t i = 0; i < activities.size(); ++i) {
      const std::optional<UserDefinedValue> value = activities[i]->getUserDefinedValue(*imported);
      const std::optional<std::int32_t> number = value ? mpp_imported_uid(*value) : std::nullopt;
      // insert refuses a number already present, so the first activity holding it keeps it and a
      // later one falls through to the passes below. An imported 0 is refused the same way.
      // Imported numbers are not held to mpp_uid_space; negative or larger ones are kept.
      if (number && used.insert(*number).second) {
        numbers[i] = *number;
      }
    }
  }

  // Creation order: the first activity of each creation time.
  std::vector<std::size_t> sorted(activities.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    sorted[i] = i;
  }
  // A stable sort keeps activities of equal creation time in the storepoint's order, which decides
  // who takes the counted number and who is hashed.
  std::stable_sort(sorted.begin(), sorted.end(), [&activities](std::size_t a, std::size_t b) {
    return activities[a]->getCreationTime() < activities[b]->getCreationTime();
  });
  std::int64_t next = 1;
  std::optional<DateTime> previous;
  for (const std::size_t i : sorted) {
    if (numbers[i]) {
      continue;
    }
    const DateTime created = activities[i]->getCreationTime();
    // Only an activity later than the last one handled here takes a counted number. With 1 already
    // imported and creation times 9:00, 9:00 and 10:00, the first gets 2, the second is left for
    // hashing and the third gets 3. Activities with imported numbers were skipped and do not set
    // `previous`.
    if (!previous || created > *previous) {
      while (next <= static_cast<std::int64_t>(mpp_uid_space) && used.count(static_cast<std::int32_t>(next)) != 0) {
        ++next;
      }
      if (next <= static_cast<std::int64_t>(mpp_uid_space)) {
        used.insert(static_cast<std::int32_t>(next));
        numbers[i] = static_cast<std::int32_t>(next);
        ++next;
      }
    }
    previous = created;
  }

  // Hashed numbers for the rest.
  for (const std::size_t i : sorted) {
    if (numbers[i]) {
      continue;
    }
    // The start depends on the UUID alone, so without a collision the number stays the same
    // whatever other activities exist.
    const auto number = mpp_free_hashed_uid(uuidModulo(activities[i]->getUuid(), mpp_uid_space), 1, used);
    if (!number) {
      TVX_LOG_ERROR("Microsoft Project export: the {} unique IDs of tasks are all taken", mpp_uid_space);
      return MppTaskUids{{}, {}, true};
    }
    numbers[i] = *number;
  }
  result.activities.reserve(activities.size());
  for (std::size_t i = 0; i < activities.size(); ++i) {
    // The dereference holds because each activity has a number by now; the pass above returns
    // early otherwise.
    result.activities.emplace(activities[i]->getUuid(), *numbers[i]);
  }

  // One per row; bands get numbers in every format.
  result.rows.reserve(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (const auto* uuid = std::get_if<boost::uuids::uuid>(&rows[k].content)) {
      const auto found = result.activities.find(*uuid);
      // An activity row whose UUID is not among the storepoint's activities still gets an entry,
      // 0, so that result.rows stays parallel to `rows`.
      result.rows.push_back(found == result.activities.end() ? 0 : found->second);
      continue;
    }
    const auto& band = std::get<GanttGroupHeading>(rows[k].content);
    // A band that appears in several rows starts from the same number each time. The later ones
    // find it taken and probe on, with the row index as the counter.
    const auto number =
        mpp_free_hashed_uid(uuidPairModulo(band.value, band.code, mpp_uid_space), static_cast<std::uint32_t>(k), used);
    if (!number) {
      TVX_LOG_ERROR("Microsoft Project export: the {} unique IDs of tasks are all taken", mpp_uid_space);
      return MppTaskUids{{}, {}, true};
    }
    result.rows.push_back(*number);
  }
  return result;
}

// The layout must show a storepoint, which exportProjectFile checks before calling. Returns false
// only when the unique IDs run out; rows that cannot be looked up are logged and left out.
bool populateMppTasks(Project& project, GanttLayout& layout, mpp::project_file& model, MpxmlFormat format,
                      const MppUidMap& resourceUids) {
  Storepoint& storepoint = *layout.getStorepoint();
  const bool xml = format == MpxmlFormat::MsXml;
  std::vector<const Activity*> activities;
  storepoint.getActivities(activities);
  const std::vector<GanttRow> rows = group_gantt_activities(activities, layout, storepoint, &project);
  const MppTaskUids uids = assignMppTaskUids(storepoint, rows);
  if (uids.exhausted) {
    return false;
  }

  // The predecessors of every activity, gathered once.
  std::unordered_map<const Activity*, std::vector<Relationship>> predecessors;
  predecessors.reserve(activities.size());
  for (const Activity* activity : activities) {
    for (const Successor& link : activity->successorLinks()) {
      // Activities hold their successors, while a task is exported with its predecessors, so the
      // links are turned round here. One pass over the links replaces a search through the
      // activities for each task.
      predecessors[link.activity].emplace_back(const_cast<Activity*>(activity), link.activity, link.type, link.lag,
                                               link.driving);
    }
  }

  auto summary = mpp::make_counted<mpp::task>();
  resetMppTask(*summary);
  // The summary task is filed first under 0, so a later task numbered 0 cannot replace it.
  summary->uid = 0;
  summary->id = 0;
  summary->outline_number = "0";
  summary->outline_level = 0;
  summary->name = project.title();
  summary->summary = true;
  model.tasks.emplace(0, summary);

  const Calendar* defaultCalendar = storepoint.getDefaultCalendar();
  std::unordered_map<const Calendar*, std::int32_t> calendarUids;
  const auto calendarUid = [&](const Activity& activity) -> std::int32_t {
    const Calendar* calendar = activity.getOwnCalendar() ? activity.getOwnCalendar() : defaultCalendar;
    const auto known = calendarUids.find(calendar);
    if (known != calendarUids.end()) {
      return known->second;
    }
    // A calendar missing from the model falls back to the model's first one, or to -1 when the
    // model has none. The lookup goes by name, so calendars sharing a name get the number of the
    // one exported.
    std::int32_t uid = model.calendars.empty() ? -1 : model.calendars.begin()->second->uid;
    if (calendar) {
      const auto found = model.calendars.find(calendar->name());
      if (found != model.calendars.end()) {
        uid = found->second->uid;
      }
    }
    calendarUids.emplace(calendar, uid);
    return uid;
  };

  // MPX has no bands: its activity rows stand at the top level, numbered
  // without them, so that no activity nests under another.
  // The tasks in row order, filed by unique ID at the end: a duplicate keeps
  // the first of its number.
  std::vector<mpp::counted_ptr<mpp::task>> made;
  made.reserve(rows.size());
  std::vector<std::int32_t> outline{0};
  std::int32_t id = 0;
  const CostToDateCalculation costKind = project.costToDateCalculation();
  MppCapacities capacities;
  MppAssignmentUids assignmentUids;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const GanttRow& row = rows[k];
    const auto* activityUuid = std::get_if<boost::uuids::uuid>(&row.content);
    if (!xml && !activityUuid) {
      continue;
    }
    // Levels below 1 count as 1, which keeps at least one counter in `outline`.
    const std::size_t level = xml ? static_cast<std::size_t>(std::max(row.level, 1)) : 1;
    if (outline.size() > level) {
      outline.resize(level);
    }
    if (!outline.empty()) {
      // `outline` holds one counter per depth. Rows at levels 1, 2, 2, 1 give "1", "1.1", "1.2",
      // "2": a deeper row uses the 0 pushed after its parent, a shallower one cuts the list back
      // first. A jump from level 1 to 3 goes only one step deeper.
      ++outline.back();
    }
    std::string number;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      number += (i > 0 ? "." : "") + std::to_string(outline[i]);
    }
    outline.push_back(0);
    // The ID and outline number are used up before the lookups below, so a row dropped there
    // leaves a gap in both.
    ++id;

    if (activityUuid) {
      const Activity* activity = storepoint.findActivity(*activityUuid);
      if (!activity) {
        TVX_LOG_WARN("Invalid Activity requested \"{}\"", boost::uuids::to_string(*activityUuid));
        TVX_LOG_ERROR("Could not look up activity from a gantt ordered element array");
        continue;
      }
      auto value = mpp::make_counted<mpp::task>();
      const auto found = predecessors.find(activity);
      static const std::vector<Relationship> none;
      exportMppTask(*activity, found == predecessors.end() ? none : found->second, number, costKind, id,
                    uids.activities, calendarUid(*activity), *value, format, storepoint, resourceUids, capacities,
                    assignmentUids);
      if (!xml) {
        // The task's own calendar by name (empty on the default calendar)
        // and its activity ID, in the text fields the model declares.
        const Calendar* own = activity->getOwnCalendar();
        // Entry i belongs to task_field_names[i], so the names must be in the model before the
        // tasks are made.
        value->other_fields.assign(model.task_field_names.size(), std::string());
        for (std::size_t i = 0; i < model.task_field_names.size(); ++i) {
          const std::string& field = model.task_field_names[i];
          if (field == mpp::own_mpx_calendar_field && own && own != defaultCalendar) {
            value->other_fields[i] = own->name();
          } else if (field == mpp::own_mpx_id_field) {
            value->other_fields[i] = activity->getId();
          }
        }
      }
      made.push_back(std::move(value));
      continue;
    }
    const auto& band = std::get<GanttGroupHeading>(row.content);
    const ActivityCode* code = storepoint.findActivityCode(band.code);
    if (!code) {
      TVX_LOG_ERROR("Could not look up activity code from a gantt ordered element array");
      continue;
    }
    auto value = mpp::make_counted<mpp::task>();
    resetMppTask(*value);
    value->uid = uids.rows[k];
    value->id = id;
    value->outline_number = number;
    // Taken from the dots, not from row.level, so that level and number agree even where a level
    // was skipped: "2.1" gives 2.
    value->outline_level = static_cast<std::int32_t>(std::count(number.begin(), number.end(), '.')) + 1;
    const ActivityCodeValue* named = code->getValue(band.value);
    value->name = named ? named->name() : std::string("No value assigned");
    value->summary = true;
    made.push_back(std::move(value));
  }
  // Ascending numbers make the end the right hint for the insertions below, and stability leaves
  // the earlier row first among equal numbers.
  std::stable_sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a->uid < b->uid; });
  for (auto& value : made) {
    const std::int32_t uid = value->uid;
    model.tasks.emplace_hint(model.tasks.end(), uid, std::move(value));
  }
  return true;
}

} // namespace tvx

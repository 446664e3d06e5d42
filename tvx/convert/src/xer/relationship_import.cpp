#include "tvx/convert/xer/relationship_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/sqlite/sqlite_row_scan.hpp"
#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_hours.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/convert/xer/xer_link_rows.hpp"
#include "tvx/convert/xer/xer_repeated_record.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace tvx {
namespace {

// The type a reversed link asks for.
RelationshipType reversed(RelationshipType type) {
  switch (type) {
  case RelationshipType::StartToFinish:
    return RelationshipType::FinishToStart;
  case RelationshipType::FinishToStart:
    return RelationshipType::StartToFinish;
  case RelationshipType::StartToStart:
  case RelationshipType::FinishToFinish:
    break;
  }
  return type;
}

bool is_flag_or_hammock(ActivityType type) {
  return type == ActivityType::StartFlag || type == ActivityType::FinishFlag || type == ActivityType::Hammock;
}

// The checks the storepoint's validation makes, short of the loop test,
// which would cost a walk of the network per link.
bool admissible(const Relationship& link) {
  const Activity& predecessor = *link.predecessor();
  const Activity& successor = *link.successor();
  if (predecessor.getType() == ActivityType::Hammock) {
    TVX_LOG_WARN("Cannot add successors to hammock '{}'", predecessor.getId());
    return false;
  }
  if (!contains(valid_relationship_types(predecessor.getType(), successor.getType()), link.type())) {
    TVX_LOG_WARN("Relationship type {} isn't valid for '{}' ({}) to '{}' ({}).", relationship_type_name(link.type()),
                 predecessor.getId(), activity_type_name(predecessor.getType()), successor.getId(),
                 activity_type_name(successor.getType()));
    return false;
  }
  return true;
}

// The TASKPRED query's columns in SELECT order.
constexpr SelectColumns link_columns{"task_id", "pred_task_id", "pred_type", "lag_hr_cnt"};
constexpr int SuccessorTaskId = link_columns.position("task_id");
constexpr int PredecessorTaskId = link_columns.position("pred_task_id");
constexpr int LinkType = link_columns.position("pred_type");
constexpr int LagHours = link_columns.position("lag_hr_cnt");

struct Queries {
  std::string count;
  std::string rows;
};

// Every TASKPRED row, an upper bound of the project's links that SQLite
// counts from its pages without reading their rows.
constexpr std::string_view all_links_query = "SELECT COUNT(*) FROM TASKPRED;";

// Without `combined` only the links whose predecessor is of the project.
// The links come in the order of the (proj_id, pred_proj_id) index, which a
// file of one project does without.
constexpr std::string_view own_links_source = "TASKPRED WHERE proj_id=? AND pred_proj_id=?";

Queries queries_for(bool combined) {
  const std::string_view source = combined ? "TASKPRED WHERE proj_id=?" : own_links_source;
  return {fmt::format("SELECT COUNT(*) FROM {};", source),
          select_query(link_columns, fmt::format("{} ORDER BY pred_proj_id, rowid", source))};
}

void bind_project(SqliteStatement& statement, std::int32_t projectId) {
  for (int index = 1; index <= statement.parameterCount(); ++index) {
    statement.bindInt(index, projectId);
  }
}

// The TASKPRED rows are all read (XerLinkRow) before the first becomes a
// relationship: their number, which the progress is reported against, is
// then known without a counting query (a second scan of the table).
using LinkRow = XerLinkRow;

// A link's row, stepped or scanned.
LinkRow read_link_row(const SqliteRowValues& values) {
  LinkRow row;
  const PresentInt successor_id = value_present_int(values[SuccessorTaskId]);
  const PresentInt predecessor_id = value_present_int(values[PredecessorTaskId]);
  row.idsPresent = successor_id.present && predecessor_id.present;
  if (!row.idsPresent) {
    return row;
  }
  row.successorKnown = successor_id.value.has_value();
  row.successor = successor_id.value.value_or(0);
  row.predecessorKnown = predecessor_id.value.has_value();
  row.predecessor = predecessor_id.value.value_or(0);
  if (const auto lag_hours = value_double(values[LagHours])) {
    row.hasLag = true;
    row.lagHours = *lag_hours;
  }
  set_xer_link_type(row, value_text(values[LinkType]));
  return row;
}

// The project's own links (not combined) by one scan of the table: with a
// fixed pred_proj_id the query's order is the rowid's, which the scan
// checks. False when they are to be read row by row.
bool scan_own_links(SqliteDatabase& database, std::int32_t projectId, std::vector<LinkRow>& links) {
  const auto visit = [&links](const SqliteRowValues& values) { links.push_back(read_link_row(values)); };
  const std::int32_t parameters[] = {projectId, projectId};
  if (scan_rows(database, link_columns.names, own_links_source, parameters, SqliteRowOrder::Rowid, visit) ==
      SqliteRowScanResult::Scanned) {
    return true;
  }
  links.clear();
  return false;
}

// The project's links among the rows staging kept, in the order the
// queries give them: by pred_proj_id when combined, else those whose
// predecessor is of the project too; then in the file's order.
std::vector<LinkRow> kept_links_of(const XerKeptLinks& kept, std::int32_t projectId, bool combined) {
  std::vector<const XerKeptLink*> selected;
  selected.reserve(kept.size());
  for (const XerKeptLink& link : kept) {
    if (link.project == projectId && (combined || link.predecessorProject == projectId)) {
      selected.push_back(&link);
    }
  }
  if (combined) {
    std::stable_sort(selected.begin(), selected.end(), [](const XerKeptLink* a, const XerKeptLink* b) {
      return a->predecessorProject < b->predecessorProject;
    });
  }
  std::vector<LinkRow> links;
  links.reserve(selected.size());
  for (const XerKeptLink* link : selected) {
    links.push_back(link->row);
  }
  return links;
}

enum class RowOutcome { Reported, Silent };

// One end of a link row: the activity when the task's own is known to be
// the storepoint's, and the uuid the task maps to (null for an unknown
// task).
struct LinkEnd {
  Activity* held = nullptr;
  const boost::uuids::uuid* uuid = nullptr;
};

} // namespace

bool importRelationships(const XerImportContext& context, const FileProgress& progress) {
  Storepoint& storepoint = context.storepoint;
  SqliteDatabase& database = context.database;
  const std::int32_t projectId = context.projectId;
  const XerTaskIdToUuid& taskIdToUuid = context.maps.taskIdToUuid;
  const XerHoursPerDay& hoursPerDay = context.maps.hoursPerDay;
  const bool combined = context.options.multipleProjectAction == XerMultipleProjectAction::Combine;
  const Queries sql = queries_for(combined);
  std::vector<LinkRow> links;
  if (context.maps.keptLinks) {
    links = kept_links_of(*context.maps.keptLinks, projectId, combined);
  } else if (SqliteStatement all = database.prepare(all_links_query); all && all.step() == SqliteStep::Row) {
    links.reserve(static_cast<std::size_t>(std::max<std::int64_t>(sqlite3_column_int64(all.handle(), 0), 0)));
  }
  bool read_failed = false;
  if (!context.maps.keptLinks && (combined || !scan_own_links(database, projectId, links))) {
    SqliteStatement rows = database.prepare(sql.rows);
    if (!rows) {
      return true;
    }
    bind_project(rows, projectId);
    for (;;) {
      const SqliteStep step = rows.step();
      if (step == SqliteStep::Done) {
        break;
      }
      if (step == SqliteStep::Error) {
        read_failed = true;
        break;
      }
      links.push_back(read_link_row(SqliteRowValues(rows)));
    }
  }
  std::int64_t total = static_cast<std::int64_t>(links.size());
  if (read_failed) {
    // The rows past the failure count too, as they did before any was read.
    SqliteStatement count = database.prepare(sql.count);
    bind_project(count, projectId);
    total = count && count.step() == SqliteStep::Row ? column_int(count, 0).value_or(0) : 0;
  }

  const auto report = [&](std::int64_t handled) {
    if (progress) {
      progress(total > 0 ? static_cast<double>(handled) / static_cast<double>(total) : 0.0, "Creating relationships");
    }
  };

  // A task the activities import stored in this storepoint is found as
  // stored; any other (one of another project's storepoint, one mapped to
  // its uuid only) is looked up in this storepoint by its uuid, which the
  // warnings name.
  const XerTaskIdToActivity& taskIdToActivity = context.maps.taskIdToActivity;
  const auto end_of = [&](std::int32_t taskId) -> LinkEnd {
    if (Activity* const* built = taskIdToActivity.find(taskId); built && (*built)->getStorepoint() == &storepoint) {
      return {*built, &(*built)->getUuid()};
    }
    return {nullptr, taskIdToUuid.find(taskId)};
  };

  const bool lag_needs_reference = xer_span_needs_reference(storepoint.getBaseUnit());

  XerRepeatedRecord repaired;
  XerRepeatedRecord flipped_links;
  const auto import_row = [&](const LinkRow& row) -> RowOutcome {
    if (!row.idsPresent) {
      TVX_LOG_WARN("Invalid predecessor or successor id");
      return RowOutcome::Reported;
    }
    const LinkEnd successor_end = row.successorKnown ? end_of(row.successor) : LinkEnd{};
    const LinkEnd predecessor_end = row.predecessorKnown ? end_of(row.predecessor) : LinkEnd{};
    if (!successor_end.uuid || !predecessor_end.uuid) {
      TVX_LOG_WARN("No corresponding tarvena activity matches this xer task id");
      return RowOutcome::Reported;
    }
    Activity* predecessor = predecessor_end.held ? predecessor_end.held : storepoint.getActivity(*predecessor_end.uuid);
    Activity* successor = successor_end.held ? successor_end.held : storepoint.getActivity(*successor_end.uuid);
    if (!predecessor) {
      TVX_LOG_WARN("Predecessor '{}' not found for relationship creation",
                   cached_uuid_to_string(*predecessor_end.uuid));
      return RowOutcome::Silent;
    }
    if (!successor) {
      TVX_LOG_WARN("Successor '{}' not found for relationship creation", cached_uuid_to_string(*successor_end.uuid));
      return RowOutcome::Silent;
    }

    Relationship link(predecessor, successor);
    if (row.hasLag) {
      // The successor's start lies on a line of it the link reads nothing
      // else of: read only when the unit needs it.
      const DateTime reference = lag_needs_reference ? successor->currentStart() : DateTime();
      link.setLag(xer_hours_to_span(row.lagHours, hours_per_day_of(successor->getCalendar(), hoursPerDay),
                                    storepoint.getBaseUnit(), reference));
    }

    if (row.typeMissing) {
      TVX_LOG_WARN("XER import: NULL pred type (relationship type) column (relationship '{} {} {}')",
                   predecessor->getId(), relationship_type_name(RelationshipType::FinishToStart), successor->getId());
    } else if (row.typeKnown) {
      const RelationshipType wanted = row.wanted;
      link.setType(wanted);
      const auto allowed = coerce_relationship_type(predecessor->getType(), successor->getType(), wanted);
      if (allowed) {
        if (*allowed != wanted && repaired.admit()) {
          TVX_LOG_WARN("Repairing relationship type for '{}' {} '{}' to '{}'", predecessor->getId(),
                       relationship_type_code(wanted), successor->getId(), relationship_type_name(*allowed));
        }
        link.setType(*allowed);
      } else if (is_flag_or_hammock(predecessor->getType())) {
        const auto flipped = coerce_relationship_type(successor->getType(), predecessor->getType(), reversed(wanted));
        if (!flipped) {
          TVX_LOG_INFO("Could not create compatible relationship type for '{}' {} '{}'", predecessor->getId(),
                       relationship_type_code(wanted), successor->getId());
          TVX_LOG_ERROR("Could not create compatible relationship type");
          return RowOutcome::Silent;
        }
        if (flipped_links.admit()) {
          TVX_LOG_WARN("Repairing relationship by flipping for '{}' {} '{}' to '{}' {} '{}'", predecessor->getId(),
                       relationship_type_code(wanted), successor->getId(), successor->getId(),
                       relationship_type_code(*flipped), predecessor->getId());
        }
        link = Relationship(successor, predecessor, *flipped, negated(link.lag()), false);
      } else {
        TVX_LOG_INFO("Could not find compatible relationship type for '{}' {} '{}'", predecessor->getId(),
                     relationship_type_code(wanted), successor->getId());
        TVX_LOG_ERROR("Could not find compatible relationship type");
        return RowOutcome::Silent;
      }
    }
    if (admissible(link)) {
      // Both ends are the storepoint's own: found in it or stored by it.
      storepoint.createRelationshipFromHeld(link);
    }
    return RowOutcome::Reported;
  };

  // Links join activities anywhere in the file: the ends of rows ahead
  // start loading (see prefetch_task_activity).
  std::int64_t handled = 0;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (i + xer_task_slots_ahead < links.size()) {
      const LinkRow& ahead = links[i + xer_task_slots_ahead];
      if (ahead.successorKnown) {
        taskIdToActivity.prefetch(ahead.successor);
      }
      if (ahead.predecessorKnown) {
        taskIdToActivity.prefetch(ahead.predecessor);
      }
    }
    if (i + xer_task_activities_ahead < links.size()) {
      const LinkRow& ahead = links[i + xer_task_activities_ahead];
      if (ahead.successorKnown) {
        prefetch_task_activity(taskIdToActivity, ahead.successor);
      }
      if (ahead.predecessorKnown) {
        prefetch_task_activity(taskIdToActivity, ahead.predecessor);
      }
    }
    if (import_row(links[i]) == RowOutcome::Reported) {
      report(handled);
    }
    ++handled;
  }
  if (read_failed) {
    TVX_LOG_WARN("SQLITE3 error getting relationship row");
    return false;
  }
  if (const std::size_t more = repaired.withheld()) {
    TVX_LOG_WARN("Repairing relationship type: {} more relationships repaired like those above (not logged one by one)",
                 more);
  }
  if (const std::size_t more = flipped_links.withheld()) {
    TVX_LOG_WARN("Repairing relationship by flipping: {} more relationships flipped like those above (not logged one "
                 "by one)",
                 more);
  }
  return true;
}

std::optional<std::string> relationship_loop_warning(const Storepoint& storepoint) {
  const std::vector<const Activity*> loop = storepoint.findLoop();
  if (loop.empty()) {
    return std::nullopt;
  }
  std::string text = fmt::format("XER import: the relationships of storepoint '{}' form a loop:", storepoint.getName());
  const std::size_t named = std::min(loop.size(), loop_activities_named);
  for (std::size_t i = 0; i < named; ++i) {
    text += (i == 0 ? " '" : ", '") + loop[i]->getId() + "'";
  }
  if (loop.size() > named) {
    text += fmt::format(" and {} more", loop.size() - named);
  }
  return text;
}

} // namespace tvx

#include "tvx/convert/xer/relationship_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_code_words.hpp"
#include "tvx/convert/xer/xer_hours.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_repeated_record.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type_rules.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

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

// Without `combined` only the links whose predecessor is of the project.
// The links come in the order of the (proj_id, pred_proj_id) index, which a
// file of one project does without.
Queries queries_for(bool combined) {
  const std::string_view source =
      combined ? "TASKPRED WHERE proj_id=?" : "TASKPRED WHERE proj_id=? AND pred_proj_id=?";
  return {fmt::format("SELECT COUNT(*) FROM {};", source),
          select_query(link_columns, fmt::format("{} ORDER BY pred_proj_id, rowid", source))};
}

void bind_project(SqliteStatement& statement, std::int32_t projectId) {
  for (int index = 1; index <= statement.parameterCount(); ++index) {
    statement.bindInt(index, projectId);
  }
}

enum class RowOutcome { Reported, Silent };

} // namespace

bool importRelationships(const XerImportContext& context, const FileProgress& progress) {
  Storepoint& storepoint = context.storepoint;
  SqliteDatabase& database = context.database;
  const std::int32_t projectId = context.projectId;
  const XerTaskIdToUuid& taskIdToUuid = context.maps.taskIdToUuid;
  const XerHoursPerDay& hoursPerDay = context.maps.hoursPerDay;
  const Queries sql = queries_for(context.options.multipleProjectAction == XerMultipleProjectAction::Combine);
  SqliteStatement count = database.prepare(sql.count);
  if (!count) {
    return true;
  }
  bind_project(count, projectId);
  std::int32_t total = 0;
  if (count.step() == SqliteStep::Row) {
    total = column_int(count, 0).value_or(0);
  }
  count.finalize();
  SqliteStatement rows = database.prepare(sql.rows);
  if (!rows) {
    return true;
  }
  bind_project(rows, projectId);

  const auto report = [&](std::int64_t handled) {
    if (progress) {
      progress(total > 0 ? static_cast<double>(handled) / total : 0.0, "Creating relationships");
    }
  };

  XerRepeatedRecord repaired;
  XerRepeatedRecord flipped_links;
  const auto import_row = [&]() -> RowOutcome {
    const PresentInt successor_id = column_present_int(rows, SuccessorTaskId);
    const PresentInt predecessor_id = column_present_int(rows, PredecessorTaskId);
    if (!successor_id.present || !predecessor_id.present) {
      TVX_LOG_WARN("Invalid predecessor or successor id");
      return RowOutcome::Reported;
    }
    const boost::uuids::uuid* successor_uuid =
        successor_id.value ? taskIdToUuid.find(*successor_id.value) : nullptr;
    const boost::uuids::uuid* predecessor_uuid =
        predecessor_id.value ? taskIdToUuid.find(*predecessor_id.value) : nullptr;
    if (!successor_uuid || !predecessor_uuid) {
      TVX_LOG_WARN("No corresponding tarvena activity matches this xer task id");
      return RowOutcome::Reported;
    }
    Activity* predecessor = storepoint.getActivity(*predecessor_uuid);
    Activity* successor = storepoint.getActivity(*successor_uuid);
    if (!predecessor) {
      TVX_LOG_WARN("Predecessor '{}' not found for relationship creation",
                   cached_uuid_to_string(*predecessor_uuid));
      return RowOutcome::Silent;
    }
    if (!successor) {
      TVX_LOG_WARN("Successor '{}' not found for relationship creation", cached_uuid_to_string(*successor_uuid));
      return RowOutcome::Silent;
    }

    Relationship link(predecessor, successor);
    if (const auto lag_hours = column_double(rows, LagHours)) {
      link.setLag(xer_hours_to_span(*lag_hours, hours_per_day_of(successor->getCalendar(), hoursPerDay),
                                    storepoint.getBaseUnit(), successor->currentStart()));
    }

    const auto type_text = column_text(rows, LinkType);
    const auto wanted = type_text ? xer::relationship_type_from_pred_type(*type_text) : std::nullopt;
    if (!type_text || type_text->empty()) {
      TVX_LOG_WARN("XER import: NULL pred type (relationship type) column (relationship '{} {} {}')",
                   predecessor->getId(), relationship_type_name(RelationshipType::FinishToStart), successor->getId());
    } else if (wanted) {
      link.setType(*wanted);
      const auto allowed = coerce_relationship_type(predecessor->getType(), successor->getType(), *wanted);
      if (allowed) {
        if (*allowed != *wanted && repaired.admit()) {
          TVX_LOG_WARN("Repairing relationship type for '{}' {} '{}' to '{}'", predecessor->getId(),
                       relationship_type_code(*wanted), successor->getId(), relationship_type_name(*allowed));
        }
        link.setType(*allowed);
      } else if (is_flag_or_hammock(predecessor->getType())) {
        const auto flipped =
            coerce_relationship_type(successor->getType(), predecessor->getType(), reversed(*wanted));
        if (!flipped) {
          TVX_LOG_INFO("Could not create compatible relationship type for '{}' {} '{}'", predecessor->getId(),
                       relationship_type_code(*wanted), successor->getId());
          TVX_LOG_ERROR("Could not create compatible relationship type");
          return RowOutcome::Silent;
        }
        if (flipped_links.admit()) {
          TVX_LOG_WARN("Repairing relationship by flipping for '{}' {} '{}' to '{}' {} '{}'", predecessor->getId(),
                       relationship_type_code(*wanted), successor->getId(), successor->getId(),
                       relationship_type_code(*flipped), predecessor->getId());
        }
        link = Relationship(successor, predecessor, *flipped, negated(link.lag()), false);
      } else {
        TVX_LOG_INFO("Could not find compatible relationship type for '{}' {} '{}'", predecessor->getId(),
                     relationship_type_code(*wanted), successor->getId());
        TVX_LOG_ERROR("Could not find compatible relationship type");
        return RowOutcome::Silent;
      }
    }
    if (admissible(link)) {
      storepoint.createRelationship(link, false);
    }
    return RowOutcome::Reported;
  };

  std::int64_t handled = 0;
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      break;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_WARN("SQLITE3 error getting relationship row");
      return false;
    }
    if (import_row() == RowOutcome::Reported) {
      report(handled);
    }
    ++handled;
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

#include "tvx/convert/xer/project_data_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_work_hours.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace tvx {
namespace {

namespace pt = boost::posix_time;

// The project query's columns in SELECT order; the name is that of the
// project's WBS root node.
constexpr SelectColumns project_columns{"proj_id", "last_recalc_date", "plan_start_date", "wbs_name"};
constexpr int RecalculationDate = project_columns.position("last_recalc_date");
constexpr int PlannedStart = project_columns.position("plan_start_date");
constexpr int RootNodeName = project_columns.position("wbs_name");
constexpr std::string_view project_source =
    "PROJECT LEFT JOIN (SELECT wbs_name, proj_id FROM PROJWBS WHERE proj_node_flag='Y') USING(proj_id) "
    "WHERE proj_id=?";
// When staging kept the WBS rows: the project's row alone (its columns
// where the query above has them), the name taken from the kept rows.
constexpr SelectColumns project_only_columns{"proj_id", "last_recalc_date", "plan_start_date"};
static_assert(project_only_columns.position("last_recalc_date") == RecalculationDate &&
              project_only_columns.position("plan_start_date") == PlannedStart);
constexpr std::string_view project_only_source = "PROJECT WHERE proj_id=?";

constexpr std::string_view fallback_name = "XER import";

// A file writes the data date of a day whose work is done as that day's
// end of work ("17:00"): it means the start of the next day.
DateTime data_date_day(DateTime dataDate, const XerWorkHours* hours) {
  const DateTime day(dataDate.date());
  std::optional<pt::time_duration> end;
  if (hours) {
    end = hours->dayEnd(dataDate.date().day_of_week().as_number());
  }
  if (!end) {
    end = pt::hours(17);
  }
  return dataDate.time_of_day() >= *end ? day + pt::hours(24) : day;
}

// The name of the project's first project node among the kept WBS rows, as
// the join above finds it (the first in the table's order); none without a
// node or a name.
std::optional<std::string> kept_root_name(const XerKeptWbsNodes& kept, std::int32_t projectId) {
  for (const XerKeptWbsNode& node : kept.rows) {
    if (node.root && node.project == projectId) {
      return node.hasName ? std::optional(remove_cntrl(std::string(kept.texts.text(node.name)))) : std::nullopt;
    }
  }
  return std::nullopt;
}

} // namespace

bool importProjectData(Project& project, const XerImportContext& context) {
  Storepoint& storepoint = context.storepoint;
  SqliteDatabase& database = context.database;
  const auto default_hours = context.maps.workHours.find(storepoint.getDefaultCalendar());
  const XerWorkHours* defaultCalendarHours =
      default_hours == context.maps.workHours.end() ? nullptr : &default_hours->second;
  storepoint.options().statusOn = StatusOn::Current;
  const DateTime today(local_today());

  const std::optional<XerKeptWbsNodes>& kept = context.maps.keptWbsNodes;
  SqliteStatement row = kept ? database.prepare(select_query(project_only_columns, project_only_source))
                             : database.prepare(select_query(project_columns, project_source));
  if (!row) {
    project.setTitle(std::string(fallback_name));
    project.setDescription(std::string(fallback_name));
    storepoint.setStartDate(today);
    storepoint.setDataDate(today);
    return false;
  }
  row.bindInt(1, context.projectId);
  const SqliteStep step = row.step();
  if (step == SqliteStep::Error) {
    return false;
  }
  // A project that has no PROJECT row reads as one of empty fields.
  const std::optional<std::string> root_name = !kept                    ? xer_clean_text(row, RootNodeName)
                                               : step == SqliteStep::Row ? kept_root_name(*kept, context.projectId)
                                                                         : std::nullopt;
  const std::string name(root_name.value_or(std::string(fallback_name)));
  project.setTitle(name);
  project.setDescription(name);

  const auto recalculated = column_text(row, RecalculationDate);
  const auto planned = column_text(row, PlannedStart);
  const auto start = xer::date_from_str(planned ? *planned : recalculated.value_or(std::string_view()));
  storepoint.setStartDate(start ? DateTime(start->date()) : today);

  const auto data_date = xer::date_from_str(recalculated.value_or(std::string_view()));
  storepoint.setDataDate(data_date ? data_date_day(*data_date, defaultCalendarHours) : today);

  // Another storepoint of that name keeps it; the one being filled may hold
  // it already (its provisional name).
  const auto& storepoints = project.storepoints();
  const bool taken = std::any_of(storepoints.begin(), storepoints.end(), [&](const auto& other) {
    return other.get() != &storepoint && other->getName() == name;
  });
  storepoint.setName(taken ? "XER Import" : name);
  return true;
}

} // namespace tvx

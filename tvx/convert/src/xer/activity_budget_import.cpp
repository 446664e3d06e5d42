/*
 * Adds up the planned costs of a project's resource assignments per task and sets each sum as the
 * budgeted cost of the task's activity. The sums are complete before the first activity is
 * changed, so a read error leaves the budgets as they were. The activities must be imported
 * before, since tasks are looked up among them.
 */
#include "tvx/convert/xer/activity_budget_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/select_columns.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/xer/task_activity.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/currency.hpp"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace tvx {
namespace {

constexpr SelectColumns budget_columns{"task_id", "target_cost"};
constexpr int Task = budget_columns.position("task_id");
constexpr int PlannedCost = budget_columns.position("target_cost");
// In rowid order, so that the sums add in the file's order.
constexpr std::string_view budget_source = "TASKRSRC WHERE proj_id=? ORDER BY rowid";

} // namespace

bool importActivityBudgets(const XerImportContext& context) {
  SqliteStatement rows = context.database.prepare(select_query(budget_columns, budget_source));
  if (!rows) {
    TVX_LOG_ERROR("Could not prepare activity budgets statement");
    return false;
  }
  rows.bindInt(1, context.projectId);
  std::unordered_map<std::int32_t, double> planned;
  for (;;) {
    const SqliteStep step = rows.step();
    if (step == SqliteStep::Done) {
      break;
    }
    if (step == SqliteStep::Error) {
      TVX_LOG_WARN("SQLITE3 error during activity budgets: {}", context.database.errorMessage());
      return false;
    }
    const auto task = column_int(rows, Task);
    const auto cost = column_double(rows, PlannedCost);
    // A row without a task or a cost adds nothing. A task with only such rows gets no entry, so
    // its activity's budget is not set to zero.
    if (task && cost) {
      planned[*task] += *cost;
    }
  }
  for (const auto& [task, cost] : planned) {
    // A task without an activity is passed over silently.
    if (Activity* activity = task_activity(context, task)) {
      // To the cent at once (the file keeps four decimals): rounding the
      // thousandths again would move 12.3449 to 12.35.
      activity->setBudgetedCost(currency_from_double(std::round(cost * 100.0) / 100.0));
    }
  }
  return true;
}

} // namespace tvx

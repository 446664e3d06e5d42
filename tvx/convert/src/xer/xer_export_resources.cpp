// The resource tables of an XER export (RSRC, RSRCRATE, TASKRSRC) and the
// "Lump Sum" resource that carries the cost-account budgets.

#include "tvx/convert/xer/xer_export_columns.hpp"
#include "tvx/convert/xer/xer_export_tables.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <vector>

namespace tvx::xer {
namespace {

// Starts the row each of the three tables builds on. It assigns members instead of adding to it,
// so callers add their own flags afterwards with |= to keep member::resource.
Row resource_row(ExportContext& context, const XerExportOptions& options, const Resource& resource) {
  Row row = make_row(context, options);
  row.resource = &resource;
  row.members = member::resource;
  return row;
}

// The libraries whose resources and assignments a table lists: the
// storepoint's, then the lump-sum library when cost accounts are exported.
std::vector<const ResourceLibrary*> exported_libraries(const XerExportOptions& options, const Storepoint& storepoint,
                                                       const ResourceLibrary& lumpSum) {
  // The list holds plain pointers to the storepoint's library and to the caller's lumpSum, so both
  // must outlive its use. The order matters too: rows of the storepoint's own resources come
  // before the lump-sum row in all three tables.
  std::vector<const ResourceLibrary*> libraries{&storepoint.resources()};
  // The value 0 brings the lump-sum library in and any other value leaves it out. Since all three
  // writers ask this function, a TASKRSRC row never names a lump-sum resource that RSRC left out.
  if (options.costAccounts == 0) {
    libraries.push_back(&lumpSum);
  }
  return libraries;
}

} // namespace

// Makes one labor resource and gives each activity that the cost accounts reach, and that has a
// budget, one assignment to it. The resource is added before any budget is looked at, so the
// library holds it even when no assignment follows.
ResourceLibrary make_lump_sum_library(const Storepoint& storepoint) {
  ResourceLibrary library;
  const CostAccount& accounts = storepoint.costAccounts();
  std::vector<const Activity*> collected;
  accounts.activities(storepoint, collected);
  auto lumpSum = std::make_shared<Resource>("Lump Sum", ResourceType::Labor, "Dollars", 0.0, BaseUnit::Days, 1,
                                            currency_t{1000}, currency_t{0});
  library.addResource(lumpSum);
  std::vector<ResourceAssignment> assignments;
  for (const Activity* activity : collected) {
    const currency_t budget = activity->getBudgetedCost();
    // A zero budget adds nothing, while a negative one still makes an assignment. The second test
    // keeps one assignment per activity if the accounts list it more than once: the budget is read
    // from the activity, not from the account, so a repeat would count the whole amount again.
    if (budget.value == 0 || library.getAssignment(activity->getUuid(), lumpSum->uuid())) {
      continue;
    }
    ResourceAssignment assignment;
    assignment.activity = activity->getUuid();
    assignment.resource = lumpSum;
    assignment.fixedType = ResourceAssignment::FixedType::Total;
    // The divisor belongs to the currency_t{1000} the resource is made with, so change both or
    // neither. A budget value of 250000 gives an allocation of 250.0, and 250.0 times 1000 is the
    // budget again. The cast comes before the division to keep fractions: 1500 gives 1.5, not 1.
    assignment.allocation = static_cast<double>(budget.value) / 1000.0;
    assignment.accrueAt = ResourceAssignmentAccrueAt::Prorated;
    library.addAssignment(assignment);
  }
  return library;
}

// Writes one row per resource of the exported libraries. Rows point at the resources and the
// calendar, so the storepoint and lumpSum must stay alive until table.write returns.
bool write_rsrc_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                      const Storepoint& storepoint, const ResourceLibrary& lumpSum) {
  Table table("RSRC");
  for (const Column* column :
       {&resource::rsrc_id, &resource::parent_rsrc_id, &resource::guid, &resource::rsrc_seq_num, &resource::rsrc_name,
        &resource::rsrc_short_name, &resource::def_qty_per_hr, &resource::cost_qty_type, &resource::active_flag,
        &resource::auto_compute_acts_flag, &resource::def_cost_qty_link_flag, &resource::rsrc_type}) {
    table.addColumn(*column);
  }
  for (const ResourceLibrary* library : exported_libraries(options, storepoint, lumpSum)) {
    for (const auto& resource : library->resources()) {
      Row row = resource_row(context, options, *resource);
      // Every resource, the lump sum included, gets the storepoint's default calendar and the same
      // sequence number, so the sequence gives no order among resources. A source set here needs
      // its flag in members as well.
      row.calendar = storepoint.getDefaultCalendar();
      row.sequence = 100;
      row.members |= member::calendar | member::sequence;
      table.rows.push_back(std::move(row));
    }
  }
  return table.write(stream);
}

bool write_rsrcrate_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Storepoint& storepoint, const ResourceLibrary& lumpSum) {
  Table table("RSRCRATE");
  for (const Column* column : {&resource_rate::rsrc_rate_id, &resource::rsrc_id, &resource_rate::max_qty_per_hr,
                               &resource_rate::cost_per_qty}) {
    table.addColumn(*column);
  }
  for (const ResourceLibrary* library : exported_libraries(options, storepoint, lumpSum)) {
    for (const auto& resource : library->resources()) {
      Row row = resource_row(context, options, *resource);
      // A resource is its own rate source: row.resource and row.rate point to the same object,
      // which gives exactly one rate row per resource.
      row.rate = resource.get();
      row.members |= member::rate;
      table.rows.push_back(std::move(row));
    }
  }
  return table.write(stream);
}

// Walks library, then resource, then that resource's assignments, so the rows come grouped by
// resource and not by activity.
bool write_taskrsrc_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Storepoint& storepoint, const ResourceLibrary& lumpSum, const Project& project) {
  Table table("TASKRSRC");
  for (const Column* column : {&resource_assignment::taskrsrc_id,
                               &task::task_id,
                               &proj_id,
                               &resource::rsrc_id,
                               &resource_assignment::remain_qty,
                               &resource_assignment::target_qty,
                               &resource_assignment::remain_qty_per_hr,
                               &resource_assignment::target_qty_per_hr,
                               &resource_assignment::act_reg_qty,
                               &resource_assignment::target_cost,
                               &resource_assignment::act_reg_cost,
                               &resource_assignment::remain_cost,
                               &task::act_start_date,
                               &task::act_end_date,
                               &task::restart_date,
                               &task::reend_date,
                               &task::target_start_date,
                               &task::target_end_date,
                               &resource_assignment::rem_late_start_date,
                               &resource_assignment::rem_late_end_date,
                               &resource_assignment::rollup_dates_flag,
                               &resource_assignment::rate_type,
                               &resource_assignment::rsrc_type,
                               &resource_assignment::cost_per_qty_source_type,
                               &resource_assignment::cost_qty_link_flag,
                               &resource_assignment::cost_per_qty}) {
    table.addColumn(*column);
  }
  for (const ResourceLibrary* library : exported_libraries(options, storepoint, lumpSum)) {
    for (const auto& resource : library->resources()) {
      for (const ResourceAssignment& assignment : library->assignmentsOf(resource)) {
        // An assignment knows its activity only by uuid, which the storepoint may not hold. Such
        // an assignment is logged and skipped before a row is made, because the calendar choice
        // below dereferences the activity and the task columns draw on it.
        const Activity* activity = storepoint.findActivity(assignment.activity);
        if (!activity) {
          TVX_LOG_WARN("Invalid Activity requested \"{}\"", boost::uuids::to_string(assignment.activity));
          continue;
        }
        Row row = resource_row(context, options, *resource);
        row.assignment = assignment;
        row.activity = activity;
        // The activity's own calendar wins over the default one. write_task_table makes the same
        // choice, and the two must stay alike so that an activity's TASK and TASKRSRC rows rest on
        // the same calendar.
        row.calendar = activity->getOwnCalendar() ? activity->getOwnCalendar() : storepoint.getDefaultCalendar();
        row.project = &project;
        row.members |= member::assignment | member::activity | member::calendar | member::project;
        table.rows.push_back(std::move(row));
      }
    }
  }
  return table.write(stream);
}

} // namespace tvx::xer

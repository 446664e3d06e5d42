#pragma once

// XER activity budgets: the planned costs of an activity's TASKRSRC rows
// (target_cost) become its budgeted cost, so that the cost-account figures
// and the cost graphs show what the file plans to spend.

#include "tvx/convert/xer/xer_import_context.hpp"

namespace tvx {

// Sets the budgeted cost of every activity of the project whose assignment
// rows plan a cost: the sum of their target_cost, rounded to whole
// hundredths. Rows without a cost, of tasks the storepoint lacks, or of
// other projects are passed over; an activity without such rows keeps its
// budget. False when a row cannot be read.
bool importActivityBudgets(const XerImportContext& context);

} // namespace tvx

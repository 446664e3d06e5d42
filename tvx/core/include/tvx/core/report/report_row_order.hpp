#pragma once

// The order of an activity table's rows: one key, ascending, activities
// without a value last, ties in the storepoint's own order.

#include "tvx/core/activity_data/activity_data_target.hpp"

#include <string_view>
#include <vector>

namespace tvx {

class Activity;
class Layout;

// The field a "sort-by" key word names: "id", "description", "duration",
// "early-start", "early-finish", "late-start", "late-finish",
// "total-float", "cost-to-date", "budgeted-cost" (exact, whole text); Id for
// any other text.
ActivityDataTarget report_sort_target(std::string_view keyWord);

// Whether one activity's row comes before another's under the key: by
// natural ID order for Id, otherwise by the field's value read in the
// activity's own context with the report's layout.
class ReportRowLess {
public:
  ReportRowLess(ActivityDataTarget key, const Layout& layout) : key_(key), layout_(&layout) {}
  bool operator()(const Activity* a, const Activity* b) const;

private:
  ActivityDataTarget key_;
  const Layout* layout_;
};

// Sorts the rows stably by the key, reading each activity's value once.
void sort_report_rows(std::vector<Activity*>& rows, ActivityDataTarget key, const Layout& layout);

} // namespace tvx

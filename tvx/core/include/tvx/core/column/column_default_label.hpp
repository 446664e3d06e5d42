#pragma once

#include "tvx/core/column/column_data_tag.hpp"

#include <string>

namespace tvx {

class GanttLayout;
class Storepoint;

// The caption of a column the user has not named, with the names the
// storepoint gives codes, resources, user-defined fields and (through its
// project) storepoints: "Early Start", "Resource Crane Actual Units",
// "Activity Code Phase", "User Defined Owner"; "Baseline ", "Previous " or
// "{storepoint name} " before a field of another storepoint; "{} Variance";
// "Blank". Names no longer there read "Unknown" (logged).
std::string column_default_label(const ColumnDataTag& tag, const Storepoint& storepoint, const GanttLayout& layout);

} // namespace tvx

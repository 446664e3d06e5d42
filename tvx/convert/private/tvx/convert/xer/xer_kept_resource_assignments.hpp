#pragma once

// The TASKRSRC rows staging kept out of the staged table, as the resource
// import reads them: ids as the table would hold them (whole numbers as
// they are written), of the quantities whether each is NULL, and the
// target quantity as its REAL column holds it. Rows without a task id,
// which the import skips, are not kept.

#include <cstdint>
#include <vector>

namespace tvx {

struct XerKeptResourceAssignment {
  std::int64_t project = 0;
  // target_qty, when the row has one.
  double targetUnits = 0.0;
  std::int32_t taskId = 0;
  // rsrc_id, when the row has one.
  std::int32_t resourceId = 0;
  bool hasResource = false;
  bool hasRemainingUnits = false;
  bool hasTargetUnits = false;
  bool hasRemainingUnitsPerHour = false;
  bool hasTargetUnitsPerHour = false;
};

// In the file's order (the rowids the table would give them).
using XerKeptResourceAssignments = std::vector<XerKeptResourceAssignment>;

} // namespace tvx

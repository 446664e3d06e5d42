#pragma once

// The TASKACTV rows staging kept out of the staged table, as the activity
// code import reads them: rows of whole ids, which the table would hold as
// they are written.

#include <cstdint>
#include <vector>

namespace tvx {

struct XerKeptAssignment {
  std::int64_t project = 0;
  std::int32_t typeId = 0;
  std::int32_t valueId = 0;
  std::int32_t taskId = 0;
};

// In the file's order (the rowids the table would give them).
using XerKeptAssignments = std::vector<XerKeptAssignment>;

} // namespace tvx

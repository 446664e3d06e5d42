#pragma once

// XER export: one storepoint of a project written as an XER file (header
// line, fifteen tables, "%E"), Windows-1252 text with CR LF line ends.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace tvx {

class GanttLayout;
class Project;

// The choices of the XER export dialog.
struct XerExportOptions {
  // The name and short name of the exported project (the root WBS node).
  std::string projectName;
  std::string shortName;
  // 0: WBS from the codes named "WBS Level <n>"; 1: from the codes the
  // layout displays; 2 (and any other value): no WBS.
  std::int32_t wbsGeneration = 0;
  // 0: cost-account budgets become assignments of a "Lump Sum" resource;
  // 1: cost accounts are not exported.
  std::int32_t costAccounts = 1;
  // 0: percent complete by duration; 1: physical.
  std::int32_t percentCompleteType = 0;
  // 0: remaining and original durations of unstarted activities are linked.
  std::int32_t durationLink = 0;
};

// Writes the storepoint the layout shows. The stream should be binary: line
// ends are written as CR LF. The header's date is today by the program's
// clock. False, logged, when the layout shows no storepoint or the stream
// failed.
bool export_xer(Project& project, GanttLayout& layout, std::ostream& stream, XerExportOptions options);

// The same into a file written atomically: the target keeps its old content
// unless the whole export reached the disk. False (logged, and `error` set
// when given) when the export or the file failed.
bool export_xer_file(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                     XerExportOptions options, std::error_code* error = nullptr);

} // namespace tvx

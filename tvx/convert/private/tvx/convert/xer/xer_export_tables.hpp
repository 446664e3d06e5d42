#pragma once

// The table writers of the XER export, the WBS built for it and the
// lump-sum resource made of the cost accounts. Each writer builds its
// table, writes it and returns whether the stream took it.

#include "tvx/convert/xer/xer_export_records.hpp"
#include "tvx/core/resource/resource_library.hpp"

#include <memory>
#include <ostream>

namespace tvx::xer {

// The WBS: mode 0 from the codes named "WBS Level <n>" (by ascending n;
// level 1 is the root itself when every activity holds one value of it, as
// after an XER import),
// 1 from the codes the layout displays, any other value none (the root
// alone). The root's short name and name are the options' shortName and
// projectName.
std::unique_ptr<WbsNode> build_wbs(Project& project, GanttLayout& layout, const XerExportOptions& options,
                                   std::int32_t mode);

// One "Lump Sum" resource with an assignment (units = budget) for each
// activity of the cost-account tree whose budget is not zero.
ResourceLibrary make_lump_sum_library(const Storepoint& storepoint);

// Whether a code is exported as a code (its name does not begin with
// "WBS Level ").
bool is_exported_code(const ActivityCode& code);

bool write_obs_table(std::ostream& stream, XerExportOptions options, ExportContext& context, const ObsEntry& obs);
bool write_project_table(std::ostream& stream, XerExportOptions options, ExportContext& context, const Project& project,
                         GanttLayout& layout, const Storepoint& storepoint, const WbsNode& root);
bool write_calendar_table(std::ostream& stream, XerExportOptions options, ExportContext& context,
                          const Project& project, const Storepoint& storepoint);
bool write_schedoptions_table(std::ostream& stream, XerExportOptions options, ExportContext& context,
                              const Project& project, const Storepoint& storepoint);
bool write_taskpred_table(std::ostream& stream, XerExportOptions options, ExportContext& context,
                          const Project& project, const Storepoint& storepoint);
bool write_projwbs_table(std::ostream& stream, ExportContext& context, XerExportOptions options, const WbsNode& root,
                         const Project& project, const ObsEntry& obs);
bool write_task_table(std::ostream& stream, ExportContext& context, XerExportOptions options, const WbsNode& root,
                      const Project& project, const Storepoint& storepoint, const ResourceLibrary& lumpSum);
bool write_actvtype_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Project& project, const Storepoint& storepoint);
bool write_actvcode_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Project& project, const Storepoint& storepoint);
bool write_taskactv_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Project& project, const Storepoint& storepoint);
bool write_rsrc_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                      const Storepoint& storepoint, const ResourceLibrary& lumpSum);
bool write_rsrcrate_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Storepoint& storepoint, const ResourceLibrary& lumpSum);
bool write_taskrsrc_table(std::ostream& stream, ExportContext& context, XerExportOptions options,
                          const Storepoint& storepoint, const ResourceLibrary& lumpSum, const Project& project);

} // namespace tvx::xer

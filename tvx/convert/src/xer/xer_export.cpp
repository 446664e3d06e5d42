/*
 * Writes the storepoint shown by a layout as XER text: a header line, the tables in a fixed order
 * and a closing %E. export_xer() first builds what the tables share, namely the id context, the
 * WBS tree and the lump-sum library, then passes the same objects to the table writers that need
 * them. The first writer to return false stops the rest. export_xer_file() runs the same export
 * inside an atomic file write.
 */
#include "tvx/convert/xer/xer_export.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_export_records.hpp"
#include "tvx/convert/xer/xer_export_tables.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"

#include <array>
#include <string>
#include <string_view>

namespace tvx {
namespace {

bool write_xer_header(std::ostream& stream) {
  std::string line = "ERMHDR\t7.0\t";
  // The date is today's by the local clock, without a time, so exports of an unchanged project
  // differ here from day to day.
  line += xer::date_to_str(DateTime(local_today()), false);
  line += "\tProject\tadmin\tAdministrator\tdbxDatabaseNoName\tProject Management\tUSD";
  line += xer::xer_line_end;
  stream.write(line.data(), static_cast<std::streamsize>(line.size()));
  return !stream.fail();
}

// A table that the export always writes without rows.
bool write_xer_empty_table(std::ostream& stream, std::string_view name,
                           std::initializer_list<std::string_view> fields) {
  std::string text = "%T\t" + std::string(name);
  text += xer::xer_line_end;
  text += "%F";
  for (const std::string_view field : fields) {
    // The tab goes before each field, which parts the first one from %F and leaves none at the
    // line's end: "%F", then tab "udf_type_id", tab "table_name" and so on.
    text += '\t';
    text += field;
  }
  text += xer::xer_line_end;
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  return !stream.fail();
}

} // namespace

bool export_xer(Project& project, GanttLayout& layout, std::ostream& stream, XerExportOptions options) {
  const Storepoint* storepoint = layout.getStorepoint();
  // Checked before anything is written, so this failure leaves the stream untouched.
  if (!storepoint) {
    TVX_LOG_ERROR("XER export: the layout '{}' shows no storepoint", layout.getName());
    return false;
  }
  // One context has to serve the whole export, because tables refer to each other by the ids it
  // gives: a TASKPRED row names its two activities through it.
  xer::ExportContext context;
  context.reserve(xer::member::activity, storepoint->activityCount());
  const xer::ObsEntry obs;
  // The tree and the library below are passed on by reference, so both must live until the last
  // table is written.
  const std::unique_ptr<xer::WbsNode> root = xer::build_wbs(project, layout, options, options.wbsGeneration);
  const ResourceLibrary lumpSum = xer::make_lump_sum_library(*storepoint);

  // Each table stops the export once the stream has failed.
  bool ok = write_xer_header(stream);
  ok = ok && xer::write_obs_table(stream, options, context, obs);
  ok = ok &&
       write_xer_empty_table(stream, "UDFTYPE",
                             {"udf_type_id", "table_name", "udf_type_name", "udf_type_label", "logical_data_type"});
  ok = ok && xer::write_project_table(stream, options, context, project, layout, *storepoint, *root);
  ok = ok && xer::write_calendar_table(stream, options, context, project, *storepoint);
  ok = ok && xer::write_schedoptions_table(stream, options, context, project, *storepoint);
  ok = ok && xer::write_projwbs_table(stream, context, options, *root, project, obs);
  ok = ok && xer::write_rsrc_table(stream, context, options, *storepoint, lumpSum);
  ok = ok && xer::write_rsrcrate_table(stream, context, options, *storepoint, lumpSum);
  ok = ok && xer::write_task_table(stream, context, options, *root, project, *storepoint, lumpSum);
  ok = ok && xer::write_actvcode_table(stream, context, options, project, *storepoint);
  ok = ok && xer::write_taskpred_table(stream, options, context, project, *storepoint);
  ok = ok && xer::write_taskrsrc_table(stream, context, options, *storepoint, lumpSum, project);
  ok = ok && xer::write_taskactv_table(stream, context, options, project, *storepoint);
  ok = ok && xer::write_actvtype_table(stream, context, options, project, *storepoint);
  ok = ok && write_xer_empty_table(stream, "UDFVALUE",
                                   {"udf_type_id", "fk_id", "proj_id", "udf_date", "udf_text", "udf_number"});
  // The end mark is written only after every table has succeeded; a broken-off export therefore
  // lacks it.
  if (ok) {
    stream.write("%E", 2);
    // Flushed before the test below, since a buffered write may fail only now.
    stream.flush();
  }
  if (!ok || stream.fail()) {
    TVX_LOG_ERROR("XER export of storepoint '{}' failed: the file could not be written", storepoint->getName());
    return false;
  }
  return true;
}

bool export_xer_file(Project& project, GanttLayout& layout, const std::filesystem::path& target,
                     XerExportOptions options, std::error_code* error) {
  // The callback moves the options out of the parameter, so it is meant to be called once.
  return write_file_atomically(
      target, [&](std::ostream& stream) { return export_xer(project, layout, stream, std::move(options)); }, error);
}

} // namespace tvx

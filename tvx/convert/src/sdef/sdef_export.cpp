/*
 * Runs the whole SDEF export: it assigns calendar codes and activity IDs, then writes the record
 * groups in a fixed order through one buffered output. The record writers share the two code
 * tables, which is how a PRED or PROG line names an activity exactly as its ACTV line does.
 * Success is judged once, from the state of the stream after everything has been flushed.
 */
#include "tvx/convert/sdef/sdef_export.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/sdef/sdef_activity_records.hpp"
#include "tvx/convert/sdef/sdef_calendar_records.hpp"
#include "tvx/convert/sdef/sdef_codes.hpp"
#include "tvx/convert/sdef/sdef_output.hpp"
#include "tvx/convert/sdef/sdef_progress_records.hpp"
#include "tvx/convert/sdef/sdef_project_records.hpp"
#include "tvx/convert/sdef/sdef_relationship_records.hpp"
#include "tvx/convert/sdef/sdef_unit_records.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <ostream>

namespace tvx {

bool export_sdef(const Project& project, const Storepoint& storepoint, std::ostream& stream,
                 const SdefExportSettings& settings) {
  SdefCalendarCodes calendars;
  SdefActivityIds ids;
  // Must come before any writer runs, since they only read these tables.
  sdef_assign_codes(storepoint, settings, calendars, ids);

  std::uint64_t bytes = 0;
  {
    // The inner block ends the buffer's life before the stream is checked, so no bytes can reach
    // the stream after the verdict.
    SdefOutput out(stream);
    sdef_write_volm(out);
    sdef_write_proj(storepoint, out, settings);
    sdef_write_cldr(storepoint, out, calendars);
    sdef_write_holi(storepoint, out, settings, calendars);
    sdef_write_actv(storepoint, out, settings, calendars, ids);
    sdef_write_pred(storepoint, out, ids);
    sdef_write_unit(storepoint, out, ids);
    sdef_write_prog(project, out, ids);
    sdef_write_end(out);
    out.flush();
    bytes = out.bytesWritten();
  }
  // Pushes out what the stream itself still buffers, so that a late write error shows in fail().
  stream.flush();
  if (stream.fail()) {
    TVX_LOG_ERROR("SDEF export of '{}' failed: the output did not take its {} bytes", storepoint.getName(), bytes);
    return false;
  }
  return true;
}

// The export's result is returned from the callback, which lets the atomic writer know whether the
// content is complete.
bool export_sdef_file(const Project& project, const Storepoint& storepoint, const std::filesystem::path& path,
                      const SdefExportSettings& settings, std::error_code* error) {
  return write_file_atomically(
      path, [&](std::ostream& stream) { return export_sdef(project, storepoint, stream, settings); }, error);
}

} // namespace tvx

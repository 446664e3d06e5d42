/*
 * Writes the single records that frame the export: the volume line, the project line with its
 * dates and contract texts, and the end line.
 */
#include "tvx/convert/sdef/sdef_project_records.hpp"

#include "tvx/convert/sdef/sdef_dates.hpp"
#include "tvx/convert/sdef/sdef_output.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx {

void sdef_write_volm(SdefOutput& out) {
  out.record("VOLM").number(1, 2).endLine();
}

// A finish date set on the storepoint wins over the computed one. With neither a set date nor
// activities the result is not a date, which passes through the end-day step and becomes a blank
// column.
DateTime sdef_proj_finish(const Storepoint& storepoint) {
  if (!storepoint.getFinishDate().is_not_a_date_time()) {
    return storepoint.getFinishDate();
  }
  if (storepoint.activityCount() > 0) {
    return storepoint.projectFinish();
  }
  return DateTime();
}

// The texts from the settings are padded but not cut, so one longer than its width shifts the
// columns after it.
void sdef_write_proj(const Storepoint& storepoint, SdefOutput& out, const SdefExportSettings& settings) {
  out.record("PROJ")
      .text(sdef_date_text(storepoint.getDataDate()), 7)
      .text(settings.project_identifier, 4)
      .text(settings.project_name, 48)
      .text(settings.contractor_name, 36)
      .text("P", 1)
      .text(settings.contract_number, 6)
      .text(sdef_date_text(storepoint.getStartDate()), 7)
      .text(sdef_date_text(sdef_project_end_day(sdef_proj_finish(storepoint))), 7)
      .endLine();
}

void sdef_write_end(SdefOutput& out) {
  out.record("END").endLine();
}

} // namespace tvx

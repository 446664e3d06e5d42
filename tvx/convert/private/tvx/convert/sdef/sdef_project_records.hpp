#pragma once

// The SDEF records without schedule data: VOLM (volume), PROJ (project) and
// END.

#include "tvx/core/project/sdef_export_settings.hpp"
#include "tvx/core/time/span.hpp"

namespace tvx {

class SdefOutput;
class Storepoint;

// "VOLM  1": the export writes a single volume.
void sdef_write_volm(SdefOutput& out);

// The finish whose project end day the PROJ record gives: the stored finish
// when set, else the latest current finish of the activities, else
// not-a-date-time.
DateTime sdef_proj_finish(const Storepoint& storepoint);

// The PROJ line: data date, the four texts of the settings written whole,
// "P", the stored start date and the project end day of sdef_proj_finish.
void sdef_write_proj(const Storepoint& storepoint, SdefOutput& out, const SdefExportSettings& settings);

// "END", the last line.
void sdef_write_end(SdefOutput& out);

} // namespace tvx

#pragma once

// The SDEF activity (ACTV) record.

#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/project/sdef_export_settings.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

class SdefActivityIds;
class SdefCalendarCodes;
class SdefOutput;
class Storepoint;

// The constraint code of a constraint type: "ES" and "LF" always; "EF",
// "MS", "MF" and "LS" only with extended constraint types; nothing for as
// soon and as late as possible (and for a type outside the list).
std::optional<std::string_view> sdef_constraint_code(ConstraintType type, bool extendedConstraintTypes);

// The Workers Per Day number of a code value's name: a whole decimal number
// with an optional sign and nothing else, within the 32-bit range; 1000 and
// more become 999; any other text gives 0.
std::int32_t sdef_workers_per_day(std::string_view name);

// One ACTV line per activity, in natural ID order.
void sdef_write_actv(const Storepoint& storepoint, SdefOutput& out, const SdefExportSettings& settings,
                     const SdefCalendarCodes& calendars, const SdefActivityIds& ids);

} // namespace tvx

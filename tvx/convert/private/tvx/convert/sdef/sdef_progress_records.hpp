#pragma once

// The SDEF progress (PROG) record.

namespace tvx {

class Project;
class SdefActivityIds;
class SdefOutput;

// One PROG line per activity, in natural ID order: actual dates, remaining
// duration, budgeted cost, cost to date under the project's kind, stored
// material (0.00), the early and late dates still to come and the total
// float with its sign.
void sdef_write_prog(const Project& project, SdefOutput& out, const SdefActivityIds& ids);

} // namespace tvx

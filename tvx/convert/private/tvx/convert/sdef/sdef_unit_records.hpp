#pragma once

// The SDEF unit (UNIT) record: the resource quantities of an activity whose
// cost comes from its resources.

#include "tvx/core/values/currency.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tvx {

class Activity;
class SdefActivityIds;
class SdefOutput;
class Storepoint;

// The three-letter unit of measure of a set of units labels: the only label
// (or "HR" for none or several), trimmed; one longer than three bytes loses
// its vowels and is kept to its first three bytes, trimmed again; "HR" when
// nothing is left.
std::string sdef_unit_of_measure(const std::set<std::string>& labels);

// The quantities of one UNIT line.
struct SdefUnitQuantities {
  double total = 0.0;
  double toDate = 0.0;
  currency_t cost;
  std::set<std::string> labels;
};

// The activity's quantities from its resource assignments.
SdefUnitQuantities sdef_unit_quantities(const Storepoint& storepoint, const Activity& activity);

// A UNIT line for every activity, in natural ID order, that has no budgeted
// cost of its own and a total quantity of at least 0.0001.
void sdef_write_unit(const Storepoint& storepoint, SdefOutput& out, const SdefActivityIds& ids);

} // namespace tvx

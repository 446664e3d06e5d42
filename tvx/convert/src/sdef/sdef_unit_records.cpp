/*
 * Writes one UNIT record for an activity whose budgeted cost is zero and whose assigned quantity
 * is large enough to show, in the order of the id list. The assignments are first summed into
 * total, to-date quantity, cost and a set of unit labels. The record is then built from those
 * sums, with the label set reduced to one short unit.
 */
#include "tvx/convert/sdef/sdef_unit_records.hpp"

#include "tvx/convert/sdef/sdef_codes.hpp"
#include "tvx/convert/sdef/sdef_output.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <cmath>

namespace tvx {
namespace {

constexpr double sdef_least_quantity = 0.0001;

bool sdef_is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view sdef_trim(std::string_view text) {
  while (!text.empty() && sdef_is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && sdef_is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool sdef_is_vowel(char c) {
  return std::string_view("aeiouAEIOU").find(c) != std::string_view::npos;
}

} // namespace

// No label, or two or more different ones, gives "HR", as no single unit fits the sum. "Tonnes"
// loses its vowels to become "Tnns" and is cut to "Tnn"; a long label of vowels alone ends up
// empty and also gives "HR".
std::string sdef_unit_of_measure(const std::set<std::string>& labels) {
  std::string unit(sdef_trim(labels.size() == 1 ? std::string_view(*labels.begin()) : std::string_view("HR")));
  if (unit.size() > 3) {
    std::erase_if(unit, sdef_is_vowel);
    // The cut can leave a blank at the end: "sq ft" gives "sq ", then "sq".
    unit = std::string(sdef_trim(std::string_view(unit).substr(0, 3)));
  }
  return unit.empty() ? std::string("HR") : unit;
}

SdefUnitQuantities sdef_unit_quantities(const Storepoint& storepoint, const Activity& activity) {
  SdefUnitQuantities quantities;
  const double percent = activity.getPhysicalPercentComplete().value;
  for (const ResourceAssignment& assignment : storepoint.resources().assignmentsOfActivity(activity.getUuid())) {
    // A Base allocation is multiplied by the duration: 2 over a count of 5 gives 10. Other types
    // already hold the whole quantity.
    const double quantity =
        assignment.fixedType == ResourceAssignment::FixedType::Base
            ? assignment.allocation * static_cast<double>(activity.getAtCompletionDuration().count)
            : assignment.allocation;
    quantities.total += quantity;
    quantities.toDate += quantity * percent;
    // Without a resource an assignment still counts in the quantities but adds no cost or label.
    // The cost per use is added once per assignment, whatever its quantity.
    if (assignment.resource) {
      quantities.cost += assignment.resource->monetaryRate() * quantity;
      quantities.cost += assignment.resource->monetaryCostPerUse();
      quantities.labels.insert(assignment.resource->unitsLabel());
    }
  }
  return quantities;
}

void sdef_write_unit(const Storepoint& storepoint, SdefOutput& out, const SdefActivityIds& ids) {
  for (std::size_t position = 0; position < ids.size(); ++position) {
    const Activity& activity = *ids.order()[position];
    if (activity.getBudgetedCost() != currency_t{}) {
      continue;
    }
    const SdefUnitQuantities quantities = sdef_unit_quantities(storepoint, activity);
    // Written as a negation so that a NaN total is skipped too.
    if (!(quantities.total >= sdef_least_quantity)) {
      continue;
    }
    const double costPerUnit = std::fabs(quantities.total) <= sdef_least_quantity
                                   ? 0.0
                                   : static_cast<double>((quantities.cost / quantities.total).value) / 1000.0;
    out.record("UNIT")
        .text(ids.idAt(position), 10)
        .decimal(quantities.total, 4, 13)
        .decimal(costPerUnit, 4, 13)
        .decimal(quantities.toDate, 4, 13)
        .text(sdef_unit_of_measure(quantities.labels), 3)
        .endLine();
  }
}

} // namespace tvx

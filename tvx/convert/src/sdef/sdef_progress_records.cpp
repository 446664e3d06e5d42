/*
 * Writes one PROG line per activity, in the same order and with the same IDs as the ACTV lines.
 * Whether the activity has started and finished decides which date columns are filled: the current
 * start and finish move between an actual and a planned column, and the late dates appear only
 * while the event is still ahead.
 */
#include "tvx/convert/sdef/sdef_progress_records.hpp"

#include "tvx/convert/sdef/sdef_codes.hpp"
#include "tvx/convert/sdef/sdef_dates.hpp"
#include "tvx/convert/sdef/sdef_output.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"

#include <string>

namespace tvx {
namespace {

// Amounts are held in thousandths: 12500 becomes 12.5 and is printed as 12.50.
double sdef_currency_units(currency_t amount) { return static_cast<double>(amount.value) / 1000.0; }

} // namespace

void sdef_write_prog(const Project& project, SdefOutput& out, const SdefActivityIds& ids) {
  const CostToDateCalculation kind = project.costToDateCalculation();
  for (std::size_t position = 0; position < ids.size(); ++position) {
    const Activity& activity = *ids.order()[position];
    const bool started = activity.isStarted();
    const bool finished = activity.isFinished();
    const std::int64_t totalFloat = activity.getTotalFloat().count;
    std::string sign;
    std::string floatText;
    // Both stay empty for a finished activity, which leaves its float columns blank.
    if (!finished) {
      // Sign and size go into separate columns: -5 gives "-" and "5", while 0 gives a blank sign
      // and "0".
      sign = totalFloat > 0 ? "+" : totalFloat < 0 ? "-" : "";
      floatText = std::to_string(totalFloat < 0 ? -totalFloat : totalFloat);
    }
    out.record("PROG")
        .text(ids.idAt(position), 10)
        .text(started ? sdef_date_text(activity.currentStart()) : std::string(), 7)
        .text(finished ? sdef_date_text(activity.currentFinish()) : std::string(), 7)
        .text(std::to_string(activity.getRemainingDuration().count), 3)
        .decimal(sdef_currency_units(activity.getBudgetedCost()), 2, 12)
        .decimal(sdef_currency_units(activity.getCostToDate(kind)), 2, 12)
        .decimal(0.0, 2, 12)
        .text(started ? std::string() : sdef_date_text(activity.currentStart()), 7)
        .text(finished ? std::string() : sdef_date_text(activity.currentFinish()), 7)
        .text(started ? std::string() : sdef_date_text(activity.lateStart()), 7)
        .text(finished ? std::string() : sdef_date_text(activity.lateFinish()), 7)
        .text(sign, 1)
        .text(floatText, 3)
        .endLine();
  }
}

} // namespace tvx

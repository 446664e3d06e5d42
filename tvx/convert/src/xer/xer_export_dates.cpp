/*
 * Turns schedule dates into the text of XER fields and leaves a field empty when its date is
 * special or outside the supported years. The three export functions share one range check, which
 * logs a warning with the field's name, and differ only in the form they write. is_exportable_date
 * applies the same limits silently, for callers that must choose between dates first.
 */
#include "tvx/convert/xer/xer_export_dates.hpp"

#include "tvx/convert/xer/staged_value_verdict.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace tvx::xer {
namespace {

// The first moment of the earliest year and of the year after the latest.
const DateTime earliest_exported_moment(Date(xer_earliest_year, 1, 1));
// An exclusive bound, so that the whole last day of the latest year still passes.
const DateTime end_of_exported_years(Date(xer_latest_year + 1, 1, 1));

bool exportable_date(DateTime t, std::string_view field) {
  // Comes before the range test so that a missing or infinite date is left empty without a
  // warning.
  if (t.is_special()) {
    return false;
  }
  if (t < earliest_exported_moment || t >= end_of_exported_years) {
    TVX_LOG_WARN("XER export: the {} {} lies outside the years {} to {} and is left empty", field, date_to_str(t, true),
                 xer_earliest_year, xer_latest_year);
    return false;
  }
  return true;
}

} // namespace

bool is_exportable_date(DateTime t) {
  return !t.is_special() && t >= earliest_exported_moment && t < end_of_exported_years;
}

std::string export_start_text(DateTime t, std::string_view field) {
  return exportable_date(t, field) ? start_date_to_str(t, true) : std::string();
}

std::string export_finish_text(DateTime t, std::string_view field) {
  return exportable_date(t, field) ? end_date_to_str(t) : std::string();
}

std::string export_moment_text(DateTime t, std::string_view field) {
  return exportable_date(t, field) ? date_to_str(t, true) : std::string();
}

} // namespace tvx::xer

#pragma once

// The SDEF calendar (CLDR) and holiday (HOLI) records.

#include "tvx/core/project/sdef_export_settings.hpp"

#include <set>
#include <string>

namespace tvx {

class Calendar;
class SdefCalendarCodes;
class SdefOutput;
class Storepoint;

// "YYYYYYY" from Sunday to Saturday, with "N" at the weekday of each weekly
// day off (the only rules the mask shows).
std::string sdef_workday_mask(const Calendar& calendar);

// The holiday texts of the calendar, in byte order: the dated non-work days
// of its daily, weekly, monthly and yearly rules between the project start
// and the day before the project end day, and a yearless text for an
// open-ended yearly rule (or monthly every 12 months) that starts by the
// year after the project start, when the settings ask for yearless holidays.
std::set<std::string> sdef_holidays(const Storepoint& storepoint, const Calendar& calendar,
                                    const SdefExportSettings& settings);

// One CLDR line per calendar of the storepoint, in list order.
void sdef_write_cldr(const Storepoint& storepoint, SdefOutput& out, const SdefCalendarCodes& codes);

// The HOLI lines of every calendar with holidays, fifteen dates a line.
void sdef_write_holi(const Storepoint& storepoint, SdefOutput& out, const SdefExportSettings& settings,
                     const SdefCalendarCodes& codes);

} // namespace tvx

/*
 * Converts raw P3 values into the program's text, dates and spans, and uses these conversions to
 * import the project header. importProjectInfo reads the header through the reader, settles the
 * base unit and then copies title, dates and duration logic into the project and its current
 * storepoint. The base unit it hands back is the one from_p3 needs for durations and lags, so it
 * has to run before the phases that convert them.
 */
#include "tvx/convert/p3/p3_import_phases.hpp"

#include "tvx/convert/p3/p3_table_reader.hpp"
#include "tvx/convert/text/code_page.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cmath>

namespace tvx {

// The whole width is passed on; a zero byte does not end the text here.
std::string text_from_p3(const char* bytes, std::size_t width) { return text_from_p3(std::string_view(bytes, width)); }

std::string text_from_p3(std::string_view text) {
  // Control characters go first, so that blanks standing before them are at the end of the text
  // when it is trimmed.
  std::string converted = remove_cntrl(latin1_to_utf8(text));
  boost::algorithm::trim(converted);
  return converted;
}

bool p3_valid_date(std::int32_t day, std::int32_t month, std::int32_t year) {
  // The ranges are tested before the casts, because a negative number would wrap to a large
  // unsigned one.
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1400 || year > 9999) {
    return false;
  }
  return day <= boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                         static_cast<unsigned short>(month));
}

Date p3_checked_date(std::int32_t day, std::int32_t month, std::int32_t year) {
  // The date library checks each part and names the one that is wrong.
  if (year < 1400 || year > 9999) {
    throw boost::gregorian::bad_year();
  }
  if (month < 1 || month > 12) {
    throw boost::gregorian::bad_month();
  }
  if (day < 1 || day > 31) {
    throw boost::gregorian::bad_day_of_month();
  }
  return Date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
              static_cast<unsigned short>(day));
}

// A valid date passes unchanged. February with a day above 28 becomes the 28th, or throws if the
// year is outside 1400 to 9999. Otherwise each part is clamped on its own: 31 April 2020 gives 28
// April 2020, and a date of three zeros gives 1 January 1500.
Date date_from_p3(const P3Date& date) {
  if (p3_valid_date(date.day, date.month, date.year)) {
    return Date(static_cast<unsigned short>(date.year), static_cast<unsigned short>(date.month),
                static_cast<unsigned short>(date.day));
  }
  if (date.month == 2 && date.day > 28) {
    return p3_checked_date(28, 2, date.year);
  }
  return Date(static_cast<unsigned short>(std::clamp(date.year, 1500, 5000)),
              static_cast<unsigned short>(std::clamp(date.month, 1, 12)),
              static_cast<unsigned short>(std::clamp(date.day, 1, 28)));
}

BaseSpan from_p3(std::int16_t duration, std::uint8_t baseUnit) {
  if (baseUnit == 2) {
    // Eight units make a day, rounded to the nearest with halves away from zero: 12 gives 2 days,
    // -12 gives -2 and 3 gives 0.
    return BaseSpan{static_cast<std::int32_t>(std::lround(duration * 0.125)), BaseUnit::Days};
  }
  if (baseUnit != 3) {
    TVX_LOG_ERROR("Unsupported P3 base unit");
  }
  return BaseSpan{duration, BaseUnit::Days};
}

P3ProjectInfoOutcome importProjectInfo(Project& project, p3import& reader, const std::string& projectName,
                                       const std::filesystem::path& folder, std::uint8_t& baseUnit) {
  Storepoint& storepoint = *project.currentStorepoint();
  {
    // Set before the header is read, so they apply even if the import stops below.
    SchedulingOptions& options = storepoint.options();
    options.statusOn = StatusOn::Current;
    options.lagCalendar = LagCalendar::Predecessor;
  }
  if (!reader.getProjInfo(projectName, folder)) {
    TVX_LOG_ERROR("P3/Suretrak import error: Could not retrieve ProjInfo");
    return P3ProjectInfoOutcome::NotRead;
  }
  // Only planning units 5 and 3 are accepted; otherwise baseUnit keeps the caller's value and
  // nothing of the header is stored in the project.
  switch (reader.planningUnit) {
  case 5:
    baseUnit = 3;
    break;
  case 3:
    baseUnit = 2;
    break;
  case 6:
    TVX_LOG_ERROR("P3/Suretrak import error: project uses weekly calendars");
    return P3ProjectInfoOutcome::Unsupported;
  case 7:
    TVX_LOG_ERROR("P3/Suretrak import error: project uses monthly calendars");
    return P3ProjectInfoOutcome::Unsupported;
  default:
    return P3ProjectInfoOutcome::Unsupported;
  }
  project.setTitle(projectName);
  project.setDescription(reader.title);
  // Changed as a copy and set back whole, so the other properties keep their values.
  ProjectProperties properties = project.properties();
  properties.creationDate = DateTime(date_from_p3(reader.creationDate));
  project.setProperties(properties);
  storepoint.setStartDate(DateTime(date_from_p3(reader.startDate)));
  storepoint.setDataDate(DateTime(date_from_p3(reader.dataDate)));
  storepoint.options().progressContinuity =
      reader.interruptible ? ProgressContinuity::Interruptible : ProgressContinuity::Contiguous;
  TVX_LOG_INFO("Project:");
  TVX_LOG_INFO("- Title: {}", project.title());
  TVX_LOG_INFO("- Description: {}", project.description());
  TVX_LOG_INFO("- Creation Date: {}", boost::gregorian::to_iso_extended_string(date_from_p3(reader.creationDate)));
  TVX_LOG_INFO("- Project Start: {}", boost::gregorian::to_iso_extended_string(storepoint.getStartDate().date()));
  TVX_LOG_INFO("- Data Date: {}", boost::gregorian::to_iso_extended_string(storepoint.getDataDate().date()));
  TVX_LOG_INFO("- Durations Logic: {}", reader.interruptible ? "Interruptible" : "Contiguous");
  return P3ProjectInfoOutcome::Done;
}

} // namespace tvx

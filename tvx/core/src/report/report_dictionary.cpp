/*
 * Produces the key and value pairs that describe a project in a report: titles, dates, checker
 * state, day counts, progress and costs. Values are read from the project and the storepoint,
 * formatted with the layout's date format where they are dates, and escaped for HTML on the way
 * into the list. A figure that has no source still gets its entry, with an empty text, a word or a
 * fallback number, so the set of keys is the same for each project.
 */
#include "tvx/core/report/report_dictionary.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/report/html_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/time/base_unit_label.hpp"
#include "tvx/core/values/currency.hpp"

#include <algorithm>
#include <cmath>

namespace tvx {
namespace {

using boost::posix_time::ptime;

std::string report_date_text(const Layout& layout, ptime time) {
  // A special time, such as not-a-date-time, has no calendar date to format and gives an empty
  // text.
  if (time.is_special()) {
    return {};
  }
  return std::string(layout.dateFormat().formatDate(time.date()));
}

// Whole percent, truncated toward zero.
std::int64_t truncated_percent(double part, double whole) {
  // The whole must not be zero; the caller tests the budget first. For 1999 of 2000 the share is
  // 99.95 and the result 99, so 100 is not shown before it is reached.
  return static_cast<std::int64_t>(std::trunc(part * 100.0 / whole));
}

} // namespace

std::vector<ReportDictionaryEntry> report_dictionary_entries(const Project& project, const Layout& layout,
                                                             const Storepoint& storepoint,
                                                             boost::gregorian::date today) {
  std::vector<ReportDictionaryEntry> entries;
  entries.reserve(26);
  // Every entry goes through here and is escaped once, so callers pass plain text.
  const auto add = [&entries](const char* key, std::string value) {
    entries.emplace_back(key, escape_html(value));
  };

  add("project_title", project.title());
  add("run_date", today.is_special() ? std::string() : std::string(layout.dateFormat().formatDate(today)));
  add("data_date", report_date_text(layout, storepoint.getDataDate()));
  add("project_start", report_date_text(layout, storepoint.getStartDate()));
  // The storepoint's own finish date is preferred; the project finish it computes is used when
  // none is set.
  const ptime finish =
      storepoint.getFinishDate().is_special() ? storepoint.projectFinish() : storepoint.getFinishDate();
  add("project_finish", report_date_text(layout, finish));

  const std::optional<CPMCheckerResults>& checked = project.checkerResults();
  // A record without a real date counts as no run, the same rule cpm_check_result_text applies.
  const bool checkerRan = checked.has_value() && !checked->date.is_special();
  add("cpm_checker_result", !checkerRan ? "Unknown" : (checked->passed ? "Passed" : "Failed"));
  add("cpm_checker_run_date", checkerRan ? report_date_text(layout, checked->date) : std::string("Never"));

  const Calendar* calendar = storepoint.getDefaultCalendar();
  add("calendar", calendar != nullptr ? calendar->name() : std::string());
  add("base_units", std::string(base_unit_label(project.baseUnit())));

  // The day counts use the finish above; with none at all they are 0.
  add("calendar_days_total", std::to_string(storepoint.calendarDaysTotal()));
  add("calendar_days_remaining", std::to_string(storepoint.remainingCalendarDays(storepoint.getDataDate())));
  add("work_days_total", std::to_string(storepoint.workingDaysTotal()));
  add("work_days_remaining", std::to_string(storepoint.workingDaysRemaining(storepoint.getDataDate())));

  const std::int64_t crewTotal = storepoint.totalCrewDays();
  const std::int64_t crewRemaining = storepoint.remainingCrewDays();
  // A project without crew days counts as complete, which also avoids dividing by zero.
  std::int64_t percentComplete = 100;
  if (crewTotal != 0) {
    const double done =
        std::clamp(1.0 - static_cast<double>(crewRemaining) / static_cast<double>(crewTotal), 0.0, 1.0);
    // Rounded to the nearest whole percent: 30 remaining of 80 is 0.625 done and gives 63.
    percentComplete = static_cast<std::int64_t>(std::lround(done * 100.0));
  }
  add("percent_complete", std::to_string(percentComplete));

  const std::size_t activityCount = storepoint.activityCount();
  std::size_t inProgress = 0;
  for (const auto& activity : storepoint.activities()) {
    // Counts activities that are under way: begun with a real actual start and not finished. Types
    // of zero duration are left out, as they have no span in which to be in progress.
    if (!is_zero_duration_type(activity->getType()) && activity->isStarted() &&
        !activity->actualStart().is_special() && !activity->isFinished()) {
      ++inProgress;
    }
  }
  const std::size_t completed = storepoint.completedActivityCount();
  add("number_of_activities", std::to_string(activityCount));
  add("activities_in_progress", std::to_string(inProgress));
  add("activities_completed", std::to_string(completed));
  add("activities_completed_percent",
      std::to_string(activityCount == 0 ? std::size_t{100} : completed * 100 / activityCount));
  // The counts are unsigned, so the minimum keeps the subtraction from wrapping round to a huge
  // number should the completed count be the larger.
  add("activities_remaining", std::to_string(activityCount - std::min(completed, activityCount)));
  add("crew_days_total", std::to_string(crewTotal));
  add("crew_days_remaining", std::to_string(crewRemaining));

  const CostAccount& root = storepoint.costAccounts();
  // The same calculation mode is used for the cost to date and the cost to complete, which keeps
  // the two consistent when they are added up below.
  const CostToDateCalculation mode = project.costToDateCalculation();
  const currency_t budgeted = root.budgetedCost(storepoint);
  const currency_t billed = root.costToDate(storepoint, mode);
  const currency_t toComplete = root.costToComplete(storepoint, mode);
  add("budgeted_total", currency_to_str(budgeted));
  add("billed_total", currency_to_str(billed));
  // More than 0.001 currency units: more than one thousandth.
  add("billed_total_percent",
      std::to_string(std::llabs(budgeted.value) > 1
                         ? truncated_percent(static_cast<double>(billed.value), static_cast<double>(budgeted.value))
                         : std::int64_t{100}));
  add("cost_to_complete", currency_to_str(toComplete));
  // Adds the two amounts reported above, so the total agrees with the billed and remaining
  // figures; the budget plays no part in it.
  add("cost_total", currency_to_str(currency_t{toComplete.value + billed.value}));
  return entries;
}

} // namespace tvx

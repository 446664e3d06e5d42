/*
 * Runs the import of a file model that has already been read into a project whose storepoint
 * exists. Project information and calendars come first, then the tasks, then the relationships,
 * which need the task map the tasks leave behind. A single step reporter and a single tally pass
 * through these stages, so progress runs through to the end and the closing log line can sum up
 * what was left out.
 */
#include "tvx/convert/mpxml_import/project_file_import.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/mpp_calendar_import.hpp"
#include "tvx/convert/mpxml_import/mpp_import_state.hpp"
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"
#include "tvx/convert/mpxml_import/mpp_relationship_import.hpp"
#include "tvx/convert/mpxml_import/mpp_task_import.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Sets the format on the first layout alone, so the project must have been given its default
// layout beforehand; without one the currency is dropped with a warning.
void mpp_import_currency(Project& project, const mpp::project_file& file) {
  if (project.layouts().empty()) {
    TVX_LOG_WARN("The project has no layout to take the file's currency format");
    return;
  }
  Layout& layout = *project.layouts().front();
  const mpp::currency_information& currency = file.currency;
  layout.setCurrency(CurrencyOptions{currency.symbol, currency.symbol_position, currency.digits,
                                     currency.thousands_separator, currency.decimal_separator});
}

// The 8 stands for the fixed steps that importProjectFile reports itself, and tasks count twice
// because both the task and the relationship import walk them. With 2 calendars, 10 tasks and 3
// field names the total is 8 + 2 + 20 + 3 = 33.
int mpp_step_total(const mpp::project_file& file) {
  const std::int64_t total = 8 + static_cast<std::int64_t>(file.calendars.size()) +
                             2 * static_cast<std::int64_t>(file.tasks.size()) +
                             static_cast<std::int64_t>(file.task_field_names.size());
  // Added up in 64 bits and capped, so a huge file cannot overflow the int.
  return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

// What the import made of the file, and what of it was left out or renamed
// (each item has been logged where it was met).
void mpp_log_summary(const Storepoint& storepoint, const mpp::project_file& file, MpxmlFormat format,
                     const MppImportTally& tally) {
  const mpp::read_report& read = file.report;
  std::vector<std::string> leftOut;
  // Adds nothing for a count of 0, so an empty list means that nothing was left out.
  const auto count = [&leftOut](std::size_t n, const char* one, const char* many) {
    if (n > 0) {
      leftOut.push_back(fmt::format("{} {}", n, n == 1 ? one : many));
    }
  };
  count(read.tasks_left_out, "task with a unique ID taken", "tasks with a unique ID taken");
  count(tally.blankRows, "blank row", "blank rows");
  count(tally.activitiesRefused, "task the storepoint refused", "tasks the storepoint refused");
  count(read.values_left_out, "value out of range", "values out of range");
  // Adds the links the reader dropped to those the relationship import could not resolve, as both
  // lack a task to attach to.
  count(read.links_left_out + tally.linksSkipped, "link to a task not imported", "links to tasks not imported");
  count(tally.linksRefused, "link the activities refused", "links the activities refused");
  const std::string formatName = format == MpxmlFormat::Mpx ? "MPX" : "MS XML";
  const auto counted = [](std::size_t n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
  };
  // Tasks the reader left out are added back to give the file's own number. XML summary tasks are
  // in it too, so 12 tasks of which 3 are summaries give 9 activities with nothing listed as left
  // out.
  const std::string made = fmt::format(
      "{} import: {} and {} from {}", formatName, counted(storepoint.activityCount(), "activity", "activities"),
      counted(storepoint.getRelationships().size(), "relationship", "relationships"),
      counted(file.tasks.size() + read.tasks_left_out, "task", "tasks"));
  const std::string renamed =
      tally.idsTaken == 0 ? std::string() : fmt::format("; {} imported under another ID", tally.idsTaken);
  // Activities imported under another ID are mentioned either way but do not raise the message to
  // a warning by themselves.
  if (leftOut.empty()) {
    TVX_LOG_INFO("{}{}", made, renamed);
  } else {
    TVX_LOG_WARN("{}; left out: {}{}", made, fmt::join(leftOut, ", "), renamed);
  }
}

} // namespace

bool importMppProjectInformation(Project* project, const mpp::project_file& file, MpxmlFormat format) {
  const mpp::project_information& header = file.project;
  Storepoint& storepoint = *project->currentStorepoint();
  project->setTitle(header.title);
  // A copy is edited and handed back at the end, so properties not set here keep their values.
  ProjectProperties properties = project->properties();
  properties.company = header.company;
  properties.manager = header.manager;
  properties.comments = header.comments;
  properties.subject = header.subject;
  properties.author = header.author;
  properties.category = header.category;
  properties.keywords = header.keywords;
  // An empty title leaves the storepoint the name it was created with, although the project's
  // title is still set to empty.
  if (!header.title.empty()) {
    storepoint.setName(header.title);
  }
  const DateTime today(local_today());
  const auto start = mpp_midnight(header.start_date);
  // A file without a start date starts today.
  storepoint.setStartDate(start.value_or(today));
  const auto status = format == MpxmlFormat::MsXml ? mpp_midnight(header.status_date) : std::nullopt;
  // The data date falls back from the status date to the start date and then to today. The status
  // date is read for XML alone, so an MPX file goes straight to its start date.
  storepoint.setDataDate(status ? *status : start.value_or(today));
  if (format == MpxmlFormat::MsXml) {
    const auto created = mpp_date_time(header.creation_date);
    // An XML file without a creation date gets an explicitly unset one, while for MPX the property
    // is left as it was.
    properties.creationDate = created.value_or(DateTime(boost::date_time::not_a_date_time));
    if (created) {
      storepoint.setCreationTime(*created);
    }
  }
  project->setProperties(std::move(properties));
  return true;
}

// Expects a project with a current storepoint. The result is false if a stage reports a failure,
// but what was imported up to then stays in the project.
bool importProjectFile(Project* project, const mpp::project_file& file, MpxmlFormat format,
                       const FileProgress& progress) {
  int step = 0;
  MppStepReporter report(step, mpp_step_total(file), progress);
  report("File Information");
  report("Project Defaults");
  project->setBaseUnit(BaseUnit::Days);
  report("Currency Information");
  mpp_import_currency(*project, file);
  report("Date/Time Information");
  report("Project Information");
  bool result = importMppProjectInformation(project, file, format);
  report("Resource Fields");
  report("Task Fields");
  // The call stands before the earlier result in this and the next two stages, so the stage runs
  // even when one before it has failed; the other way round, && would skip it.
  result = importMppCalendars(project, file, format, report) && result;
  report("Resources");
  MppTaskMap taskMap;
  MppTextFieldValues textFields;
  MppImportTally tally;
  result = importMppTasks(project, file, format, taskMap, textFields, report, &tally) && result;
  result = importMppRelationships(project, file, taskMap, report, &tally) && result;
  // Logged after the last stage, when the tally is complete.
  mpp_log_summary(*project->currentStorepoint(), file, format, tally);
  report.finish("Importing complete");
  return result;
}

} // namespace tvx

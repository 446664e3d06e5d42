/*
 * Reads an XER file into a Project by way of an in-memory SQLite database. The text is decoded and
 * staged as tables, then checked for its end mark, unreadable rows and damaged values before the
 * chooser is asked for options. The importers then run once for each PROJECT row, sharing one
 * XerImportMaps, and relationships follow in a second pass over the same rows. Failures leave as
 * xer_user_error with a text for the user, and a cancelled import returns null.
 */
#include "tvx/convert/xer/xer_import.hpp"

#include "tvx/convert/sqlite/column_readers.hpp"
#include "tvx/convert/sqlite/sqlite_database.hpp"
#include "tvx/convert/text/decoded_stream.hpp"
#include "tvx/convert/xer/activity_code_import.hpp"
#include "tvx/convert/xer/activity_import.hpp"
#include "tvx/convert/xer/calendar_import.hpp"
#include "tvx/convert/xer/project_data_import.hpp"
#include "tvx/convert/xer/relationship_import.hpp"
#include "tvx/convert/xer/resource_import.hpp"
#include "tvx/convert/xer/staged_value_check.hpp"
#include "tvx/convert/xer/user_defined_field_import.hpp"
#include "tvx/convert/xer/wbs_import.hpp"
#include "tvx/convert/xer/xer_import_context.hpp"
#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/convert/xer/xer_import_staged.hpp"
#include "tvx/convert/xer/xer_kept_task_table.hpp"
#include "tvx/convert/xer/xer_clean_text.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tvx {
namespace {

using SteadyClock = std::chrono::steady_clock;

long long milliseconds(SteadyClock::duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

constexpr std::string_view read_failed = "Could not read XER file. Contact Tarvena Support for assistance.";
constexpr std::string_view import_failed = "Import XER file failed. Contact Tarvena Support for assistance.";
// Callers read these columns by position, 0 for the id and 1 for the name, so a change of their
// order must reach list_projects, id_prefix and build_project.
constexpr std::string_view projects_query = "SELECT proj_id, proj_short_name FROM PROJECT;";

// Keeps two texts apart: the logged one gives the detail, the thrown one is what the user gets to
// see.
[[noreturn]] void fail(std::string_view logged, std::string_view message) {
  TVX_LOG_ERROR("{}", logged);
  throw xer_user_error(std::string(message));
}

// "Import XER file failed: <reason>. Contact Tarvena Support for assistance."
std::string failed_because(std::string_view reason) { return xer_import_failed_because(reason); }

// Whether the text's last line is the end mark "%E": a file cut short
// loses it.
bool ends_with_end_mark(std::string_view text) {
  // Line breaks after the last line are passed over. In "...\r\n%E\r\n" this finds the E, the next
  // search finds the break before the percent sign, and the line compared is "%E". Text that is
  // empty or only line breaks has no last line and fails.
  const std::size_t last = text.find_last_not_of("\r\n");
  if (last == std::string_view::npos) {
    return false;
  }
  const std::size_t line_start = text.find_last_of("\r\n", last);
  const std::string_view line = text.substr(line_start == std::string_view::npos ? 0 : line_start + 1);
  return line.starts_with("%E");
}

// A step's share of the whole bar (see FileProgress::share), its texts
// naming the project when there are several.
FileProgress share_of(const FileProgress& progress, double offset, double width, std::optional<std::size_t> project) {
  return FileProgress::share(progress, offset, width,
                             project ? fmt::format(" (project {})", *project) : std::string());
}

// Steps to the next row of the PROJECT query: false after the last one; a
// failed step ends the import.
bool next_project_row(SqliteStatement& rows) {
  const SqliteStep step = rows.step();
  // The error must be caught here, because the return below is true for everything but Done and
  // would present a failed step as a row.
  if (step == SqliteStep::Error) {
    fail("SQLITE3 error", import_failed);
  }
  return step != SqliteStep::Done;
}

XerProjectList list_projects(SqliteDatabase& database) {
  XerProjectList projects;
  SqliteStatement rows = database.prepare(projects_query);
  while (next_project_row(rows)) {
    projects.emplace_back(xer_clean_text(rows, 1).value_or("Unnamed project"),
                          column_int(rows, 0).value_or(0));
  }
  return projects;
}

// Only two or more combined projects get a prefix, such as "Bridge - ", or "1204 - " when the name
// is missing. Both passes of build_project call this with the same count, so relationships see the
// prefixes the activities were imported with.
std::string id_prefix(const XerImportOptions& options, std::size_t projectCount, const SqliteStatement& row) {
  if (options.multipleProjectAction != XerMultipleProjectAction::Combine || projectCount < 2) {
    return {};
  }
  if (const auto name = xer_clean_text(row, 1)) {
    return fmt::format("{} - ", *name);
  }
  return fmt::format("{} - ", column_int(row, 0).value_or(0));
}

// Works in two passes because a relationship can join activities of different projects: all
// activities must exist before any link is made. The first pass records each project's storepoint
// by id, and the second looks it up there.
std::unique_ptr<Project> build_project(SqliteDatabase& database, const XerImportOptions& options,
                                       std::size_t projectCount, XerTaskDates taskDates,
                                       std::optional<XerKeptLinks> keptLinks,
                                       std::optional<XerKeptAssignments> keptAssignments,
                                       std::optional<XerKeptResourceAssignments> keptResourceAssignments,
                                       std::optional<XerKeptUserValues> keptUserValues,
                                       std::optional<XerKeptWbsNodes> keptWbsNodes, const XerKeptTasks* keptTasks,
                                       const FileProgress& progress) {
  auto project = std::make_unique<Project>();
  XerImportMaps maps;
  maps.taskDates = std::move(taskDates);
  maps.keptLinks = std::move(keptLinks);
  maps.keptAssignments = std::move(keptAssignments);
  maps.keptResourceAssignments = std::move(keptResourceAssignments);
  maps.keptUserValues = std::move(keptUserValues);
  maps.keptWbsNodes = std::move(keptWbsNodes);
  // Only a pointer is passed here, unlike the moved values above. The XerBindingCheck it comes
  // from lives in import_xer_staged until this function has returned.
  maps.keptTasks = keptTasks;
  std::unordered_map<std::int32_t, Storepoint*> storepointOf;
  bool success = true;
  const double n = static_cast<double>(std::max<std::size_t>(projectCount, 1));
  const bool per_project = options.multipleProjectAction == XerMultipleProjectAction::StorepointPerProject;

  SqliteStatement rows = database.prepare(projects_query);
  Storepoint* shared = nullptr;
  std::size_t k = 0;
  while (next_project_row(rows)) {
    ++k;
    const std::int32_t project_id = column_int(rows, 0).value_or(0);
    Storepoint* storepoint = nullptr;
    bool fresh = false;
    // Either each project gets a storepoint of its own, or the first one creates "XER Import" and
    // the later ones reuse it. fresh tells the two cases apart for the steps that must run once
    // per storepoint.
    if (per_project) {
      const auto name = xer_clean_text(rows, 1);
      storepoint = project->createStorepoint(name ? *name : fmt::format("Storepoint {}", k), false);
      fresh = true;
    } else if (!shared) {
      shared = storepoint = project->createStorepoint("XER Import", false);
      fresh = true;
    } else {
      storepoint = shared;
    }
    if (!storepoint) {
      fail("Could not create a storepoint for an XER project", import_failed);
    }
    if (fresh && project->layouts().empty()) {
      project->addDefaultLayoutIfNecessary();
    }
    storepointOf[project_id] = storepoint;

    const std::string prefix = id_prefix(options, projectCount, rows);
    const XerImportContext context{*storepoint, database, options, project_id, prefix, maps};
    // The calendars first, once per storepoint: the data date is read
    // against the default calendar's working hours.
    if (fresh) {
      // The call stands left of && here and in the steps below, so each importer runs even after
      // an earlier one failed. With success first, the && would skip the call.
      success = importCalendars(context) && success;
    }
    success = importProjectData(*project, context) && success;
    success = importWbs(context) && success;
    maps.lastTaskRead = k == projectCount;
    // Staging used the first half of the bar; activities fill 0.5 to 0.75 and relationships the
    // rest. With two projects the activity shares start at 0.5 and 0.625, each 0.125 wide.
    success = importActivities(context, share_of(progress, 0.5 + static_cast<double>(k - 1) * 0.25 / n, 0.25 / n, k)) &&
              success;
    if (k == projectCount) {
      // The last project's activities are made: the task dates are read,
      // and no importer reads TASK's rows again.
      maps.taskDates.clear();
      release_kept_tasks(database, "TASK");
      // The pointer is dropped together with the table, so the importers that still follow cannot
      // reach for the kept tasks.
      maps.keptTasks = nullptr;
    }
    // A storepoint that is not fresh already went through this step for an earlier project, and
    // the importer is told so.
    success = importActivityCodes(context, !fresh) && success;
    success = importResources(context) && success;
    success = importUserDefinedFields(context) && success;
  }

  // Rewinds the prepared statement so the same query runs again from its first row. From here k
  // only numbers the progress shares.
  rows.reset();
  k = 0;
  while (next_project_row(rows)) {
    ++k;
    const std::int32_t project_id = column_int(rows, 0).value_or(0);
    const auto found = storepointOf.find(project_id);
    if (found == storepointOf.end()) {
      TVX_LOG_ERROR("Trying to load relationships for a project storepoint that can't be found");
      continue;
    }
    const std::string prefix = id_prefix(options, projectCount, rows);
    const XerImportContext context{*found->second, database, options, project_id, prefix, maps};
    success = importRelationships(context,
                                  share_of(progress, 0.75 + static_cast<double>(k - 1) * 0.25 / n, 0.25 / n, k)) &&
              success;
  }

  // Links are not checked for loops one by one; one pass per storepoint.
  for (const auto& storepoint : project->storepoints()) {
    // A loop is only logged and does not make the import fail.
    if (const auto warning = relationship_loop_warning(*storepoint)) {
      TVX_LOG_WARN("{}", *warning);
    }
  }

  // Tested only after every importer has run, so one attempt logs the problems of all of them. The
  // partly filled project is destroyed as the exception leaves.
  if (!success) {
    fail("Importing XER file failed", import_failed);
  }
  // A file without PROJECT rows is stopped by this check or the next, since neither loop ran and
  // nothing was created for it.
  if (project->layouts().empty()) {
    fail("No layouts in imported project. Importing XER file failed.", import_failed);
  }
  if (project->storepoints().empty()) {
    fail("No storepoints in imported project. Importing XER file failed.", import_failed);
  }
  return project;
}

} // namespace

std::unique_ptr<Project> import_xer(std::istream& stream, const XerImportChooser& chooser,
                                    const FileProgress& progress) {
  return import_xer_staged(stream, chooser, progress, XerScope::ImportedColumnsTasksKept);
}

// A null result means cancelled, either by the chooser's answer or by file_operation_cancelled
// thrown along the way. It is not an error, so callers must test for it before using the project.
std::unique_ptr<Project> import_xer_staged(std::istream& stream, const XerImportChooser& chooser,
                                           const FileProgress& progress, XerScope scope) {
  // A file of many bad rows logs a bounded amount.
  const LogRepeatLimit repeat_limit;
  const auto start = SteadyClock::now();
  SteadyClock::duration choosing{};
  try {
    SteadyClock::duration decoding{};
    DecodedText decoded = read_cp1252_as_utf8(stream, decoding);
    const std::string_view text = decoded.view();
    if (text.empty()) {
      fail("Could not read XER file into string", read_failed);
    }
    TVX_LOG_INFO("Time to read XER file: {}ms", milliseconds(SteadyClock::now() - start - decoding));
    TVX_LOG_INFO("Time to convert to UTF-8: {}ms", milliseconds(decoding));

    XerStagingReport staging;
    // The values are judged as they are staged; only tables that could not
    // be judged so are read back by the check. TASK's dates stay with it,
    // and TASKPRED's, TASKACTV's, TASKRSRC's, UDFVALUE's and PROJWBS's rows
    // of plain values; TASK's rows of plain values are served as the table.
    XerBindingCheck judged;
    // The name ":memory:" makes SQLite keep the database in memory, and it is gone once this
    // object is destroyed. staging and judged are filled during the call and are read only after
    // it.
    SqliteDatabase database = xer_to_sqlite3(text, ":memory:", scope,
                                             share_of(progress, 0.0, 0.5, std::nullopt), &staging, &judged);
    // Comes before the test for failed rows, so that a file cut off in the middle of a row is
    // reported as incomplete and not as having a bad row. It must also come before the release
    // below, as text is a view into decoded.
    if (!ends_with_end_mark(text)) {
      fail("XER import error: the file does not end with %E (cut short)",
           failed_because("the file is incomplete (its end mark \"%E\" is missing)"));
    }
    // The staging database holds the rows now: the text would only double
    // the memory the projects are built in.
    decoded.release();
    // A single unreadable row ends the import, so no project is built with data silently left out.
    // The message gives the count and only the first failure.
    if (staging.failedRows > 0) {
      const std::string reason = fmt::format("{} row{} of the file could not be read (the first: {})",
                                             staging.failedRows, staging.failedRows == 1 ? "" : "s",
                                             staging.firstFailure);
      fail(fmt::format("XER import error: {}", reason), failed_because(reason));
    }
    // The check reads every task date; the activities take them from it.
    XerTaskDates taskDates;
    // Runs before the chooser, so nobody is asked to choose options for a file that is then
    // refused. It also fills taskDates, which build_project takes over.
    const XerValueCheck damage = check_staged_values(database, &taskDates, &judged);
    if (damage.count > 0) {
      const std::string reason = describe_damage(damage);
      fail(fmt::format("XER import error: {}", reason), failed_because(reason));
    }

    const XerProjectList projects = list_projects(database);
    const auto choose_start = SteadyClock::now();
    const XerImportChoice choice = chooser(projects);
    // The wait for the user's answer is measured so that it can be taken off the total: 9000 ms
    // overall with 6000 ms spent choosing is logged as 3000 ms.
    choosing = SteadyClock::now() - choose_start;
    if (std::holds_alternative<cancel_import_t>(choice)) {
      return nullptr;
    }
    // The take calls hand over what judged collected, so it should not be asked for the same data
    // again. projects.size() must equal the rows of the PROJECT query, because the task data is
    // released when the row count reaches it.
    auto project = build_project(database, std::get<XerImportOptions>(choice), projects.size(),
                                 std::move(taskDates), judged.takeLinks(), judged.takeAssignments(),
                                 judged.takeResourceAssignments(), judged.takeUserValues(), judged.takeWbsNodes(),
                                 judged.servedTasks(), progress);
    TVX_LOG_INFO("Time to import XER: {}ms", milliseconds(SteadyClock::now() - start - choosing));
    return project;
  } catch (const file_operation_cancelled&) {
    TVX_LOG_INFO("XER import cancelled");
    return nullptr;
  } catch (const xer_user_error&) {
    // Passed on unchanged: fail has already logged the cause and picked the user's message.
    throw;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so its handler must stand before the general one
    // for the user to learn that memory ran out.
    fail("XER import error: out of memory", failed_because("there is not enough memory for the file"));
  } catch (const std::exception& e) {
    // The exception's own text goes to the log only; the user gets the general message.
    TVX_LOG_ERROR("XER import error: {}", e.what());
    throw xer_user_error(std::string(import_failed));
  }
}

} // namespace tvx

/*
 * Runs a whole import and turns its outcome into a P3ImportResult. import_p3 checks that the
 * record manager is loaded, lets a guard copy the tables to a temporary folder if the path
 * requires it, and calls p3_run_phases, which creates the project and passes one reader through
 * the phases in a fixed order. Exceptions derived from std::exception end up as an Unexpected
 * result.
 */
#include "tvx/convert/p3/p3_import.hpp"

#include "tvx/convert/p3/btrieve_file.hpp"
#include "tvx/convert/p3/p3_import_phases.hpp"
#include "tvx/convert/p3/p3_project_location.hpp"
#include "tvx/convert/p3/p3_table_reader.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <memory>

namespace tvx {
namespace {

P3ImportResult p3_run_phases(const std::string& projectName, const std::filesystem::path& folder,
                             const P3ImportOptions& options,
                             const std::function<void(int, int, const std::string&)>& progress) {
  p3import reader;
  int step = 0;
  // One unit for each of the six report calls below, so adding a phase means raising this number.
  int total = 6;
  // A table count the record manager cannot give counts nothing.
  total += std::max(reader.getRows(projectName, folder), 0);
  progress(0, total, "Beginning import");
  auto project = std::make_unique<Project>();
  project->createStorepoint(projectName, false);
  project->addDefaultLayoutIfNecessary();
  // Shows the count reached so far and then advances it: the project information step is shown at
  // 0 and the calendars at 1. The record callbacks advance first and then show.
  const auto report = [&](const char* text) { progress(step++, total, text); };
  const auto recordCallback = [&](const char* text) {
    // The returned callback refers to this function's step and total, so a phase must not keep it
    // beyond this call.
    return [&progress, &step, &total, text] { progress(++step, total, text); };
  };

  std::uint8_t baseUnit = 3;
  report("Reading project information");
  // An early return here also destroys the unfinished project, as the result carries only the
  // error kind.
  switch (importProjectInfo(*project, reader, projectName, folder, baseUnit)) {
  case P3ProjectInfoOutcome::Unsupported:
    return P3ImportResult(P3ImportError::NonDailyCalendars, "");
  case P3ProjectInfoOutcome::NotRead:
    return P3ImportResult(P3ImportError::TableNotFound, "");
  case P3ProjectInfoOutcome::Done:
    break;
  }
  // The activity phase takes these maps, so the calendar, code and WBS phases have to run before
  // it.
  P3CalendarMap calendars;
  P3CodeMap codes;
  P3WbsMap wbs;
  int wbsLevels = 0;
  report("Importing Calendars");
  importCalendarData(*project, reader, projectName, folder, baseUnit, calendars);
  report("Importing Activity Codes");
  importP3ActivityCodes(*project, reader, projectName, folder, options, codes, recordCallback("Importing Activity Codes"));
  report("Importing WBS");
  importWbsStructure(*project, reader, projectName, folder, options, wbs, wbsLevels);
  report("Importing Activities");
  importActivityData(*project, reader, projectName, folder, options, calendars, codes, wbs, wbsLevels, baseUnit,
                     recordCallback("Importing Activities"));
  report("Importing Relationships");
  importRelationships(*project, reader, projectName, folder, baseUnit, recordCallback("Importing Relationships"));
  project->addDefaultFilters();
  return P3ImportResult(std::move(project));
}

} // namespace

bool p3_record_manager_available() {
  try {
    const BtrieveFile probe;
    return BtrieveFile::isLoaded();
  } catch (const std::exception& e) {
    TVX_LOG_ERROR("The record manager could not be asked: {}", e.what());
    return false;
  }
}

P3ImportResult import_p3(std::string projectName, const std::filesystem::path& folder, const P3ImportOptions& options,
                         const std::function<void(int, int, const std::string&)>& progress) {
  // Tables of many bad records log a bounded amount.
  const LogRepeatLimit repeat_limit;
  try {
    const BtrieveFile client;
    // Tested before the guard is created, so no tables are copied when the engine is absent.
    if (!BtrieveFile::isLoaded()) {
      return P3ImportResult(P3ImportError::EngineNotLoaded, "");
    }
    const EnsureProjectAccessible guard(projectName, folder);
    const std::filesystem::path tables = guard.copied() ? guard.temporaryFolder() : folder;
    try {
      // The reader is local to p3_run_phases and therefore gone before the guard's destructor
      // removes the temporary folder. The outer handler covers errors from creating the client or
      // the guard.
      return p3_run_phases(projectName, tables, options, progress);
    } catch (const std::exception& e) {
      TVX_LOG_ERROR("P3/Suretrak import error: {}", e.what());
      return P3ImportResult(P3ImportError::Unexpected, e.what());
    }
  } catch (const std::exception& e) {
    TVX_LOG_ERROR("P3/Suretrak import error: {}", e.what());
    return P3ImportResult(P3ImportError::Unexpected, e.what());
  }
}

} // namespace tvx

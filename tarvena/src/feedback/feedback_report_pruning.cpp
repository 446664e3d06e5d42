/*
 * Deletes feedback archives that are too old or too many, and returns the paths it removed. The
 * list comes newest first, so an archive's index is its rank by age. A folder that is missing or
 * cannot be listed gives an empty result.
 */
#include "tvx/app/feedback_report_pruning.hpp"

#include "tvx/app/newest_matching_files.hpp"
#include "tvx/core/utilities/log.hpp"

#include <limits>
#include <regex>

namespace tvx::app {

namespace fs = std::filesystem;

std::vector<fs::path> prune_feedback_reports(const fs::path& folder, fs::file_time_type now,
                                             const FeedbackReportLimits& limits) {
  std::vector<fs::path> removed;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    return removed;
  }
  std::vector<fs::path> archives;
  try {
    archives = newest_matching_files(folder, std::regex(R"(.+\.zip)"), std::numeric_limits<std::size_t>::max());
  } catch (const fs::filesystem_error& failure) {
    TVX_LOG_WARN("Could not list the feedback reports in '{}': {}", folder.string(), failure.what());
    return removed;
  }
  for (std::size_t i = 0; i < archives.size(); ++i) {
    const fs::file_time_type written = fs::last_write_time(archives[i], error);
    // An archive whose time cannot be read does not count as old and is judged by its rank alone.
    const bool old = !error && now - written > limits.maximumAge;
    // With keep at 3, index 2 stays if it is young enough, while index 3 goes whatever its age.
    if (i < limits.keep && !old) {
      continue;
    }
    if (fs::remove(archives[i], error)) {
      TVX_LOG_INFO("Removed the old feedback report '{}'", archives[i].string());
      removed.push_back(archives[i]);
    } else {
      TVX_LOG_WARN("Could not remove the old feedback report '{}': {}", archives[i].string(), error.message());
    }
  }
  return removed;
}

} // namespace tvx::app

/*
 * Lists the entries of a folder whose names match a pattern, newest first, and uses that to find
 * the log files beside the current one. newest_matching_files lets a failure to read the folder
 * reach its caller as an exception, while recent_log_files logs it and returns an empty list.
 */
#include "tvx/app/newest_matching_files.hpp"

#include "tvx/core/utilities/log.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace tvx::app {

namespace fs = std::filesystem;

std::vector<fs::path> newest_matching_files(const fs::path& folder, const std::regex& pattern, std::size_t maximum) {
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The pattern has to match the whole name, not a part of it.
    if (!std::regex_match(name, pattern)) {
      continue;
    }
    std::error_code error;
    const fs::file_time_type written = entry.last_write_time(error);
    // Without a time the entry has no place in the order, so it is left out and the others are
    // still listed.
    if (error) {
      TVX_LOG_WARN("Could not read last write time for file '{}': {}", entry.path().string(), error.message());
      continue;
    }
    found.emplace_back(written, entry.path());
  }
  // Entries with equal times come in no particular order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<fs::path> newest;
  for (std::size_t i = 0; i < found.size() && i < maximum; ++i) {
    newest.push_back(std::move(found[i].second));
  }
  return newest;
}

std::vector<fs::path> recent_log_files(const fs::path& log_file) {
  if (auto logger = spdlog::default_logger()) {
    logger->flush();
  }
  // The last write times then include the flushed records.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (log_file.empty()) {
    return {};
  }
  try {
    // The extension's dot matches any character, as the names were always matched.
    const std::regex pattern("^.+" + log_file.extension().string() + "$", std::regex::ECMAScript);
    // For "logs/app.log" the pattern is "^.+.log$" and the folder is "logs". A log file without an
    // extension gives "^.+$", which fits other names in the folder too.
    return newest_matching_files(log_file.parent_path(), pattern, 15);
  } catch (const std::exception& error) {
    TVX_LOG_WARN("Could not list the log folder '{}': {}", log_file.parent_path().string(), error.what());
    return {};
  }
}

} // namespace tvx::app

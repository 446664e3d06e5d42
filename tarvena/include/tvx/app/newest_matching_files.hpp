#pragma once

#include <cstddef>
#include <filesystem>
#include <regex>
#include <vector>

namespace tvx::app {

// The full paths of the newest entries of `folder` (not its subfolders) whose
// whole file names match `pattern`, newest first, at most `maximum`. An
// entry whose last write time cannot be read is skipped with a warning; a
// folder that cannot be listed throws filesystem_error.
std::vector<std::filesystem::path> newest_matching_files(const std::filesystem::path& folder,
                                                         const std::regex& pattern, std::size_t maximum);

// The up to 15 newest log files beside `log_file` (same extension), newest
// first, after flushing the log. A folder that cannot be listed gives none
// (logged).
std::vector<std::filesystem::path> recent_log_files(const std::filesystem::path& log_file);

} // namespace tvx::app

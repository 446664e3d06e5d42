#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace tvx::app {

// Feedback archives that were not sent stay in their folder until the user
// deletes them; each new report first removes those older than `maximumAge`
// and all but the `keep` newest, so that copies of logs and whole projects
// do not pile up. Returns the archives removed; one that cannot be removed
// is logged and left.
struct FeedbackReportLimits {
  std::chrono::hours maximumAge = std::chrono::hours(24 * 30);
  std::size_t keep = 4;
};

std::vector<std::filesystem::path> prune_feedback_reports(const std::filesystem::path& folder,
                                                          std::filesystem::file_time_type now,
                                                          const FeedbackReportLimits& limits = {});

} // namespace tvx::app

#pragma once

// The recent projects of the start page without any window: which group a
// file falls into by the time it was last written, its label, and the
// entries of the history that still name a file.

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::app {

// The groups of the recent-projects tree, in the order they are shown.
enum class RecentGroup { Today, Yesterday, ThisWeek, ThisMonth, Older };

inline constexpr std::array<RecentGroup, 5> recent_groups{RecentGroup::Today, RecentGroup::Yesterday,
                                                          RecentGroup::ThisWeek, RecentGroup::ThisMonth,
                                                          RecentGroup::Older};

// "Today", "Yesterday", "This Week", "This Month" or "Older".
std::string_view recent_group_label(RecentGroup group);

// The group of a file written at `written` seen at `now`, by local midnights:
// today, yesterday, seven days ago and one calendar month ago (the last day
// of the earlier month when it is shorter). A future time is today's.
RecentGroup group_for(std::chrono::system_clock::time_point now, std::chrono::system_clock::time_point written);

// The label of a project item: the file name without its last extension; a
// name whose only dot leads keeps it (".tqd").
std::string recent_project_label(const std::filesystem::path& path);

// One listed project.
struct RecentProject {
  std::string path; // exactly as stored in the history
  std::string label;
  std::chrono::system_clock::time_point written;
  RecentGroup group = RecentGroup::Older;
};

// The history entries, most recent first, that name an existing file whose
// write time can be read, each with its group at `now`. Entries that
// vanished are left out silently, entries that cannot be probed or dated
// with a warning; an exception on one entry is logged and forwarded to the
// crash reporter and the list goes on.
std::vector<RecentProject> collect_recent_projects(const std::vector<std::string>& history,
                                                   std::chrono::system_clock::time_point now);

// The program clock's "now" as a time point (tests fix the clock).
std::chrono::system_clock::time_point recent_projects_now();

} // namespace tvx::app

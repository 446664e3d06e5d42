#pragma once

// The window-free rules of the P3 and SureTrak import dialog: the projects
// of a folder, the many-projects warning and the remembered folders.

#include "tvx/convert/p3/p3_import_result.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::ui::wx {

struct P3FolderProject {
  std::string name;  // the first 4 bytes of "????ACC.P3", in the file's case
  std::string title; // from the project's DIR.P3 file; empty when it has none
};

// The name of the project an entry name stands for: a 10-byte name ending
// in "ACC.P3" (any case); empty otherwise.
std::string p3_project_name_of(std::string_view file_name);

// The projects of a folder, in the order the file system lists them (not
// recursing). A folder text naming nothing or no folder gives none; another
// failure ends the walk (logged) and keeps the projects found before it.
std::vector<P3FolderProject> p3_folder_projects(const std::filesystem::path& folder);

// Whether an existing entry is named; a failed probe other than "not found"
// is logged as "Filesystem error probing if '{}' exists: {}".
bool p3_folder_exists(const std::string& text);

// "Opening Many Projects" is asked before opening more than five projects.
inline constexpr std::size_t p3_open_without_warning = 5;
bool p3_warns_of_many_projects(std::size_t selected, bool bulk);

// The settings key of the branding's last projects folder.
std::string_view p3_last_folder_key(P3FormatBranding branding);

} // namespace tvx::ui::wx

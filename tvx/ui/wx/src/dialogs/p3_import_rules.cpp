/*
 * Holds the import dialog's rules that need no window: which files count as projects, whether a
 * folder exists, when to warn and which key remembers the folder. File system failures come back
 * as an empty list or false, and are logged unless they merely mean a missing path.
 */
#include "tvx/ui/wx/dialogs/p3_import_rules.hpp"

#include "tvx/convert/p3/p3_project_location.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include <system_error>

namespace tvx::ui::wx {

std::string p3_project_name_of(std::string_view file_name) {
  // Four characters of name plus the six of the ending make ten. "abcdAcc.p3" gives "abcd", with
  // its case kept; "ABCDEACC.P3" has eleven and gives an empty name.
  if (file_name.size() != 10 || !boost::algorithm::iends_with(file_name, "ACC.P3")) {
    return {};
  }
  return std::string(file_name.substr(0, 4));
}

std::vector<P3FolderProject> p3_folder_projects(const std::filesystem::path& folder) {
  std::vector<P3FolderProject> projects;
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  if (error) {
    if (!p3_missing_path_error(error)) {
      TVX_LOG_ERROR("Exception while looking for P3/SureTrak projects: {}", error.message());
    }
    return projects;
  }
  if (!std::filesystem::is_directory(status)) {
    return projects;
  }
  std::filesystem::directory_iterator entries(folder, error);
  for (const auto end = std::filesystem::directory_iterator(); !error && entries != end; entries.increment(error)) {
    // The error is tested before the answer is used; a failure ends the scan, is logged below and
    // keeps the projects found so far.
    const bool directory = entries->is_directory(error);
    if (error) {
      break;
    }
    if (directory) {
      continue;
    }
    std::string name = p3_project_name_of(entries->path().filename().string());
    if (name.empty()) {
      continue;
    }
    // A project without a readable title is still listed, with an empty description.
    std::string title = p3_project_title(name, folder).value_or(std::string());
    projects.push_back({std::move(name), std::move(title)});
  }
  if (error) {
    TVX_LOG_ERROR("Exception while looking for P3/SureTrak projects: {}", error.message());
  }
  return projects;
}

bool p3_folder_exists(const std::string& text) {
  if (text.empty()) {
    return false;
  }
  std::error_code error;
  const bool exists = std::filesystem::exists(std::filesystem::path(text), error);
  if (error && !p3_missing_path_error(error)) {
    TVX_LOG_ERROR("Filesystem error probing if '{}' exists: {}", text, error.message());
    return false;
  }
  return exists && !error;
}

bool p3_warns_of_many_projects(std::size_t selected, bool bulk) { return !bulk && selected > p3_open_without_warning; }

std::string_view p3_last_folder_key(P3FormatBranding branding) {
  return branding == P3FormatBranding::SureTrak ? config_keys::ui_suretrak_import_last_projects_path.key
                                                : config_keys::ui_p3_import_last_projects_path.key;
}

} // namespace tvx::ui::wx

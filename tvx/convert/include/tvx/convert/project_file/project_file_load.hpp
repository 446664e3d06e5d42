#pragma once

// Opening a project file (.tqd) into a new project.

#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/convert/platform/file.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/fwd.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

namespace tvx {

// The loader proper, over the whole file's bytes. Returns the project;
// refusals throw deserialization_user_error with the user's message (logged
// first), and no project is left behind. Sections that fail to read are
// logged ("Some sections failed to load") and the rest is returned. A load
// the progress callback cancels returns null, also from the two below.
std::unique_ptr<Project> load_tarvena_project_from_data(std::string_view data, const FileProgress& progress);
// Reads the whole open file and loads it (progress 0 to 0.2 for reading).
// The caller keeps the file open. "Could not read file" when reading fails.
std::unique_ptr<Project> load_tarvena_project_from_handle(platform::File& file, const FileProgress& progress);
// Opens the file and loads it; null (logged) when it cannot be opened. The
// file is closed before returning, also when the load throws.
std::unique_ptr<Project> load_tarvena_project_from_path(const std::filesystem::path& path,
                                                        const FileProgress& progress);

} // namespace tvx

#pragma once

// Opening a project file (.tqd) into a new project.

#include "tvx/convert/platform/file.hpp"
#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/core/fwd.hpp"

#include <boost/uuid/uuid.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tvx {

// Told how far the load has come (0 to 1) and what it is doing. May be empty.
using ProjectLoadProgress = std::function<void(double fraction, std::string_view text)>;
// Kept for callers that pass a lookup table of names; the loader does not use it.
using ProjectLoadLookup = std::map<std::string, boost::uuids::uuid>;

// The loader proper, over the whole file's bytes. Returns the project, never
// null; refusals throw deserialization_user_error with the user's message
// (logged first), and no project is left behind. Sections that fail to read
// are logged ("Some sections failed to load") and the rest is returned.
std::unique_ptr<Project> load_tarvena_project_from_data(std::string_view data, const ProjectLoadProgress& progress,
                                                        ProjectLoadLookup lookup = {});
// Reads the whole open file and loads it (progress 0 to 0.2 for reading).
// The caller keeps the file open. "Could not read file" when reading fails.
std::unique_ptr<Project> load_tarvena_project_from_handle(platform::File& file, const ProjectLoadProgress& progress,
                                                          ProjectLoadLookup lookup = {});
// Opens the file and loads it; null (logged) when it cannot be opened. The
// file is closed before returning, also when the load throws.
std::unique_ptr<Project> load_tarvena_project_from_path(const std::filesystem::path& path,
                                                        const ProjectLoadProgress& progress,
                                                        ProjectLoadLookup lookup = {});

} // namespace tvx

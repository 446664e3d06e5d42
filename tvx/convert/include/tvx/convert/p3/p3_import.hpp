#pragma once

// The local import of one P3 or SureTrak project through the record
// manager's client library (loaded from the setting "btrieve.library").

#include "tvx/convert/p3/p3_import_result.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace tvx {

// Reads the project's tables into a new project. `progress` hears (step,
// total, text). Never throws: every failure is a result.
P3ImportResult import_p3(std::string projectName, const std::filesystem::path& folder, const P3ImportOptions& options,
                         const std::function<void(int, int, const std::string&)>& progress);

// Whether the record manager's client library loads (and answers): one
// client object made and dropped, which unloads the library again.
bool p3_record_manager_available();

} // namespace tvx

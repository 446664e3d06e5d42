#pragma once

// The window-free steps of importing storepoints from files: which loader
// a file's extension picks, and how chosen storepoints of a loaded project
// join the open one (new uuids, parent links kept only within the file,
// creation times kept apart from the project's).

#include <cstddef>
#include <filesystem>
#include <vector>

namespace tvx {
class Project;
class Storepoint;
struct ImportFormat;
} // namespace tvx

namespace tvx::ui::wx {

// The loader a file's last extension picks, case-insensitively: the
// program's own project loader for ".tqd", else the format of the table of
// import formats that owns the extension; neither for any other or none.
struct StorepointImportLoader {
  bool projectFile = false;
  const ImportFormat* format = nullptr;
};
StorepointImportLoader storepoint_import_loader(const std::filesystem::path& path);

// Moves the chosen storepoints (of source) into target in source's order,
// each with a new uuid, its parent uuid mapped to the new uuid of a chosen
// storepoint or nil, and its creation time moved a microsecond earlier
// while a storepoint of target has it. The storepoints added.
std::vector<Storepoint*> add_imported_storepoints(Project& target, Project& source,
                                                  const std::vector<const Storepoint*>& chosen);

} // namespace tvx::ui::wx

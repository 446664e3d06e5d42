#pragma once

// Copies of a project in files of their own (auto-saves, feedback reports):
// a copy is created new and never replaces a file. Its bytes go into a
// temporary file beside it, which is synced and then linked to the copy's
// name, so the name never holds half a file, also after a crash.

#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/core/fwd.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tvx {

// The text of the uncompressed project file, for a copy written elsewhere,
// in the pieces the writer gave it (about 256 KiB each): taking it never
// copies or regrows the whole text. No pieces when it could not be taken.
struct ProjectFileText {
  std::vector<std::string> pieces;

  bool empty() const { return pieces.empty(); }
  std::size_t size() const;
  std::string joined() const;
};
ProjectFileText project_file_text(const Project& project, const FileProgress& progress = {});

// Writes the project as a new file at `path`; fails (file_exists) when the
// name exists. The reason is logged; nothing is left behind on failure.
std::error_code serialize_project(const std::filesystem::path& path, const Project& project, bool compressed,
                                  const FileProgress& progress = {});
// The same from the text project_file_text gave; `progress` hears the share
// of the text written. Each piece is freed once written.
std::error_code serialize_project_text(const std::filesystem::path& path, ProjectFileText text, bool compressed,
                                       const FileProgress& progress = {});
std::error_code serialize_project_text(const std::filesystem::path& path, std::string_view text, bool compressed,
                                       const FileProgress& progress = {});

} // namespace tvx

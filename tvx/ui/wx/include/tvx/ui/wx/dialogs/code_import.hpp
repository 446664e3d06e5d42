#pragma once

// The window-free halves of the code library's "Import..." and "Add Color
// Code": the activity codes of another project file, with the failure the
// user is shown, and the ready-made "Color" code.

#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/core/activity_code/activity_code.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tvx::ui::wx {

struct CodeImportResult {
  // The codes of the file's current storepoint; none when the load failed.
  std::optional<std::vector<ActivityCode>> codes;
  // The message box of a failure (caption, text), and whether it is an
  // error (else a warning).
  std::string caption;
  std::string message;
  bool error = false;
};

// Loads the file and copies its current storepoint's codes. Failures are
// logged as the user is told; the path is not logged.
CodeImportResult load_codes_for_import(const std::filesystem::path& path, const FileProgress& progress = {});

// The code "Color" with the nineteen Material hues at shade 500, each value
// with a new uuid.
ActivityCode material_color_code();

} // namespace tvx::ui::wx

/*
 * Supplies activity codes to the code library dialog, either read from another project file or
 * generated as a ready-made colour code. Loading reports failure through the result's caption and
 * message and leaves codes unset, so callers test codes first.
 */
#include "tvx/ui/wx/dialogs/code_import.hpp"

#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

namespace tvx::ui::wx {

CodeImportResult load_codes_for_import(const std::filesystem::path& path, const FileProgress& progress) {
  CodeImportResult result;
  try {
    const std::unique_ptr<Project> project = load_tarvena_project_from_path(path, progress);
    // The storepoint is reached through the project, which is destroyed at the end of the try
    // block, so the codes have to be taken inside it.
    const Storepoint* storepoint = project != nullptr ? project->currentStorepoint() : nullptr;
    if (storepoint == nullptr) {
      // No project, or one without a current storepoint: nothing to take.
      result.caption = "Import Error";
      result.message = "The file could not be opened for importing";
      // The dialog shows an error icon when this is set and a warning icon otherwise. The
      // exception handlers below do not set it.
      result.error = true;
      return result;
    }
    result.codes = storepoint->activityCodes();
  } catch (const deserialization_user_error& error) {
    TVX_LOG_ERROR("User visible error deserializing project: {}", error.what());
    result.caption = "Could not open project";
    // The text of this exception is shown as it stands, while other exceptions get an introductory
    // sentence in front of their details.
    result.message = error.what();
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Unknown error deserializing project: {}", error.what());
    result.caption = "Could not open project";
    result.message = std::string("Encountered an error trying to load project.\n\nError Details: ") + error.what();
  }
  return result;
}

// Builds a code named "Color" with one value per hue. Each call generates new uuids, so two
// results never share an identity. The dialog later finds the code by this name, so the two must
// agree.
ActivityCode material_color_code() {
  static const char* const names[] = {"Red",  "Pink",        "Purple", "Deep Purple", "Indigo", "Blue",
                                      "Light Blue", "Cyan",  "Teal",   "Green",       "Light Green",
                                      "Lime", "Yellow",      "Amber",  "Orange",      "Deep Orange",
                                      "Brown", "Grey",       "Blue Grey"};
  ActivityCode code("Color", generate_uuid());
  // Names and MaterialHue run in parallel: hue 5 takes names[5], "Blue". The bound of 19 is the
  // length of the array and must change with it.
  for (int hue = 0; hue < 19; ++hue) {
    const Color fill = material_color(static_cast<MaterialHue>(hue), static_cast<MaterialShade>(5)).fill;
    code.addValue(ActivityCodeValue(names[hue], generate_uuid(), fill));
  }
  return code;
}

} // namespace tvx::ui::wx

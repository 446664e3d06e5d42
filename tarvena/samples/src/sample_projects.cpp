#include "tvx/samples/sample_projects.hpp"

#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_id_column_fit.hpp"

#include <array>
#include <exception>
#include <system_error>

namespace tvx::samples {
namespace {

constexpr std::array<SampleProject, 2> all_samples{{
    {"Office Fit-Out.tqd", office_fit_out_project},
    {"House Build.tqd", house_build_project},
}};

} // namespace

std::span<const SampleProject> sample_projects() { return all_samples; }

std::string write_sample_projects(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return "Could not create " + folder.string() + ": " + error.message();
  }
  // The start page opens a sample with the widths it was saved with, so
  // its ID columns are fitted here, in the fonts the desktop draws, as an
  // imported project's are when it opens.
  render::RenderPack measuring;
  measuring.platform = std::make_unique<render::cairo::CairoPlatformSpecifics>();
  for (const SampleProject& sample : all_samples) {
    const std::filesystem::path path = folder / sample.file_name;
    std::unique_ptr<Project> project;
    try {
      project = sample.build();
      render::widen_id_columns_to_ids(*project, measuring);
    } catch (const std::exception& exception) {
      return std::string("Could not build ") + sample.file_name + ": " + exception.what();
    }
    // A file replaced in place would leave its backup beside it, and the
    // program would list that as a sample too.
    std::filesystem::remove(path, error);
    if (const ProjectSaveResult saved = save_project_file(path, *project); !saved) {
      return saved.message;
    }
  }
  return {};
}

} // namespace tvx::samples

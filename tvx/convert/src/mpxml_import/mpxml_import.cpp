#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpxml_import/project_file_import.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <stdexcept>

namespace tvx {
namespace {

// A new project with its storepoint and default layout, the file read into
// a model and the model converted. A reader's error is logged under the
// format's name and passed on; the project is then dropped.
std::unique_ptr<Project> import_mpp_stream(std::istream& stream, const std::string& storepointName,
                                           const MpxmlImportProgress& progress, MpxmlFormat format) {
  // A file of many bad records logs a bounded amount.
  const LogRepeatLimit repeat_limit;
  auto project = std::make_unique<Project>();
  project->createStorepoint(storepointName, false);
  project->addDefaultLayoutIfNecessary();
  mpp::project_file file;
  try {
    if (format == MpxmlFormat::Mpx) {
      mpp::read_mpx(stream, file);
    } else {
      mpp::read_msxml(stream, file);
    }
  } catch (const std::runtime_error& error) {
    if (format == MpxmlFormat::Mpx) {
      TVX_LOG_ERROR("MPX Import Error: {}", error.what());
    } else {
      TVX_LOG_ERROR("MS XML Import Error: {}", error.what());
    }
    throw;
  }
  importProjectFile(project.get(), file, format, progress);
  return project;
}

} // namespace

std::unique_ptr<Project> import_mpx(std::istream& stream, const std::string& storepointName,
                                    const MpxmlImportProgress& progress) {
  return import_mpp_stream(stream, storepointName, progress, MpxmlFormat::Mpx);
}

std::unique_ptr<Project> import_msxml(std::istream& stream, const std::string& storepointName,
                                      const MpxmlImportProgress& progress) {
  return import_mpp_stream(stream, storepointName, progress, MpxmlFormat::MsXml);
}

} // namespace tvx

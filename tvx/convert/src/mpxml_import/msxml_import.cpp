/*
 * Reads an MS XML stream into a file model and converts that model into a new project.
 */
#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpxml_import/project_file_import.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <stdexcept>

namespace tvx {

std::unique_ptr<Project> import_msxml(std::istream& stream, const std::string& storepointName,
                                      const MpxmlImportProgress& progress) {
  auto project = std::make_unique<Project>();
  project->createStorepoint(storepointName, false);
  project->addDefaultLayoutIfNecessary();
  mpp::project_file file;
  // Guards the reading alone: such an error is logged and passed on unchanged, and the unfinished
  // project is destroyed with its owner. An error from the conversion below is not logged here.
  try {
    mpp::xml_reader reader(stream, file);
    reader.read();
  } catch (const std::runtime_error& error) {
    TVX_LOG_ERROR("MS XML Import Error: {}", error.what());
    throw;
  }
  importProjectFile(project.get(), file, MpxmlFormat::MsXml, progress);
  return project;
}

} // namespace tvx

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpxml_import/project_file_import.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <ios>
#include <stdexcept>
#include <string>

namespace tvx {
namespace {

// A new project with its storepoint and default layout, the file read into
// a model and the model converted. A failure is logged under the format's
// name and thrown for the user; the project is then dropped.
std::unique_ptr<Project> import_mpp_stream(std::istream& stream, const std::string& storepointName,
                                           const FileProgress& progress, MpxmlFormat format) {
  const auto log_failure = [format](const char* what) {
    if (format == MpxmlFormat::Mpx) {
      TVX_LOG_ERROR("MPX Import Error: {}", printable_text(what));
    } else {
      TVX_LOG_ERROR("MS XML Import Error: {}", printable_text(what));
    }
  };
  // A file of many bad records logs a bounded amount.
  const LogRepeatLimit repeat_limit;
  try {
    auto project = std::make_unique<Project>();
    project->createStorepoint(storepointName, false);
    project->addDefaultLayoutIfNecessary();
    mpp::project_file file;
    if (format == MpxmlFormat::Mpx) {
      mpp::read_mpx(stream, file);
    } else {
      mpp::read_msxml(stream, file);
    }
    importProjectFile(project.get(), file, format, progress);
    return project;
  } catch (const std::ios_base::failure& error) {
    log_failure(error.what());
    throw;
  } catch (const file_user_error& error) {
    log_failure(error.what());
    throw;
  } catch (const std::runtime_error& error) {
    log_failure(error.what());
    throw file_user_error(std::string("Could not import. File format error: ") + error.what());
  }
}

} // namespace

std::unique_ptr<Project> import_mpx(std::istream& stream, const std::string& storepointName,
                                    const FileProgress& progress) {
  return import_mpp_stream(stream, storepointName, progress, MpxmlFormat::Mpx);
}

std::unique_ptr<Project> import_msxml(std::istream& stream, const std::string& storepointName,
                                      const FileProgress& progress) {
  return import_mpp_stream(stream, storepointName, progress, MpxmlFormat::MsXml);
}

} // namespace tvx

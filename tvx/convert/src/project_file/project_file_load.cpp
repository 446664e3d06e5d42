#include "tvx/convert/project_file/project_file_load.hpp"

#include "tvx/convert/project_file/body_compression.hpp"
#include "tvx/convert/project_file/checker_reader.hpp"
#include "tvx/convert/project_file/deferred_children.hpp"
#include "tvx/convert/project_file/element_lookup.hpp"
#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/convert/project_file/filters_reader.hpp"
#include "tvx/convert/project_file/graphs_reader.hpp"
#include "tvx/convert/project_file/layout_sets_reader.hpp"
#include "tvx/convert/project_file/layouts_reader.hpp"
#include "tvx/convert/project_file/settings_reader.hpp"
#include "tvx/convert/project_file/storepoints_reader.hpp"
#include "tvx/convert/project_file/tqd_header.hpp"
#include "tvx/convert/project_file/tqd_names.hpp"
#include "tvx/convert/project_file/update_mode_reader.hpp"
#include "tvx/convert/text/code_page.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/huge_pages.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/monotonic_clock.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <tinyxml2.h>

#include <chrono>
#include <exception>
#include <memory>
#include <new>

namespace tvx {
namespace {


// Files shorter than this cannot hold a project.
constexpr std::size_t smallest_project_file = 128;

void check_version(FileFormatVersion version) {
  if (version <= FileFormatVersion{0, 0} || version.minor < 0) {
    TVX_LOG_ERROR("Unsupported version of file format while loading");
    throw deserialization_user_error(file_version_unsupported_message);
  }
  if (version > current_file_format_version) {
    TVX_LOG_ERROR("Future version of file format while loading");
    throw deserialization_user_error(file_version_future_message);
  }
}

// Parses the XML text of the file: after the header line, inflated when the
// header says so; the whole data when there is no header line. The text of
// an older compressed file, recoded after inflating, lives in `inflated`.
void parse_document(std::string_view data, Project& project, const FileProgress& progress, std::string& inflated,
                    DeferredDocument& deferred) {
  std::string_view candidate = data.substr(0, tqd_header_search_length);
  candidate = candidate.substr(0, candidate.find('\n'));
  if (!is_tqd_header(candidate)) {
    progress(0.1, "Parsing file");
    deferred.parse(data);
    return;
  }
  const FileFormatVersion version = tqd_header_version(candidate);
  check_version(version);
  const std::string_view body = data.substr(std::min(data.size(), candidate.size() + 1));
  if (!tqd_header_is_compressed(candidate)) {
    progress(0.1, "Parsing file");
    deferred.parse(body);
    return;
  }
  project.setSaveCompressed(true);
  progress(0, "Decompressing file");
  if (version < FileFormatVersion{3, 0}) {
    inflated = latin1_to_utf8(inflate_body(body));
    progress(0.1, "Parsing file");
    deferred.parse(inflated);
    return;
  }
  // Inflated as it is parsed: the text of a large project is several times
  // the project; only its collections' text may be kept for their readers
  // (deferred_children.hpp), within a budget.
  progress(0.1, "Parsing file");
  deferred.parseCompressed(body);
}

// The project element's "version": refused when absent or out of range; an
// unreadable text is taken as 5.7, whose rules any older writer followed.
FileFormatVersion file_format_version(const tinyxml2::XMLElement& project_element) {
  const auto text = attribute_text(project_element, tqd::version);
  if (!text) {
    TVX_LOG_ERROR("File is missing version information.");
    throw deserialization_user_error(file_without_version_message);
  }
  const FileFormatVersion version = parse_file_format_version(*text).value_or(FileFormatVersion{5, 7});
  TVX_LOG_INFO("File format version: {}.{}", version.major, version.minor);
  check_version(version);
  return version;
}

void read_application_version(const tinyxml2::XMLElement& project_element, Project& project) {
  const auto text = attribute_text(project_element, tqd::application_version);
  if (!text) {
    return;
  }
  const auto version = parse_application_version(*text);
  if (version) {
    TVX_LOG_INFO("File application version: {}.{}.{}.{}", (*version)[0], (*version)[1], (*version)[2],
                 (*version)[3]);
  } else {
    TVX_LOG_INFO("File application version: Unknown");
  }
  project.setSavingApplicationVersion(version);
}

// The update storepoint is known before the storepoints are read, which
// look at it. A text that is no UUID leaves the project out of update mode.
void read_early_update_storepoint(const tinyxml2::XMLElement& project_element, Project& project,
                                  FileFormatVersion version) {
  if (version < FileFormatVersion{0, 25}) {
    return;
  }
  const tinyxml2::XMLElement* settings = project_element.FirstChildElement(tqd::settings);
  if (!settings) {
    return;
  }
  if (const auto text = attribute_text(*settings, tqd::update_storepoint)) {
    project.setUpdateStorepoint(uuid_from_string(*text));
  }
}

std::unique_ptr<Project> load_document(std::string_view data, const FileProgress& progress) {
  // A damaged file of many like faults logs each kind a hundred times.
  const LogRepeatLimit repeat_limit;
  // The file's date texts are cached for this load only.
  const DateTextLoadCache date_texts;
  const auto start = monotonic_ns();
  if (data.size() < smallest_project_file) {
    TVX_LOG_ERROR("File too small to be valid.");
    throw deserialization_user_error(file_too_small_message);
  }
  auto project = std::make_unique<Project>();
  std::string inflated;
  // The deferred collections are parsed from the text while they are read:
  // it lives until the end of the load.
  DeferredDocument deferred;
  parse_document(data, *project, progress, inflated, deferred);
  tinyxml2::XMLDocument& document = deferred.document();
  if (document.Error()) {
    TVX_LOG_ERROR("Doc parser error. Tinyxml2 error code: {}", static_cast<int>(document.ErrorID()));
    if (const char* error = document.ErrorStr(); error && *error) {
      TVX_LOG_ERROR("  Error string: {}", error);
    }
    throw deserialization_user_error(file_corrupt_message);
  }
  TVX_LOG_INFO("Time to parse xml {}ms", milliseconds_since(start));
  const auto build_start = monotonic_ns();

  const tinyxml2::XMLElement* project_element = document.FirstChildElement(tqd::project);
  if (!project_element) {
    TVX_LOG_ERROR("Could not find <project> element in file");
    throw deserialization_user_error(file_missing_data_message);
  }
  const FileFormatVersion version = file_format_version(*project_element);
  project->setFileFormatVersion(version);
  read_application_version(*project_element, *project);
  read_early_update_storepoint(*project_element, *project, version);

  bool all_loaded = true;
  SharedLoadMaps maps;
  // While the durations are read, a remaining duration must not overwrite
  // the stored original one; the settings then give the project's choice.
  project->setRemainingDurationLink(RemainingDurationLink::Unlinked);
  progress(0.2, "Loading Storepoints");
  all_loaded &= load_storepoints(*project_element, *project, version, maps, [&progress](double q, std::string_view t) {
    progress(0.2 + 0.7 * q, t);
  });
  progress(0.2 + 0.7, "Loading Activity Filters");
  all_loaded &= load_activity_filters(*project_element, version, *project);
  progress(0.9, "Loading Layouts");
  all_loaded &= load_layouts(*project_element, version, *project, [&progress](double q, std::string_view t) {
    progress(0.9 + q / 60, t);
  });
  // The layout sets follow the layouts.
  all_loaded &= load_layout_sets(*project_element, *project);
  project->setRemainingDurationLink(RemainingDurationLink::UnstartedOriginalDurationLinked);
  progress(0.9 + 2.0 / 60, "Loading Settings");
  all_loaded &= load_settings(*project_element, *project, version);
  all_loaded &= load_graphs(*project_element, version, *project);
  all_loaded &= load_cpm_checker(*project_element, version, *project);
  all_loaded &= load_update_mode(*project_element, version, *project, maps);

  if (all_loaded) {
    TVX_LOG_INFO("All sections loaded successfully");
  } else {
    TVX_LOG_ERROR("Some sections failed to load");
  }
  progress(1.0, "");
  TVX_LOG_INFO("Time to create project from xml {}ms", milliseconds_since(build_start));
  project->setCompletelyLoaded(true);
  return project;
}

std::unique_ptr<Project> read_and_load(platform::File& file, const FileProgress& progress) {
  const auto start = monotonic_ns();
  progress(0, "Reading file");
  std::uint64_t size = 0;
  if (!file.size(size)) {
    TVX_LOG_ERROR("File read error using ReadFile().");
    throw deserialization_user_error(file_could_not_be_read_message);
  }
  if (size > inflated_body_cap) {
    TVX_LOG_ERROR("File of {} bytes is larger than any project file", size);
    throw deserialization_user_error(file_corrupt_message);
  }
  // Memory of its own, written once by the read: an uncompressed file is
  // the whole text, hundreds of megabytes for a large project, which a
  // string would zero-fill before the read wrote it again.
  const auto data = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
  advise_huge_pages(data.get(), static_cast<std::size_t>(size));
  if (!file.readAll(data.get(), size)) {
    TVX_LOG_ERROR("File read error using ReadFile().");
    throw deserialization_user_error(file_could_not_be_read_message);
  }
  TVX_LOG_INFO("Time to read file: {}ms", milliseconds_since(start));
  progress(0.2, "Reading file");
  return load_tarvena_project_from_data(
      std::string_view(data.get(), static_cast<std::size_t>(size)),
      [&progress](double f, std::string_view text) { progress(0.2 + 0.8 * f, text); });
}

} // namespace

std::unique_ptr<Project> load_tarvena_project_from_data(std::string_view data, const FileProgress& progress) {
  try {
    return load_document(data, progress);
  } catch (const file_operation_cancelled&) {
    TVX_LOG_INFO("Project file load cancelled");
    return nullptr;
  } catch (const deserialization_user_error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    // A number or date-time in the wrong form: the file is damaged. The
    // user is told so, and no part of the project survives.
    TVX_LOG_ERROR("Project file could not be read: {}", error.what());
    throw deserialization_user_error(file_corrupt_message);
  }
}

std::unique_ptr<Project> load_tarvena_project_from_handle(platform::File& file, const FileProgress& progress) {
  try {
    return read_and_load(file, progress);
  } catch (const file_operation_cancelled&) {
    TVX_LOG_INFO("Project file load cancelled");
    return nullptr;
  }
}

std::unique_ptr<Project> load_tarvena_project_from_path(const std::filesystem::path& path,
                                                        const FileProgress& progress) {
  remove_atomic_file_leftovers(path);
  platform::File file(path);
  if (!file.isOpen()) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
      TVX_LOG_INFO("Could not determine absolute path to '{}' ({}) while trying to log the following error:",
                   path.string(), error.message());
      TVX_LOG_ERROR("Could not determine absolute path while trying to log the following error:");
      TVX_LOG_INFO("Could not CreateFile() while deserializing '{}' (relative path)", path.string());
    } else {
      TVX_LOG_INFO("Could not CreateFile() while deserializing '{}'", absolute.string());
    }
    TVX_LOG_ERROR("Could not CreateFile() while deserializing");
    TVX_LOG_ERROR("CreateFile failed. Error: {}({})", file.lastErrorText(), file.lastError());
    return nullptr;
  }
  return load_tarvena_project_from_handle(file, progress);
}

} // namespace tvx

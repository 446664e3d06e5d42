/*
 * Finds a project's files on disk, reads its title and makes sure the record manager can open its
 * path. The title comes from a fixed place in the header file, which is looked up by exact name
 * first and then without regard to case. EnsureProjectAccessible handles paths that are too long
 * by copying the project's files to a temporary folder, which lasts as long as the guard does.
 */
#include "tvx/convert/p3/p3_project_location.hpp"

#include "tvx/convert/text/code_page.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <array>
#include <fstream>
#include <system_error>

namespace tvx {
namespace {

// The title takes bytes 3188 to 3211, so a header file shorter than 3212 bytes gives no title.
constexpr std::streamoff p3_title_offset = 3188;
constexpr std::size_t p3_title_bytes = 24;

// The header file of the project: the exact name when it exists, else the
// first entry that matches it without regard to ASCII case.
std::optional<std::filesystem::path> p3_find_header_file(const std::string& projectName,
                                                         const std::filesystem::path& folder) {
  const std::string wanted = projectName + "DIR.P3";
  const std::filesystem::path exact = folder / wanted;
  std::error_code error;
  // Links are not followed, so a link with a missing target still counts as found; opening it then
  // fails in p3_project_title.
  const auto status = std::filesystem::symlink_status(exact, error);
  if (!error && std::filesystem::exists(status)) {
    return exact;
  }
  // A missing path is no reason to stop, since the file may exist in another case. Other errors,
  // such as denied access, end the search with a warning.
  if (error && !p3_missing_path_error(error)) {
    TVX_LOG_WARN("Could not probe if '{}' file exists: {}", exact.string(), error.message());
    return std::nullopt;
  }
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    if (!p3_missing_path_error(error)) {
      TVX_LOG_WARN("Could not probe if '{}' file exists: {}", exact.string(), error.message());
    }
    return std::nullopt;
  }
  for (const auto end = std::filesystem::directory_iterator(); entries != end; entries.increment(error)) {
    if (error) {
      return std::nullopt;
    }
    const std::string name = entries->path().filename().string();
    // For project "PROJ" this accepts an entry such as "projdir.p3", which the exact lookup misses
    // on a case-sensitive file system.
    if (boost::algorithm::iequals(name, wanted)) {
      return entries->path();
    }
  }
  return std::nullopt;
}

} // namespace

// These codes mean that nothing can exist under the path, as opposed to a failure to look.
// p3_find_header_file uses the difference to decide whether to log a warning.
bool p3_missing_path_error(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
         error == std::errc::filename_too_long || error == std::errc::invalid_argument;
}

std::optional<std::string> p3_project_title(const std::string& projectName, const std::filesystem::path& folder) {
  const auto path = p3_find_header_file(projectName, folder);
  if (!path) {
    return std::nullopt;
  }
  std::ifstream file(*path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  std::array<char, p3_title_bytes> bytes{};
  if (!file.seekg(p3_title_offset) || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return std::nullopt;
  }
  // Latin-1 like every other P3 text, so the title is valid UTF-8.
  std::string title = remove_cntrl(latin1_to_utf8(std::string_view(bytes.data(), bytes.size())));
  boost::algorithm::trim(title);
  // A field of 24 spaces gives an empty string, not nullopt; nullopt is kept for a header that
  // could not be found, opened or read.
  return title;
}

// Matches by prefix and extension without regard to case. The iterator throws filesystem_error if
// the folder cannot be read, which the guard's constructor catches.
std::vector<std::string> p3_project_files(const std::filesystem::path& folder, const std::string& projectName) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (boost::algorithm::istarts_with(name, projectName) && boost::algorithm::iends_with(name, ".P3")) {
      files.push_back(entry.path().string());
    }
  }
  return files;
}

// The longest table path and its zero byte must fit the key buffer: a path exactly as long as the
// buffer needs a copy, one character less does not.
bool p3_folder_needs_copy(const std::string& projectName, const std::filesystem::path& folder) {
  // Every table suffix has six characters ("ACT.P3"); the zero byte needs one more.
  return (folder / (projectName + "DIR.P3")).native().size() + 1 > p3_key_buffer_size;
}

EnsureProjectAccessible::EnsureProjectAccessible(const std::string& projectName, const std::filesystem::path& folder) {
  try {
    // Set before anything is created, so that the destructor still removes a partly filled folder
    // if the copying fails midway.
    copied_ = p3_folder_needs_copy(projectName, folder);
    if (!copied_) {
      return;
    }
    TVX_LOG_INFO("{} is on a btrieve inaccessible path (\"{}\"). Copying to local filesystem so btrieve can "
                 "access it.",
                 projectName, folder.string());
    // A fresh UUID gives each guard its own folder, so imports running at the same time do not
    // share files and the copies below meet no existing target.
    folderName_ = boost::uuids::to_string(generate_uuid());
    temporaryRoot_ = std::filesystem::temp_directory_path();
    temporaryFolder_ = temporaryRoot_ / folderName_;
    TVX_LOG_INFO("- Creating directory \"{}\"", temporaryFolder_.string());
    std::filesystem::create_directories(temporaryFolder_);
    for (const std::string& file : p3_project_files(folder, projectName)) {
      TVX_LOG_INFO("- Copying \"{}\" to local temp directory", file);
      const std::filesystem::path source(file);
      std::filesystem::copy_file(source, temporaryFolder_ / source.filename(),
                                 std::filesystem::copy_options::none);
    }
  } catch (const std::filesystem::filesystem_error& e) {
    TVX_LOG_ERROR("Could not copy P3/Suretrak from inaccessible path: {}", e.what());
  }
}

EnsureProjectAccessible::~EnsureProjectAccessible() {
  // Only the folder this guard named, directly under the temporary directory.
  if (!copied_ || folderName_.empty() || temporaryFolder_.empty() ||
      temporaryFolder_.parent_path() != temporaryRoot_ || temporaryFolder_.filename() != folderName_) {
    return;
  }
  std::error_code error;
  // The overload with an error code is used because an exception leaving a destructor would end
  // the program.
  std::filesystem::remove_all(temporaryFolder_, error);
  if (error) {
    TVX_LOG_ERROR("Could delete temporary directory created for P3/Suretrak import from network drive: {}",
                  error.message());
    TVX_LOG_WARN("The temporary copy \"{}\" is left behind", temporaryFolder_.string());
  }
}

} // namespace tvx

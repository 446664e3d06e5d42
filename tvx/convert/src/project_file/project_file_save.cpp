#include "tvx/convert/project_file/project_file_save.hpp"

#include "tvx/convert/platform/file.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <random>

namespace tvx {
namespace {

namespace fs = std::filesystem;

// A new, hidden file beside the target; another save's file is never reused.
platform::NewFile create_temporary(const fs::path& target, fs::path& temporary, std::error_code& error) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = target.parent_path() /
                fmt::format(".{}.{:016x}.tmp", target.filename().string(), static_cast<std::uint64_t>(generator()));
    platform::NewFile file = platform::NewFile::create(temporary, error);
    if (!error || error != std::errc::file_exists) {
      return file;
    }
  }
  return {};
}

ProjectSaveResult failed(std::error_code error, std::string_view what, const fs::path& path) {
  ProjectSaveResult result;
  result.error = error;
  result.message = fmt::format("Could not save '{}': {} ({}).", path.string(), what, error.message());
  TVX_LOG_ERROR("{}", result.message);
  return result;
}

} // namespace

fs::path project_file_backup_path(const fs::path& path) {
  return path.parent_path() / fmt::format("{}.backup{}", path.stem().string(), path.extension().string());
}

ProjectSaveResult save_project_file(const fs::path& path, const Project& project, const ProjectSaveOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  fs::path temporary;
  std::error_code error;
  platform::NewFile file = create_temporary(path, temporary, error);
  if (error) {
    return failed(error, "the file could not be created in its folder", path);
  }
  // From here on the temporary file goes whenever the save stops.
  const auto abandon = [&](std::error_code cause, std::string_view what) {
    (void)file.close();
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return failed(cause, what, path);
  };

  std::uint64_t produced = 0;
  const ProjectFileWriteStep plain_write = [&file, &produced](std::string_view bytes) {
    std::size_t written = 0;
    const std::error_code error = file.write(bytes, &written);
    produced += written;
    return ProjectFileWriteResult(error, written);
  };
  const ProjectFileWriteStep write =
      options.writeFilter
          ? ProjectFileWriteStep([&](std::string_view bytes) { return options.writeFilter(bytes, plain_write); })
          : plain_write;
  try {
    error = write_project_file(project, options.compressed, write, options.progress);
  } catch (const std::exception& exception) {
    return abandon(std::make_error_code(std::errc::invalid_argument), exception.what());
  }
  if (error) {
    return abandon(error, error == std::errc::operation_canceled ? "the save was cancelled" : "writing the file failed");
  }
  if ((error = file.sync()) || (error = file.close())) {
    return abandon(error, "the file could not be written to the disk");
  }
  const std::uint64_t size = fs::file_size(temporary, error);
  if (error || size != produced) {
    return abandon(error ? error : std::make_error_code(std::errc::io_error), "the written file is incomplete");
  }

  ProjectSaveResult result;
  if (fs::exists(path, error)) {
    const fs::path backup = project_file_backup_path(path);
    if (const std::error_code kept = platform::link_or_copy_over(path, backup)) {
      TVX_LOG_ERROR("Could not keep the previous version as '{}': {}", backup.string(), kept.message());
    } else {
      result.backup = backup;
    }
  }
  if ((error = platform::replace_file(temporary, path))) {
    std::error_code ignored;
    if (fs::exists(temporary, ignored)) {
      return abandon(error, "the file could not be replaced");
    }
    // Renamed, but the folder could not be synced: the new file is in place.
    TVX_LOG_WARN("Folder of '{}' not synced: {}", path.string(), error.message());
  }
  TVX_LOG_INFO("Time to serialize: {}ms",
               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  return result;
}

} // namespace tvx

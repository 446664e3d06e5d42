/*
 * Saves a project so that the target is replaced only once the new contents are complete. The text
 * goes to a temporary file, through a filter if one is set; when that file is finished, the
 * previous one is kept as a backup and then replaced. Failures after the temporary file was
 * created all pass through abandon, which drops it and builds the message.
 */
#include "tvx/convert/project_file/project_file_save.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/platform/file.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <chrono>

namespace tvx {
namespace {

namespace fs = std::filesystem;

ProjectSaveResult failed(std::error_code error, std::string_view what, const fs::path& path) {
  ProjectSaveResult result;
  result.error = error;
  result.message = fmt::format("Could not save '{}': {} ({}).", path.string(), what, error.message());
  TVX_LOG_ERROR("{}", result.message);
  return result;
}

} // namespace

// The suffix goes before the last extension only: "a/plan.v2.xml" gives "a/plan.v2.backup.xml",
// and "plan" gives "plan.backup".
fs::path project_file_backup_path(const fs::path& path) {
  return path.parent_path() / fmt::format("{}.backup{}", path.stem().string(), path.extension().string());
}

ProjectSaveResult save_project_file(const fs::path& path, const Project& project, const ProjectSaveOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  std::error_code error;
  AtomicFile file = AtomicFile::create(path, error);
  // A denied create can be due to the folder as well as the file, so the file is checked
  // separately to choose the message.
  if (error == std::errc::permission_denied && platform::check_file_writable(path)) {
    return failed(error, "the file is read-only", path);
  }
  if (error) {
    return failed(error, "the file could not be created in its folder", path);
  }
  // From here on the temporary file goes whenever the save stops.
  const auto abandon = [&](std::error_code cause, std::string_view what) {
    file.abandon();
    return failed(cause, what, path);
  };

  const ProjectFileWriteStep plain_write = [&file](std::string_view bytes) {
    std::size_t written = 0;
    const std::error_code error = file.write(bytes, &written);
    return ProjectFileWriteResult(error, written);
  };
  // The filter wrapper refers to options and plain_write by reference, so it must not outlive this
  // call.
  const ProjectFileWriteStep write =
      options.writeFilter
          ? ProjectFileWriteStep([&](std::string_view bytes) { return options.writeFilter(bytes, plain_write); })
          : plain_write;
  // The printer throws on a text with a NUL character, while a cancelled save comes back as an
  // error code.
  try {
    error = write_project_file(project, options.compressed, write, options.progress);
  } catch (const std::exception& exception) {
    return abandon(std::make_error_code(std::errc::invalid_argument), exception.what());
  }
  if (error) {
    return abandon(error, error == std::errc::operation_canceled ? "the save was cancelled" : "writing the file failed");
  }
  // Runs before the backup step, so that a disk error found here leaves an earlier backup
  // untouched.
  if ((error = file.finish())) {
    return abandon(error, "the file could not be written to the disk");
  }

  ProjectSaveResult result;
  // Beside the file a link leads to, where the backup can be a second name.
  if (fs::exists(file.target(), error)) {
    const fs::path backup = project_file_backup_path(file.target());
    if (const std::error_code kept = platform::link_or_copy_over(file.target(), backup)) {
      TVX_LOG_ERROR("Could not keep the previous version as '{}': {}", backup.string(), kept.message());
      // Without requireBackup the save goes on after the log entry, and result.backup stays empty.
      if (options.requireBackup) {
        return abandon(kept, "the previous version could not be kept as a backup");
      }
    } else {
      result.backup = backup;
    }
  }
  // Has to follow the backup step, which needs the previous contents still under the target's
  // name.
  if ((error = file.replaceTarget())) {
    return abandon(error, "the file could not be replaced");
  }
  TVX_LOG_INFO("Time to serialize: {}ms",
               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  return result;
}

} // namespace tvx

/*
 * Writes a project to a new file without ever replacing an existing one, and can hold the
 * project's text in memory to be written later. The three serialize functions differ only in their
 * source: a project, text in pieces or one whole text. Each passes a producer to
 * write_project_copy, which sends its bytes to a temporary file and gives that its final name once
 * everything is written.
 */
#include "tvx/convert/project_file/project_copy.hpp"

#include "tvx/convert/file_format/atomic_file.hpp"
#include "tvx/convert/platform/file.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/utilities/log.hpp"

#include <unistd.h>

#include <cerrno>
#include <functional>

namespace tvx {
namespace {

namespace fs = std::filesystem;

using ProjectCopyWriter = std::function<std::error_code(const ProjectFileWriteStep&)>;

std::error_code write_project_copy(const fs::path& path, const ProjectCopyWriter& produce) {
  std::error_code error;
  // symlink_status does not follow links, so a symbolic link to a missing target also counts as an
  // existing file.
  if (fs::exists(fs::symlink_status(path, error))) {
    TVX_LOG_ERROR("Could not write the copy '{}': the file exists", path.string());
    return std::make_error_code(std::errc::file_exists);
  }
  AtomicFile file = AtomicFile::create(path, error);
  if (error) {
    TVX_LOG_ERROR("Could not create the copy '{}': {}", path.string(), error.message());
    return error;
  }
  const ProjectFileWriteStep write = [&file](std::string_view bytes) {
    std::size_t written = 0;
    const std::error_code failed = file.write(bytes, &written);
    // The count goes back together with the error, so the producer learns how much of a failed
    // write got through.
    return ProjectFileWriteResult(failed, written);
  };
  try {
    error = produce(write);
  } catch (const std::exception& exception) {
    TVX_LOG_ERROR("Could not write the copy '{}': {}", path.string(), exception.what());
    error = std::make_error_code(std::errc::invalid_argument);
  }
  if (!error) {
    // Finishing comes before linking, so the final name never shows a copy that is still being
    // written.
    error = file.finish();
  }
  // link fails with EEXIST if the name has been taken since the check above, where a rename would
  // replace that file.
  if (!error && ::link(file.temporaryPath().c_str(), path.c_str()) != 0) {
    error = std::error_code(errno, std::generic_category());
  }
  // The temporary name goes in every case; the copy keeps its own name.
  file.abandon();
  if (error) {
    TVX_LOG_ERROR("Could not write the copy '{}': {}", path.string(), error.message());
    return error;
  }
  // A failure here is only a warning, as the copy already exists under its name. A bare file name
  // has an empty parent, hence ".".
  if (const std::error_code synced = platform::sync_folder(path.parent_path().empty() ? fs::path(".")
                                                                                       : path.parent_path())) {
    TVX_LOG_WARN("Could not sync the folder of '{}': {}", path.string(), synced.message());
  }
  return {};
}

} // namespace

std::size_t ProjectFileText::size() const {
  std::size_t size = 0;
  for (const std::string& piece : pieces) {
    size += piece.size();
  }
  return size;
}

std::string ProjectFileText::joined() const {
  std::string text;
  // Reserving the total first avoids repeated growth and copying while the pieces are joined.
  text.reserve(size());
  for (const std::string& piece : pieces) {
    text += piece;
  }
  return text;
}

ProjectFileText project_file_text(const Project& project, const FileProgress& progress) {
  ProjectFileText text;
  const std::error_code error = write_project_file(
      project, false,
      [&text](std::string_view bytes) {
        // The bytes are copied into a piece of their own, since the view need not outlast this
        // call.
        text.pieces.emplace_back(bytes);
        return ProjectFileWriteResult{};
      },
      progress);
  if (error) {
    // Pieces gathered before a failure are dropped, so callers recognise an error by an empty text
    // and never get a partial one.
    text.pieces.clear();
  }
  return text;
}

std::error_code serialize_project(const fs::path& path, const Project& project, bool compressed,
                                  const FileProgress& progress) {
  return write_project_copy(path, [&](const ProjectFileWriteStep& write) {
    return write_project_file(project, compressed, write, progress);
  });
}

// The text is taken by value, so a caller that no longer needs it can move it in and avoid a
// second copy of a large project.
std::error_code serialize_project_text(const fs::path& path, ProjectFileText text, bool compressed,
                                       const FileProgress& progress) {
  return write_project_copy(path, [&](const ProjectFileWriteStep& write) {
    return write_project_file_from_pieces(text.pieces, compressed, write, progress);
  });
}

std::error_code serialize_project_text(const fs::path& path, std::string_view text, bool compressed,
                                       const FileProgress& progress) {
  return write_project_copy(path, [&](const ProjectFileWriteStep& write) {
    return write_project_file_from_text(text, compressed, write, progress);
  });
}

} // namespace tvx

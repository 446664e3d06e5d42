#pragma once

// Saving a project into a project file (.tqd).

#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/core/fwd.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace tvx {

// What one write of the file's bytes reports: the error that stopped it, if
// any, and then how many of its bytes had reached the file. A plain error
// code converts to it (a failure that reports none written).
struct ProjectFileWriteResult {
  ProjectFileWriteResult() = default;
  ProjectFileWriteResult(std::error_code error_, std::size_t written_ = 0) : error(error_), written(written_) {}

  std::error_code error;
  std::size_t written = 0;
};
// Takes the next bytes of the file; an error stops the save.
using ProjectFileWriteStep = std::function<ProjectFileWriteResult(std::string_view bytes)>;

struct ProjectSaveOptions {
  // Compressed files start with the header line, then one zlib stream.
  bool compressed = true;
  FileProgress progress;
  // Writes each chunk of the file in place of the plain write; it gets the
  // plain write to call. Lets tests make a write fail part-way.
  std::function<ProjectFileWriteResult(std::string_view bytes, const ProjectFileWriteStep& write)> writeFilter;
  // Refuses to replace an existing file whose backup cannot be kept: the
  // file then stays as it was and the save fails.
  bool requireBackup = false;
};

struct ProjectSaveResult {
  std::error_code error;
  // For the user: what failed, with the system's reason. Empty on success.
  std::string message;
  // The previous version of the file, kept beside it; empty when there was
  // none or it could not be kept (logged, the save goes on).
  std::filesystem::path backup;

  explicit operator bool() const { return !error; }
};

// The whole file's bytes, streamed to `write` chunk by chunk (256 KiB of
// text at a time); the first error of `write` ends it and is returned, as
// is std::errc::operation_canceled when the progress callback cancels.
std::error_code write_project_file(const Project& project, bool compressed, const ProjectFileWriteStep& write,
                                   const FileProgress& progress = {});

// The same bytes from the text of an uncompressed file (what
// write_project_file gives with `compressed` off), compressed when asked: a
// copy taken on one thread can be compressed and written on another.
// `progress` hears the share of the text written after each chunk (no text).
std::error_code write_project_file_from_text(std::string_view text, bool compressed, const ProjectFileWriteStep& write,
                                             const FileProgress& progress = {});
// The same from the text in pieces, each freed once written.
std::error_code write_project_file_from_pieces(std::vector<std::string>& pieces, bool compressed,
                                               const ProjectFileWriteStep& write, const FileProgress& progress = {});

// Saves the project at `path` without ever leaving a half-written file: the
// text goes into a new temporary file in the same folder, which is checked,
// synced and then renamed over `path` (the folder synced after). The
// previous file, when there was one, becomes the backup "<stem>.backup<ext>"
// beside it, replacing an earlier backup. On any failure the file at `path`
// is what it was, the temporary file is gone and the result says why (a
// save the progress callback cancels fails with operation_canceled).
ProjectSaveResult save_project_file(const std::filesystem::path& path, const Project& project,
                                    const ProjectSaveOptions& options = {});

// "<stem>.backup<extension>" in the file's folder.
std::filesystem::path project_file_backup_path(const std::filesystem::path& path);

} // namespace tvx

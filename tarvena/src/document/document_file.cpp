/*
 * Opens, holds and saves the project file behind one document. open() first settles what an
 * existing lock file means, then takes a handle for writing or falls back to reading, and parses
 * through that same handle; openCopy() parses and keeps nothing. save() writes the project, checks
 * the result on disk and takes a new handle on it. The handle, the lock, the read-only flag and
 * the file's stamp are shared between these calls: save() uses the flag and the stamp to decide
 * whether it may write over the current path.
 */
#include "tvx/app/document_file.hpp"

#include "tvx/app/unhandled_exception.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;
namespace messages = document_messages;

bool same_project_path(const fs::path& a, const fs::path& b) {
  // An empty path matches nothing, not even another empty one, so a document without a file never
  // counts as saving over itself.
  if (a.empty() || b.empty()) {
    return false;
  }
  std::error_code error;
  if (fs::equivalent(a, b, error)) {
    return true;
  }
  // fs::equivalent() cannot compare files that do not exist, so the normalised text decides then:
  // "a/../b.tqd" and "b.tqd" name the same file.
  return fs::absolute(a, error).lexically_normal() == fs::absolute(b, error).lexically_normal();
}

bool lock_files_enabled() { return get_config_or(config_keys::lockfile_enable); }

// The project in the open file; null after its message when it cannot be
// read.
std::unique_ptr<Project> read_project(const platform::ProjectFileHandle& file, const fs::path& path,
                                      const DocumentPrompts& prompts, const FileProgress& progress) {
  std::unique_ptr<Project> project;
  std::string failure;
  try {
    UnzeroedBytes bytes;
    if (!file.readAll(bytes)) {
      throw deserialization_user_error(file_could_not_be_read_message);
    }
    project = load_tarvena_project_from_data(bytes.view(), progress);
  } catch (const deserialization_user_error& error) {
    // This text reaches the user unchanged; the text of any other exception goes to the log, and
    // the user gets the general message.
    failure = error.what();
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Could not read project '{}': {}", path.string(), error.what());
    failure = std::string(messages::open_error);
  }
  if (!project && !failure.empty()) {
    prompts.tell(messages::open_error_caption, failure);
  }
  return project;
}

} // namespace

std::string lock_dialog_date_text(const platform::LockFileData& data) {
  // Special values such as not_a_date_time have no calendar date to show.
  return data.opened_on.is_special() ? std::string("unknown") : boost::posix_time::to_simple_string(data.opened_on);
}

DocumentFile::DocumentFile() = default;
DocumentFile::~DocumentFile() { close(); }
DocumentFile::DocumentFile(DocumentFile&&) noexcept = default;
DocumentFile& DocumentFile::operator=(DocumentFile&&) noexcept = default;

void DocumentFile::close() {
  file_.close();
  // The flag must still describe the file being given up, so callers clear read_only_ after
  // close(), not before it. The file goes before its lock, so the lock outlasts the handle it
  // stands for.
  if (!read_only_) {
    lock_.release();
  }
  stamp_.reset();
}

std::unique_ptr<Project> DocumentFile::open(const fs::path& path, const DocumentPrompts& prompts,
                                            const FileProgress& progress) {
  close();
  read_only_ = false;
  bool lock_removed = false;

  // A lock its holder left behind on this computer (killed, crashed) is
  // taken over without asking: nobody has the project open.
  std::optional<platform::LockFileData> data = platform::lock_file_data(path);
  if (data && platform::remove_lock_of_gone_holder(path, *data)) {
    data.reset();
  }
  if (data) {
    // Without a lock prompt nobody can be asked, and the project stays unopened.
    const LockAnswer answer =
        prompts.lock ? prompts.lock(data->owner + "@" + data->computer_name, lock_dialog_date_text(*data))
                     : LockAnswer::Cancel;
    // OpenReadOnly and a failed removal both lead to the reading branch below. OpenAnyway leaves
    // read_only_ false, so writing is still tried, and only a handle held elsewhere or a denied
    // access turns the document read-only.
    switch (answer) {
    case LockAnswer::OpenReadOnly:
      read_only_ = true;
      break;
    case LockAnswer::RemoveLock:
      // Only a lock whose holder is gone is removed.
      if (platform::remove_stale_lock_file(path)) {
        // Remembered only to choose the message below, should the file turn out to be held after
        // all.
        lock_removed = true;
      } else {
        prompts.tell(messages::lock_removal_failed_caption, messages::lock_removal_failed);
        read_only_ = true;
      }
      break;
    case LockAnswer::Cancel:
      return nullptr;
    case LockAnswer::OpenAnyway:
      break;
    }
  }

  // Asked or not, the toolkit catches up before the long read.
  if (prompts.yield) {
    prompts.yield();
  }

  TVX_LOG_INFO("Opening file '{}'", path.string());
  platform::ProjectFileOpen outcome = platform::ProjectFileOpen::Failed;
  if (read_only_) {
    // Read-only documents lock nothing, so the holder keeps writing.
    file_ = platform::ProjectFileHandle::openForReading(path, outcome);
  } else {
    file_ = platform::ProjectFileHandle::openForWriting(path, outcome);
    // Only these two outcomes are worth a second try for reading; any other goes straight to the
    // error message.
    if (outcome == platform::ProjectFileOpen::HeldElsewhere || outcome == platform::ProjectFileOpen::AccessDenied) {
      platform::ProjectFileOpen reading = platform::ProjectFileOpen::Failed;
      file_ = platform::ProjectFileHandle::openForReading(path, reading);
      if (reading == platform::ProjectFileOpen::Opened) {
        read_only_ = true;
        if (outcome == platform::ProjectFileOpen::AccessDenied) {
          prompts.tell(messages::read_only_caption, messages::cannot_write);
        } else {
          prompts.tell(messages::read_only_caption,
                       lock_removed ? messages::lock_removed_but_open : messages::open_elsewhere);
        }
      }
      // The test below has to judge the handle now in file_: AccessDenied followed by Opened goes
      // on as read-only, AccessDenied followed by Failed ends in the error.
      outcome = reading;
    }
  }
  if (outcome != platform::ProjectFileOpen::Opened) {
    TVX_LOG_ERROR("File handle is not ok while deserializing");
    file_.close();
    prompts.tell(messages::open_error_caption, messages::open_error);
    return nullptr;
  }

  // Made only once the file is held for writing, so a failed or read-only open leaves no lock file
  // of its own.
  if (!read_only_ && lock_files_enabled()) {
    lock_ = platform::create_lock_file(path);
  }

  std::unique_ptr<Project> project = read_project(file_, path, prompts, progress);
  if (!project) {
    close();
    read_only_ = false;
    return nullptr;
  }
  // save() compares this stamp with the file on disk to notice a change made by someone else.
  stamp_ = file_.stamp();
  return project;
}

std::unique_ptr<Project> DocumentFile::openCopy(const fs::path& path, const DocumentPrompts& prompts,
                                                const FileProgress& progress) {
  close();
  read_only_ = false;
  if (prompts.yield) {
    prompts.yield();
  }
  TVX_LOG_INFO("Opening a copy of '{}'", path.string());
  platform::ProjectFileOpen outcome = platform::ProjectFileOpen::Failed;
  // Read and let go: the copy holds neither the file nor a lock beside it.
  const platform::ProjectFileHandle source = platform::ProjectFileHandle::openForReading(path, outcome);
  if (outcome != platform::ProjectFileOpen::Opened) {
    TVX_LOG_ERROR("Could not open '{}' for reading", path.string());
    prompts.tell(messages::open_error_caption, messages::open_error);
    return nullptr;
  }
  // stamp_ stays empty after close(), so save() has no earlier state to compare with.
  return read_project(source, path, prompts, progress);
}

bool DocumentFile::save(const fs::path& path, const fs::path& current, const Project& project,
                        const DocumentPrompts& prompts, const DocumentSaveOptions& options) {
  if (path.empty()) {
    TVX_LOG_ERROR("Empty file while trying to save document");
    return false;
  }
  // The three checks below concern only writing over the document's own file. Saving under another
  // path skips them, which is how a read-only document can still be saved.
  const bool same = same_project_path(path, current);
  if (read_only_ && same) {
    prompts.tell(messages::read_only_project_caption, messages::read_only_project);
    return false;
  }
  // A project at version {4, 9} asks here, one at {5, 0} does not.
  if (same && project.fileFormatVersion() < FileFormatVersion{5, 0} &&
      !prompts.ask(messages::drop_version_4_caption, messages::drop_version_4)) {
    return false;
  }
  platform::FileStamp now;
  // The question needs a stamp from the last open or save and a readable one now; a file deleted
  // meanwhile raises no question.
  if (same && stamp_ && platform::file_stamp_of(path, now) && now != *stamp_ &&
      !prompts.ask(messages::changed_on_disk_caption, messages::changed_on_disk)) {
    return false;
  }

  ProjectSaveOptions save_options;
  save_options.compressed = options.compressed;
  save_options.progress = options.progress;
  save_options.writeFilter = options.writeFilter;
  // A file whose previous version cannot be kept is not replaced.
  save_options.requireBackup = true;
  const ProjectSaveResult result = save_project_file(path, project, save_options);
  if (!result) {
    TVX_LOG_ERROR("Could not save document");
    // These codes mean the file could not be put at that place, for instance in a missing folder.
    // Others, such as no_space_on_device, get the general save message.
    const bool not_created = result.error == std::errc::permission_denied ||
                             result.error == std::errc::read_only_file_system ||
                             result.error == std::errc::no_such_file_or_directory ||
                             result.error == std::errc::not_a_directory;
    prompts.tell(not_created ? messages::could_not_save_caption : messages::save_error_caption,
                 not_created ? messages::could_not_save : messages::save_error);
    return false;
  }

  // A reported success is checked on disk before the backup is touched: each failure below returns
  // while the backup is still there.
  std::error_code error;
  const bool exists = fs::exists(path, error);
  if (error) {
    TVX_LOG_ERROR("Could not determine if file which was just saved exist: {}", error.message());
  }
  const std::uintmax_t size = exists ? fs::file_size(path, error) : 0;
  if (exists && error) {
    TVX_LOG_ERROR("Could not determine file size of file which was just saved: {}", error.message());
  }
  // On failure file_size() returns the largest uintmax_t, not 0, so the size test alone would let
  // an error pass.
  if (!exists || error || size == 0) {
    if (!exists) {
      TVX_LOG_ERROR("File which was just saved does not exist");
    } else if (size == 0) {
      TVX_LOG_ERROR("File which was just saved has zero bytes");
    }
    prompts.tell(messages::save_error_caption, messages::save_error);
    return false;
  }
  if (!result.backup.empty()) {
    if (saves_keep_backups()) {
      TVX_LOG_WARN("Keeping the backup '{}' after an ignored error", result.backup.string());
    } else {
      // A failed removal merely leaves the backup behind; the save still counts as done.
      fs::remove(result.backup, error);
    }
  }

  platform::ProjectFileOpen outcome = platform::ProjectFileOpen::Failed;
  if (same) {
    // The save replaced the file: hold and lock the new one; the lock file stays.
    file_ = platform::ProjectFileHandle::openForWriting(path, outcome);
  } else {
    file_.close();
    // The flag still describes the old file here. It is cleared afterwards, as the document now
    // belongs to the file just written.
    if (!read_only_) {
      lock_.release();
    }
    read_only_ = false;
    file_ = platform::ProjectFileHandle::openForWriting(path, outcome);
    if (lock_files_enabled()) {
      lock_ = platform::create_lock_file(path);
    }
  }
  // The project is already on disk, so failing to hold the file is no failure of the save.
  if (outcome != platform::ProjectFileOpen::Opened) {
    TVX_LOG_WARN("Could not hold the saved file '{}' open", path.string());
  }
  // Without a handle the stamp is taken by path. If that fails too it becomes empty, and the next
  // save skips the changed-on-disk question.
  stamp_ = file_.isOpen() ? file_.stamp() : (platform::file_stamp_of(path, now) ? std::optional(now) : std::nullopt);
  return true;
}

} // namespace tvx::app

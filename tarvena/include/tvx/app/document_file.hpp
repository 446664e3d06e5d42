#pragma once

// Between a project file and an open project: the open file, the document's
// lock file and whether the project is read-only, with the open and save
// steps that set them. No window is needed: what is asked of the user goes
// through DocumentPrompts.

#include "tvx/app/document_prompts.hpp"
#include "tvx/app/platform/lock_file.hpp"
#include "tvx/app/platform/project_file_handle.hpp"
#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace tvx {
class Project;
}

namespace tvx::app {

// The message texts of opening and saving.
namespace document_messages {
inline constexpr std::string_view lock_removal_failed_caption = "Lock removal failed";
inline constexpr std::string_view lock_removal_failed = "Could not remove file lock. Project will be opened Read-Only.";
inline constexpr std::string_view read_only_caption = "Project Opened Read-Only";
inline constexpr std::string_view lock_removed_but_open =
    "File Lock was removed but the operating system reports the file is currently open elsewhere. Project will be "
    "opened Read-Only.";
inline constexpr std::string_view open_elsewhere =
    "File is currently open elsewhere. Project will be opened Read-Only.";
inline constexpr std::string_view cannot_write = "Cannot open file for writing. Project will be opened Read-Only.";
inline constexpr std::string_view open_error_caption = "Open Error";
inline constexpr std::string_view open_error = "File could not be opened.";
inline constexpr std::string_view read_only_project_caption = "Read-Only project";
inline constexpr std::string_view read_only_project =
    "Document was opened read-only and cannot be saved to its original filename. Use Save As to write to a new file.";
inline constexpr std::string_view drop_version_4_caption = "Drop Tarvena 4 support?";
inline constexpr std::string_view drop_version_4 =
    "Overwriting this file will drop support for opening it from Tarvena 4. This warning is temporarily and will go "
    "away in future versions.";
inline constexpr std::string_view could_not_save_caption = "Could not save";
inline constexpr std::string_view could_not_save = "File could not be opened for saving.";
inline constexpr std::string_view save_error_caption = "Save Error";
inline constexpr std::string_view save_error =
    "Sorry, could not save file. Try again or use Save As to create a new copy.";
inline constexpr std::string_view sample_folder_caption = "Could not save";
inline constexpr std::string_view sample_folder =
    "The sample projects cannot be replaced. Save the project in another folder.";
inline constexpr std::string_view changed_on_disk_caption = "File Changed";
inline constexpr std::string_view changed_on_disk =
    "The file was changed by another program since it was opened here. Overwrite it with this project?";
} // namespace document_messages

// The date text of the lock dialog: "2023-Oct-05 14:15:03", or "unknown".
std::string lock_dialog_date_text(const platform::LockFileData& data);

// How a save writes the file; tests replace the writer.
struct DocumentSaveOptions {
  bool compressed = true;
  FileProgress progress;
  std::function<ProjectFileWriteResult(std::string_view bytes, const ProjectFileWriteStep& write)> writeFilter;
};

class DocumentFile {
public:
  DocumentFile();
  ~DocumentFile();
  DocumentFile(DocumentFile&&) noexcept;
  DocumentFile& operator=(DocumentFile&&) noexcept;

  // Opens `path` for a document: asks about an existing lock, falls back to
  // read-only where it must (after its message), takes the lock and reads the
  // project. Null after a cancel or a failure (its message shown), and then
  // no file or lock is held. `progress` gets the reading's share 0 to 1.
  std::unique_ptr<Project> open(const std::filesystem::path& path, const DocumentPrompts& prompts,
                                const FileProgress& progress = {});

  // Reads `path` for a document that is a copy of it: no lock is asked
  // about or taken and the file is not held, so it is never written through
  // this document. Null after a failure (its message shown).
  std::unique_ptr<Project> openCopy(const std::filesystem::path& path, const DocumentPrompts& prompts,
                                    const FileProgress& progress = {});

  // Saves `project` at `path`; `current` is the document's file name. False
  // (after its message) when refused or failed: the file, the lock and the
  // read-only flag stay as they were, and so does the file at `path`.
  bool save(const std::filesystem::path& path, const std::filesystem::path& current, const Project& project,
            const DocumentPrompts& prompts, const DocumentSaveOptions& options);

  // Releases the file and, unless read-only, the lock.
  void close();

  bool readOnly() const { return read_only_; }
  bool holdsFile() const { return file_.isOpen(); }
  bool holdsLock() const { return lock_.isValid(); }
  const platform::LockHandle& lock() const { return lock_; }

private:
  platform::ProjectFileHandle file_;
  platform::LockHandle lock_;
  bool read_only_ = false;
  // The file as it was opened or last saved here.
  std::optional<platform::FileStamp> stamp_;
};

} // namespace tvx::app

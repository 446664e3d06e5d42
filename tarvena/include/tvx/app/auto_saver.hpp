#pragma once

// Auto-save: a numbered copy of every modified open project in one folder,
// a bounded count of copies per project file name and an age limit. The
// document's own file, lock and modified flag are never touched.
//
// A run takes each project's text on the calling (GUI) thread, which is the
// only step that reads the model; a worker thread then compresses, writes,
// syncs and links the copies, prunes and runs the age pass. A run while the
// worker is still busy is skipped; wait() (at exit) lets it finish. What the
// worker writes is told by writing() (polled by the GUI's progress dialog).

#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/convert/project_file/project_copy.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>

namespace tvx::app {

struct AutoSaveDocument {
  std::filesystem::path fileName; // the document's file name; may be empty
  bool modified = false;
  // No project, or an open, save or import in progress: skipped.
  bool busy = false;
  // The project's uncompressed file text, telling the writer's steps; empty
  // when it could not be taken. It must not yield to the event loop.
  std::function<ProjectFileText(const FileProgress& progress)> snapshot;
  // The window the progress dialog of its copy belongs to (opaque here).
  const void* window = nullptr;
};

// The copy the worker is writing.
struct AutoSaveWriting {
  // Different for every copy written by one saver.
  std::uint64_t copy = 0;
  const void* window = nullptr;
  // When the document's turn began on the GUI thread.
  std::chrono::steady_clock::time_point started;
  // The share written and the writer's step for that share.
  double fraction = 0;
  std::string text;

  friend bool operator==(const AutoSaveWriting&, const AutoSaveWriting&) = default;
};

struct AutoSaveSettings {
  std::filesystem::path folder;
  bool compressed = true;
  std::int64_t maximumCopies = 6;
  std::chrono::seconds maximumAge = std::chrono::hours(24 * 90);

  // From "autosave.path", "autosave.use_compression",
  // "autosave.maximum_autosaves" and "autosave.maximum_age".
  static AutoSaveSettings fromConfig();
};

// A copy's parts: "<stem>.autosave<number>.tqd". Case-insensitive for
// numbering and counting, case-sensitive for the age pass. Empty when the
// name is no copy or its number does not fit an int.
struct AutoSaveCopyName {
  std::string stem;
  int number = 0;
};
bool parse_auto_save_copy_name(std::string_view name, bool ignore_case, AutoSaveCopyName& parsed);

class AutoSaver {
public:
  using FileTime = std::filesystem::file_time_type;

  AutoSaver() = default;
  ~AutoSaver();
  AutoSaver(const AutoSaver&) = delete;
  AutoSaver& operator=(const AutoSaver&) = delete;

  // One run; `now` is the time the age pass compares with. Returns at once
  // when disabled, when a run is in progress or the worker is busy.
  void run(std::span<const AutoSaveDocument> documents, const AutoSaveSettings& settings, bool enabled,
           FileTime now = FileTime::clock::now());
  // Waits until the worker has finished.
  void wait();
  bool workerBusy() const;
  // How many copies this saver has written completely.
  std::uint64_t copiesSaved() const;
  // What the worker is writing now; nothing between copies and when idle.
  std::optional<AutoSaveWriting> writing() const;
  // Also told every change of writing(), on the worker's thread (tests).
  void setWritingListener(std::function<void(const std::optional<AutoSaveWriting>&)> listener);

private:
  struct Job;
  void work(Job job);
  void setWriting(std::optional<AutoSaveWriting> writing);

  bool running_ = false;
  std::thread worker_;
  mutable std::mutex mutex_;
  bool worker_busy_ = false;
  std::optional<AutoSaveWriting> writing_;
  std::uint64_t copies_written_ = 0;
  std::uint64_t copies_saved_ = 0;
  std::function<void(const std::optional<AutoSaveWriting>&)> writing_listener_;
  // The copies this process wrote: only these are pruned by count.
  std::set<std::filesystem::path> own_copies_;
};

} // namespace tvx::app

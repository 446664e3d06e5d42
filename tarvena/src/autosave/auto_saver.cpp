/*
 * Writes numbered copies of modified projects into the auto-save folder and deletes old ones. A
 * run takes the text of each document on the calling thread, picks its copy number and hands
 * everything to one worker thread as a Job. The worker writes the copies, prunes by count after
 * each, and ends with a pass by age over the folder. The mutex guards the busy flag, the current
 * writing state, the saved count and the set of own copies; the listener is guarded by joining the
 * worker before it is replaced.
 */
#include "tvx/app/auto_saver.hpp"

#include "tvx/app/file_extension.hpp"
#include "tvx/convert/project_file/project_copy.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

const std::string auto_save_dashes(60, '-');
const std::string auto_save_dots(60, '.');

std::string auto_save_lower(std::string text) {
  // std::tolower is undefined for negative values, so each char goes through unsigned char first.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool auto_save_ends_with(std::string_view text, std::string_view suffix, bool ignore_case) {
  if (text.size() < suffix.size()) {
    return false;
  }
  const std::string_view tail = text.substr(text.size() - suffix.size());
  return ignore_case ? auto_save_lower(std::string(tail)) == auto_save_lower(std::string(suffix)) : tail == suffix;
}

// Copies by number, per project key.
using AutoSaveIndex = std::unordered_map<std::string, std::map<int, fs::path>>;

// The folders auto-save must never fill or prune: the home folder and a root.
bool auto_save_folder_refused(const fs::path& folder) {
  // When the folder cannot be resolved, weakly_canonical returns an empty path, which equals its
  // own empty root path, so such a folder is refused too.
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(folder, error);
  if (resolved == resolved.root_path()) {
    return true;
  }
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' && resolved == fs::weakly_canonical(fs::path(home), error);
}

} // namespace

// Holds what the worker needs by value. It is moved into the thread, so the worker does not read
// the caller's documents or settings after run returns.
struct AutoSaver::Job {
  struct Copy {
    std::string name;   // the document's name as logged
    fs::path path;      // the copy to write
    ProjectFileText text; // the project's uncompressed text
    std::string key;
    const void* window = nullptr;
    std::chrono::steady_clock::time_point started;
    // The writer's steps while the text was taken: each text and the share
    // at which it began.
    std::vector<std::pair<double, std::string>> steps;

    // The writer's step for a share of the text written.
    std::string stepText(double fraction) const {
      // Steps are stored in the order they began, so the last one not beyond the share wins. With
      // steps at 0 "A" and 0.4 "B", a share of 0.3 gives "A" and 0.4 gives "B"; before the first
      // step the text is empty.
      std::string text;
      for (const auto& [begins, step] : steps) {
        if (begins > fraction) {
          break;
        }
        text = step;
      }
      return text;
    }
  };
  std::vector<Copy> copies;
  AutoSaveIndex index;
  AutoSaveSettings settings;
  FileTime now;
};

AutoSaveSettings AutoSaveSettings::fromConfig() {
  AutoSaveSettings settings;
  settings.folder = std::string(get_config_or(config_keys::autosave_path));
  settings.compressed = get_config_or(config_keys::autosave_use_compression);
  settings.maximumCopies = get_config_or(config_keys::autosave_maximum_autosaves);
  settings.maximumAge = std::chrono::duration_cast<std::chrono::seconds>(get_config_or(config_keys::autosave_maximum_age));
  return settings;
}

// Reads a name from its end: "Plan.autosave12.tqd" gives the stem "Plan" and the number 12.
// "Plan.autosave.tqd" fails for lack of digits and "Plan2.tqd" for lack of the marker. The result
// is written only on success.
bool parse_auto_save_copy_name(std::string_view name, bool ignore_case, AutoSaveCopyName& parsed) {
  constexpr std::string_view extension = ".tqd";
  constexpr std::string_view marker = ".autosave";
  if (!auto_save_ends_with(name, extension, ignore_case)) {
    return false;
  }
  std::string_view rest = name.substr(0, name.size() - extension.size());
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[rest.size() - 1 - digits]))) {
    ++digits;
  }
  if (digits == 0) {
    return false;
  }
  const std::string_view number = rest.substr(rest.size() - digits);
  rest.remove_suffix(digits);
  if (!auto_save_ends_with(rest, marker, ignore_case)) {
    return false;
  }
  rest.remove_suffix(marker.size());
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The digits were checked above, so what fails here is a number too large for an int.
  if (error != std::errc{} || end != number.data() + number.size()) {
    TVX_LOG_WARN("Skipping the auto-save '{}': its number does not fit", std::string(name));
    return false;
  }
  parsed.stem = std::string(rest);
  parsed.number = value;
  return true;
}

// Destroying a joinable std::thread ends the program, and the worker uses this object's members
// until it is done.
AutoSaver::~AutoSaver() { wait(); }

// Must not be called from the writing listener: that runs on the worker, and a thread cannot join
// itself.
void AutoSaver::wait() {
  if (worker_.joinable()) {
    worker_.join();
  }
}

bool AutoSaver::workerBusy() const {
  std::lock_guard guard(mutex_);
  return worker_busy_;
}

std::optional<AutoSaveWriting> AutoSaver::writing() const {
  std::lock_guard guard(mutex_);
  return writing_;
}

void AutoSaver::setWritingListener(std::function<void(const std::optional<AutoSaveWriting>&)> listener) {
  // The worker calls the listener without holding the mutex, so it has to be finished before the
  // listener is replaced.
  wait();
  writing_listener_ = std::move(listener);
}

void AutoSaver::setWriting(std::optional<AutoSaveWriting> writing) {
  {
    std::lock_guard guard(mutex_);
    writing_ = writing;
  }
  // Called after the lock is released, so a listener may call writing() without blocking on the
  // mutex.
  if (writing_listener_) {
    writing_listener_(writing);
  }
}

void AutoSaver::run(std::span<const AutoSaveDocument> documents, const AutoSaveSettings& settings, bool enabled,
                    FileTime now) {
  // Taking a snapshot runs the caller's code, which may lead back here; the nested call then
  // returns at once. Release clears the flag on every way out, exceptions included.
  if (running_) {
    return;
  }
  running_ = true;
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{running_};

  if (!enabled) {
    TVX_LOG_INFO("Auto-save disabled. Aborting attempt.");
    return;
  }
  if (workerBusy()) {
    TVX_LOG_INFO("The previous auto-save is still being written; skipping this one");
    return;
  }
  // The worker is no longer busy but may still be joinable, and assigning a new thread to a
  // joinable one ends the program.
  wait();

  const fs::path& folder = settings.folder;
  TVX_LOG_INFO("Starting auto-save to directory: {}", folder.string());
  std::error_code error;
  if (folder.empty()) {
    TVX_LOG_ERROR("Could not create missing autosave directory. Error: {}", "no auto-save folder is set");
    return;
  }
  if (auto_save_folder_refused(folder)) {
    TVX_LOG_ERROR("Refusing the auto-save folder '{}': it is the home folder or a root", folder.string());
    return;
  }
  fs::create_directories(folder, error);
  if (error && error != std::errc::file_exists) {
    TVX_LOG_INFO("Could not create missing autosave directory '{}'. Error: {}", folder.string(), error.message());
    TVX_LOG_ERROR("Could not create missing autosave directory. Error: {}", error.message());
    return;
  }

  Job job;
  job.settings = settings;
  job.now = now;
  try {
    for (fs::directory_iterator it(folder), end; it != end; it.increment(error)) {
      if (error) {
        break;
      }
      AutoSaveCopyName parsed;
      if (parse_auto_save_copy_name(it->path().filename().string(), true, parsed)) {
        // Keys ignore case, so "Plan" and "plan" share one series of numbers. When two names give
        // the same number, emplace keeps the first one found.
        job.index[auto_save_lower(parsed.stem + ".tqd")].emplace(parsed.number, it->path());
      }
    }
  } catch (const std::exception& exception) {
    TVX_LOG_WARN("Exception caught while auto-saving. Dropping exception.");
    TVX_LOG_WARN("{}", exception.what());
  }

  // Numbers taken by this run, beyond what the folder holds.
  std::unordered_map<std::string, int> taken;
  for (const AutoSaveDocument& document : documents) {
    try {
      fs::path name = document.fileName.empty() ? fs::path("unnamed1.tqd") : document.fileName;
      name = ensure_file_extension(name, ".tqd");
      TVX_LOG_INFO("{}", auto_save_dashes);
      TVX_LOG_INFO("Auto-saving '{}'", name.string());
      TVX_LOG_INFO("{}", auto_save_dots);
      if (!document.modified) {
        TVX_LOG_INFO("Project '{}' has not been modified so skipping autosave", name.string());
        TVX_LOG_INFO("{}", auto_save_dashes);
        continue;
      }
      if (document.busy || !document.snapshot) {
        TVX_LOG_INFO("Project '{}' is busy so skipping autosave", name.string());
        TVX_LOG_INFO("{}", auto_save_dashes);
        continue;
      }
      // Only the file name counts, so projects named alike in different folders share a series.
      // With copies 2 and 5 in the folder the next is 6, as gaps are not filled; a second such
      // document in the same run gets 7 through taken.
      const std::string key = auto_save_lower(name.filename().string());
      int number = 1;
      if (const auto found = job.index.find(key); found != job.index.end() && !found->second.empty()) {
        number = found->second.rbegin()->first + 1;
      }
      if (const auto previous = taken.find(key); previous != taken.end()) {
        number = std::max(number, previous->second + 1);
      }
      taken[key] = number;
      Job::Copy copy;
      copy.started = std::chrono::steady_clock::now();
      copy.window = document.window;
      copy.name = name.string();
      copy.key = key;
      copy.path = folder / fmt::format("{}.autosave{}{}", name.stem().string(), number, name.extension().string());
      // The callback refers to copy.steps, so it must not be used after this call: copy is moved
      // into the job below. A step is kept only when its text differs from the last one.
      copy.text = document.snapshot([&steps = copy.steps](double fraction, std::string_view text) {
        if (steps.empty() || steps.back().second != text) {
          steps.emplace_back(fraction, std::string(text));
        }
      });
      if (copy.text.empty()) {
        TVX_LOG_INFO("Could not create auto-save: {}", copy.path.string());
        TVX_LOG_ERROR("Could not create auto-save");
        TVX_LOG_INFO("{}", auto_save_dashes);
        continue;
      }
      job.copies.push_back(std::move(copy));
    } catch (const std::exception& exception) {
      TVX_LOG_WARN("Exception caught while auto-saving a file. Dropping exception and continuing with remaining.");
      TVX_LOG_WARN("{}", exception.what());
    }
  }

  {
    // Set before the thread starts, so that the worker's own clearing of the flag cannot come
    // first and be overwritten.
    std::lock_guard guard(mutex_);
    worker_busy_ = true;
  }
  worker_ = std::thread([this, job = std::move(job)]() mutable { work(std::move(job)); });
}

std::uint64_t AutoSaver::copiesSaved() const {
  std::lock_guard guard(mutex_);
  return copies_saved_;
}

void AutoSaver::work(Job job) {
  const AutoSaveSettings& settings = job.settings;
  for (Job::Copy& copy : job.copies) {
    // The number rises for each copy, even one that fails, so that a reader can tell one write
    // from the next.
    AutoSaveWriting writing{++copies_written_, copy.window, copy.started, 0, copy.stepText(0)};
    setWriting(writing);
    // Clears the writing state on success, on failure and after an exception. It must stay
    // declared before the lock further down: locals are destroyed in reverse order, so the mutex
    // is free when setWriting takes it.
    struct Finished {
      AutoSaver& saver;
      ~Finished() { saver.setWriting(std::nullopt); }
    } finished{*this};
    const std::error_code failed =
        serialize_project_text(copy.path, std::move(copy.text), settings.compressed, [&](double fraction, std::string_view) {
          writing.fraction = fraction;
          writing.text = copy.stepText(fraction);
          setWriting(writing);
        });
    if (failed) {
      TVX_LOG_INFO("Could not create auto-save: {}", copy.path.string());
      TVX_LOG_ERROR("Could not create auto-save");
      TVX_LOG_INFO("{}", auto_save_dashes);
      continue;
    }
    TVX_LOG_INFO("Project '{}' successfully auto-saved as '{}'", copy.name, copy.path.filename().string());
    TVX_LOG_INFO("{}", auto_save_dots);
    TVX_LOG_INFO("Deleting stale auto-save projects to limit autosave count to {} copies", settings.maximumCopies);
    // The index was built before the copy existed, so the copy is added here to be counted with
    // the rest.
    std::map<int, fs::path>& entries = job.index[copy.key];
    AutoSaveCopyName parsed;
    parse_auto_save_copy_name(copy.path.filename().string(), true, parsed);
    entries.emplace(parsed.number, copy.path);
    std::lock_guard guard(mutex_);
    ++copies_saved_;
    own_copies_.insert(copy.path);
    // Only copies this process wrote are pruned by count; older ones are the age pass's.
    std::int64_t count = static_cast<std::int64_t>(entries.size());
    // Goes from the lowest number up and never removes the copy just written. With a maximum of 3
    // and own copies 1 to 5, 1 and 2 go; if 1 and 2 came from another process, 3 and 4 go instead,
    // leaving 1, 2 and 5.
    for (auto it = entries.begin(); it != entries.end() && count > settings.maximumCopies;) {
      if (own_copies_.count(it->second) == 0 || it->second == copy.path) {
        ++it;
        continue;
      }
      std::error_code error;
      if (fs::remove(it->second, error)) {
        TVX_LOG_INFO("- Removed {}", it->second.string());
      } else if (!error) {
        TVX_LOG_INFO("- Could not remove {}", it->second.string());
        TVX_LOG_ERROR("- Could not remove stale auto-save");
      } else {
        TVX_LOG_INFO("- Could not remove '{}': {}", it->second.filename().string(), error.message());
        TVX_LOG_ERROR("Could not remove stale auto-save: {}", error.message());
      }
      // Forgotten even when the removal failed, so later runs do not try this file again by count.
      own_copies_.erase(it->second);
      it = entries.erase(it);
      --count;
    }
    TVX_LOG_INFO("{}", auto_save_dashes);
  }

  // The age pass. Ages below an hour are taken for a mistake.
  try {
    std::chrono::seconds maximum_age = settings.maximumAge;
    // Falls back to 90 days rather than to one hour; a zero or negative age would otherwise make
    // nearly every copy stale. Exactly one hour is accepted.
    if (maximum_age < std::chrono::hours(1)) {
      TVX_LOG_WARN("Ignoring an auto-save maximum age below one hour");
      maximum_age = std::chrono::hours(24 * 90);
    }
    const FileTime cutoff = job.now - maximum_age;
    TVX_LOG_INFO("Deleting stale auto-save projects older than {:%H:%M:%S}", maximum_age);
    struct Candidate {
      fs::path path;
      FileTime written;
    };
    std::unordered_map<std::string, std::map<int, Candidate>> by_key;
    std::error_code error;
    for (fs::directory_iterator it(settings.folder), end; it != end; it.increment(error)) {
      if (error) {
        break;
      }
      AutoSaveCopyName parsed;
      // Case matters here, unlike in the scan in run: "Plan.AUTOSAVE3.TQD" takes up a number but
      // is not deleted for its age.
      if (!parse_auto_save_copy_name(it->path().filename().string(), false, parsed)) {
        continue;
      }
      TVX_LOG_INFO("- Checking: {}", it->path().string());
      // symlink_status does not follow links, so a link named like a copy is left alone.
      if (!fs::is_regular_file(fs::symlink_status(it->path(), error))) {
        continue;
      }
      const FileTime written = fs::last_write_time(it->path(), error);
      if (error) {
        TVX_LOG_INFO("- Could not read last write time for file '{}': {}", it->path().string(), error.message());
        TVX_LOG_ERROR("Could not read last write time for file: {}", error.message());
        error.clear();
        continue;
      }
      by_key[auto_save_lower(parsed.stem + ".tqd")].emplace(parsed.number, Candidate{it->path(), written});
    }
    // A key is created together with its first copy, so no map is empty and std::prev is valid.
    // Newest means the highest number, not the latest write time: of 2, 5 and 9, 9 stays.
    for (auto& [key, copies] : by_key) {
      // The newest copy of a project stays, however old.
      copies.erase(std::prev(copies.end()));
      for (const auto& [number, candidate] : copies) {
        // A copy written exactly at the cutoff is kept.
        if (candidate.written >= cutoff) {
          continue;
        }
        if (fs::remove(candidate.path, error)) {
          TVX_LOG_INFO("- Removed {}", candidate.path.string());
        } else if (!error) {
          TVX_LOG_INFO("- Could not remove {}", candidate.path.string());
          TVX_LOG_ERROR("Could not remove stale auto-save");
        } else {
          TVX_LOG_INFO("- Could not remove '{}': {}", candidate.path.string(), error.message());
          TVX_LOG_ERROR("- Could not remove: {}", error.message());
        }
      }
    }
  } catch (const std::exception& exception) {
    TVX_LOG_WARN("Exception caught while deleting stale auto-saves. Dropping exception.");
    TVX_LOG_WARN("{}", exception.what());
  }
  TVX_LOG_INFO("Auto-save complete");
  // Cleared as the last step: from here on run may join this thread and start another.
  std::lock_guard guard(mutex_);
  worker_busy_ = false;
}

} // namespace tvx::app

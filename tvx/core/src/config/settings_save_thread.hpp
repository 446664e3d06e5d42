#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tvx {

// Writes settings files on a thread of its own, so that the window's thread
// never waits on the disk (a flushed write can take a third of a second on a
// busy disk). Texts are written in the order given; of several texts waiting
// for one file only the last is written. The thread starts with the first
// text; when it cannot start, the caller writes the text itself.
class SettingsSaveThread {
public:
  using Write = std::function<void(const std::filesystem::path& path, const std::string& text)>;

  explicit SettingsSaveThread(Write write);
  // Writes what is still waiting, then ends the thread.
  ~SettingsSaveThread();

  SettingsSaveThread(const SettingsSaveThread&) = delete;
  SettingsSaveThread& operator=(const SettingsSaveThread&) = delete;

  void submit(std::filesystem::path path, std::string text);
  // Returns once every text submitted before is written.
  void wait();

private:
  void run();

  Write write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<std::filesystem::path, std::string>> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  bool failed_to_start_ = false;
  std::thread thread_;
};

} // namespace tvx

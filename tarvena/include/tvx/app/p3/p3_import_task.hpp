#pragma once

// The worker side of the P3 and SureTrak import: every chosen project in
// turn through the local record manager or the conversion server, reported
// through callbacks that the command turns into events for the progress
// dialog. No window is touched here.

#include "tvx/convert/p3/p3_import_result.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tvx {
class Project;
}

namespace tvx::app {

// A project to open as a new document, and the path that document gets.
using P3ImportOutcome = std::tuple<std::unique_ptr<Project>, std::filesystem::path>;

// How the task reaches the dialog; each is called on the task's thread.
struct P3ImportReporter {
  std::function<void(const std::string& project, double percent, const std::string& text)> progress;
  std::function<void(const std::string& project)> succeeded;
  std::function<void(const std::string& project, const std::string& message)> failed;
  std::function<void()> finished;
};

// The two importers; tests put their own in place.
struct P3Importers {
  std::function<P3ImportResult(const std::string&, const std::filesystem::path&, const P3ImportOptions&,
                               const std::function<void(int, int, const std::string&)>&)>
      local;
  std::function<P3ImportResult(const std::string&, const std::filesystem::path&, const P3ImportOptions&,
                               const std::function<void(double, const std::string&)>&)>
      server;
};
// The record-manager driver and the conversion-server client.
P3Importers default_p3_importers();

// What the user chose for one import.
struct P3ImportChoices {
  P3ImportOptions options;
  std::vector<std::string> projects;
  std::filesystem::path projectFolder;
  bool useLocalEngine = false;
  bool bulk = false;
  std::filesystem::path outputFolder;
};

// The saved file's name: "{name} - {title}.tqd", or "{name}.tqd" without a
// title; characters a file name cannot hold (" < > | \ / : * ? and control
// characters) removed; longer than 100 bytes, cut at a character boundary to
// at most 96 bytes plus ".tqd"; a leading "." removed.
std::string p3_import_file_name(const std::string& projectName, const std::optional<std::string>& title);

// The first "{stem} (n){ext}" in the folder, n from 1, at which no file exists.
std::filesystem::path p3_bulk_save_path(const std::filesystem::path& folder, const std::string& fileName);

// Whether a local report of step `current` out of `total` reaches the
// dialog: the multiples of a tenth of the total, or every report when a
// tenth is 0.
bool p3_local_report_posted(int current, int total);

// Lets one report a project through every interval, plus the last one.
class P3ReportThrottle {
public:
  explicit P3ReportThrottle(std::chrono::milliseconds interval = std::chrono::milliseconds(100))
      : interval_(interval) {}
  bool admit(std::chrono::steady_clock::time_point now);

private:
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
  bool any_ = false;
};

// Imports every chosen project in order; a bulk import saves each into the
// output folder and returns nothing, otherwise the projects come back with
// their document paths. The finished notice is posted on every way out.
std::vector<P3ImportOutcome> run_p3_import_task(const P3ImportChoices& choices, const P3ImportReporter& reporter,
                                                const P3Importers& importers);

} // namespace tvx::app

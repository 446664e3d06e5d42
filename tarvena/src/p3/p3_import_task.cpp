#include "tvx/app/p3/p3_import_task.hpp"

#include "tvx/app/p3/conversion_server_client.hpp"
#include "tvx/convert/p3/p3_import.hpp"
#include "tvx/convert/p3/p3_project_location.hpp"
#include "tvx/convert/project_file/project_file_save.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace tvx::app {
namespace {

bool p3_file_name_character_refused(unsigned char c) {
  return c < 0x20 || c == 0x7f || std::string_view("\"<>|\\/:*?").find(static_cast<char>(c)) != std::string_view::npos;
}

// The longest prefix of at most `bytes` bytes that ends on a character boundary.
std::string p3_utf8_prefix(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) {
    return text;
  }
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return text.substr(0, end);
}

// Posts the finished notice however the task ends.
class P3FinishedNotice {
public:
  explicit P3FinishedNotice(const P3ImportReporter& reporter) : reporter_(reporter) {}
  ~P3FinishedNotice() {
    try {
      if (reporter_.finished) {
        reporter_.finished();
      }
    } catch (...) {
      TVX_LOG_ERROR("Could not post the end of the P3 import");
    }
  }
  P3FinishedNotice(const P3FinishedNotice&) = delete;
  P3FinishedNotice& operator=(const P3FinishedNotice&) = delete;

private:
  const P3ImportReporter& reporter_;
};

void p3_report_failed(const P3ImportReporter& reporter, const std::string& project, const std::string& text) {
  if (reporter.failed) {
    reporter.failed(project, text);
  }
}

P3ImportResult p3_import_one(const std::string& name, const P3ImportChoices& choices, const P3ImportReporter& reporter,
                             const P3Importers& importers) {
  if (choices.useLocalEngine) {
    const auto local = [&](int current, int total, const std::string& text) {
      if (reporter.progress && p3_local_report_posted(current, total)) {
        const double percent = total > 0 ? static_cast<double>(current) / static_cast<double>(total) * 100.0 : 0.0;
        reporter.progress(name, std::min(percent, 100.0), text);
      }
    };
    return importers.local(name, choices.projectFolder, choices.options, local);
  }
  P3ReportThrottle throttle;
  double lastFraction = 0;
  std::string lastText;
  bool pending = false;
  const auto server = [&](double fraction, const std::string& text) {
    if (!reporter.progress) {
      return;
    }
    if (throttle.admit(std::chrono::steady_clock::now())) {
      reporter.progress(name, std::min(fraction * 100.0, 100.0), text);
      pending = false;
    } else {
      lastFraction = fraction;
      lastText = text;
      pending = true;
    }
  };
  P3ImportResult result = importers.server(name, choices.projectFolder, choices.options, server);
  if (pending && reporter.progress) {
    reporter.progress(name, std::min(lastFraction * 100.0, 100.0), lastText);
  }
  return result;
}

// Files written by this import go where nothing exists yet; a failed probe
// takes the candidate (the exclusive save then refuses what is there).
bool p3_candidate_free(const std::filesystem::path& candidate) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(candidate, error);
  if (error) {
    if (!p3_missing_path_error(error)) {
      TVX_LOG_WARN("Could not probe if file exists '{}': {}", candidate.string(), error.message());
    }
    return true;
  }
  return !std::filesystem::exists(status);
}

} // namespace

P3Importers default_p3_importers() {
  P3Importers importers;
  importers.local = [](const std::string& name, const std::filesystem::path& folder, const P3ImportOptions& options,
                       const std::function<void(int, int, const std::string&)>& progress) {
    return import_p3(name, folder, options, progress);
  };
  importers.server = [](const std::string& name, const std::filesystem::path& folder, const P3ImportOptions& options,
                        const std::function<void(double, const std::string&)>& progress) {
    return import_p3_format_using_server(name, folder, options, progress);
  };
  return importers;
}

std::string p3_import_file_name(const std::string& projectName, const std::optional<std::string>& title) {
  std::string name = title && !title->empty() ? projectName + " - " + *title + ".tqd" : projectName + ".tqd";
  name.erase(std::remove_if(name.begin(), name.end(),
                            [](char c) { return p3_file_name_character_refused(static_cast<unsigned char>(c)); }),
             name.end());
  while (!name.empty() && name.front() == '.') {
    name.erase(name.begin());
  }
  if (name.size() > 100) {
    name = p3_utf8_prefix(name, 96) + ".tqd";
  }
  return name;
}

std::filesystem::path p3_bulk_save_path(const std::filesystem::path& folder, const std::string& fileName) {
  const std::filesystem::path file(fileName);
  const std::string stem = file.stem().string();
  const std::string extension = file.extension().string();
  for (std::uint64_t n = 1;; ++n) {
    std::filesystem::path candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
    if (p3_candidate_free(candidate)) {
      return candidate;
    }
  }
}

bool p3_local_report_posted(int current, int total) {
  const int tenth = total / 10;
  return tenth <= 0 || current % tenth == 0;
}

bool P3ReportThrottle::admit(std::chrono::steady_clock::time_point now) {
  if (any_ && now - last_ < interval_) {
    return false;
  }
  any_ = true;
  last_ = now;
  return true;
}

std::vector<P3ImportOutcome> run_p3_import_task(const P3ImportChoices& choices, const P3ImportReporter& reporter,
                                                const P3Importers& importers) {
  const P3FinishedNotice notice(reporter);
  std::vector<P3ImportOutcome> outcomes;
  for (const std::string& name : choices.projects) {
    try {
      TVX_LOG_INFO("Importing '{}'", name);
      P3ImportResult result = p3_import_one(name, choices, reporter, importers);
      if (!result.ok()) {
        if (result.error == P3ImportError::None) {
          TVX_LOG_ERROR("Invalid P3 import error state");
        }
        p3_report_failed(reporter, name, p3_import_error_text(result));
        continue;
      }
      if (reporter.succeeded) {
        reporter.succeeded(name);
      }
      const std::string fileName = p3_import_file_name(name, p3_project_title(name, choices.projectFolder));
      if (choices.bulk) {
        const std::filesystem::path path = p3_bulk_save_path(choices.outputFolder, fileName);
        ProjectSaveOptions save;
        save.compressed = false;
        const ProjectSaveResult saved = save_project_file(path, *result.project, save);
        if (!saved) {
          TVX_LOG_ERROR("Could not save imported project '{}': {}", path.string(), saved.message);
          p3_report_failed(reporter, name, "An unexpected error occurred: " + saved.message);
        }
      } else {
        outcomes.emplace_back(std::move(result.project), choices.projectFolder / fileName);
      }
    } catch (const std::exception& e) {
      TVX_LOG_ERROR("P3/Suretrak import error: {}", e.what());
      p3_report_failed(reporter, name, std::string("An unexpected error occurred: ") + e.what());
    }
  }
  return outcomes;
}

} // namespace tvx::app

/*
 * Gathers files in the toolkit's report directory, compresses them into the keep folder and tries
 * to post the archive. Entries must be added before Process is called, which leads to DoProcess.
 * That ends with sent_ set and the archive removed, or with kept_ naming the archive left for the
 * user. A failed upload therefore still returns true; false means that the compression failed.
 */
#include "tvx/app/tarvena_debug_report.hpp"

#include "tvx/app/file_extension.hpp"
#include "tvx/app/newest_matching_files.hpp"
#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/app_utilities/platform/http_client.hpp"
#include "tvx/app_utilities/user_agent.hpp"
#include "tvx/convert/project_file/project_copy.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <variant>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

// The name of a report entry not yet taken: "plan.tqd", "plan (2).tqd", ...
std::string free_report_name(const std::string& name, const std::vector<std::string>& taken) {
  if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
    return name;
  }
  const fs::path path(name);
  // With "plan.tqd" and "plan (2).tqd" taken, 2 is tried and refused and 3 gives "plan (3).tqd".
  // The list is finite, so a free number is always reached.
  for (int n = 2;; ++n) {
    const std::string candidate = fmt::format("{} ({}){}", path.stem().string(), n, path.extension().string());
    if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) {
      return candidate;
    }
  }
}

} // namespace

std::string feedback_user_agent(const app_utilities::Version& version) {
  return app_utilities::make_user_agent("Tarvena 5", "Tarvena", version, app_utilities::host_platform());
}

TarvenaDebugReport::TarvenaDebugReport(FeedbackUpload upload, const fs::path& keep_folder)
    : upload_(std::move(upload)) {
  std::error_code error;
  // The archive is written to this folder later, so it has to exist by then. A failure is not
  // reported here.
  fs::create_directories(keep_folder, error);
  SetCompressedFileDirectory(wxString::FromUTF8(keep_folder.string()));
}

void TarvenaDebugReport::addText(const wxString& description, const wxString& file_name, const std::string& text) {
  // Written straight into the report directory, so that AddFile below can take the bare name.
  const fs::path path = fs::path(GetDirectory().utf8_string()) / file_name.utf8_string();
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    return;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Buffered text may reach the disk only on closing, so fclose is tested too. A file not fully
  // written is not added to the report.
  if (std::fclose(file) != 0 || !written) {
    return;
  }
  AddFile(file_name, description);
}

void TarvenaDebugReport::addLogs(const fs::path& log_file) {
  TVX_LOG_INFO("- Adding logs to report (logs included with report will cut off now)");
  int number = 1;
  for (const fs::path& path : recent_log_files(log_file)) {
    TVX_LOG_INFO("  - {}", path.string());
    // The toolkit copies a file given by an absolute path into the report directory at once, so
    // records logged afterwards are missing from that copy.
    AddFile(wxString::FromUTF8(path.string()), wxString::Format("log file %d", number++));
  }
}

bool TarvenaDebugReport::addProject(const Project& project, const fs::path& document_file) {
  // The extension is settled first, so that names are compared in their final form.
  const std::string name =
      free_report_name(ensure_file_extension(document_file, ".tqd").filename().string(), project_names_);
  const fs::path target = fs::path(GetDirectory().utf8_string()) / name;
  // A true result means an error. The project is then left out, and its name stays free because it
  // is recorded only after success.
  if (serialize_project(target, project, true)) {
    return false;
  }
  project_names_.push_back(name);
  AddFile(wxString::FromUTF8(name), wxString::FromUTF8(project.title()));
  return true;
}

void TarvenaDebugReport::addVersionInformation(const app_utilities::Version& version) {
  addText("version information", "version.txt", app_utilities::version_to_string(version));
}

bool TarvenaDebugReport::DoProcess() {
  // The base class makes the archive, so its name is asked for only after this has succeeded.
  if (!wxDebugReportCompress::DoProcess()) {
    TVX_LOG_ERROR("Could not process wxDebugReportCompress base");
    return false;
  }
  const fs::path archive(GetCompressedFileName().utf8_string());
  if (upload_.url.empty()) {
    TVX_LOG_INFO("No feedback address is configured; the report stays in '{}'", archive.string());
    // kept_ set while sent_ stays false tells the caller that there is an archive to mention.
    kept_ = archive;
    return true;
  }
  TVX_LOG_INFO("POSTing report to: {}", upload_.url);
  namespace http = app_utilities::http;
  http::Options options;
  options.connect_timeout = upload_.connectTimeout;
  options.total_timeout = upload_.totalTimeout;
  options.max_body_bytes = 64 * 1024;
  try {
    const http::Result result =
        http::post_multipart(upload_.url, "report", archive, archive.filename().string(), "application/x-zip-compressed",
                             {{"User-Agent", upload_.userAgent}}, {}, options);
    // Status 200 alone counts as sent. A transport error or another status, even 201 or 204, goes
    // on to the end, where the archive is kept.
    if (const auto* failure = std::get_if<http::TransportError>(&result)) {
      TVX_LOG_ERROR("HTTP error: {}", failure->message);
    } else if (const auto& reply = std::get<http::Response>(result); reply.status != 200) {
      TVX_LOG_ERROR("HTTP status not OK: {} {}", reply.status, reply.reason);
    } else {
      sent_ = true;
      std::error_code error;
      // The error_code form keeps a failed removal from throwing. An exception here would land in
      // the catch below and set kept_ for a report that was already sent.
      fs::remove(archive, error);
      return true;
    }
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Exception during crash report submission: {}", error.what());
  }
  // Not sent: the archive stays for the user (the caller says where); the
  // toolkit's own failure path would only leave the folder and a log box.
  kept_ = archive;
  return true;
}

} // namespace tvx::app

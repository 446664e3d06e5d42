#pragma once

// The feedback report: the user's comments and address, the newest logs,
// copies of the open projects and the version, packed into a zip archive
// and posted to the report address ("feedback.url"). Without an address, or
// when the upload fails, the archive is kept in the reports folder and the
// caller tells the user where.

#include "tvx/app_utilities/version.hpp"

#include <wx/debugrpt.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tvx {
class Project;
}

namespace tvx::app {

struct FeedbackUpload {
  std::string url;       // empty: the archive is kept, nothing is sent
  std::string userAgent;
  std::chrono::milliseconds connectTimeout = std::chrono::seconds(15);
  std::chrono::milliseconds totalTimeout = std::chrono::seconds(120);
};

class TarvenaDebugReport : public wxDebugReportCompress {
public:
  // `keep_folder`: where the archive is made and kept when it is not sent.
  TarvenaDebugReport(FeedbackUpload upload, const std::filesystem::path& keep_folder);

  void addText(const wxString& description, const wxString& file_name, const std::string& text);
  // The newest logs beside `log_file`, "log file 1" the newest.
  void addLogs(const std::filesystem::path& log_file);
  // A compressed copy under the document's file name (".tqd" appended when
  // it has none, " (2)" and so on before the extension for a name taken).
  bool addProject(const Project& project, const std::filesystem::path& document_file);
  void addVersionInformation(const app_utilities::Version& version);

  // Process() is true when the archive was made; then either it was sent
  // (the service answered 200) or it was kept.
  bool sent() const { return sent_; }
  // The archive when it was kept (not sent); empty otherwise.
  const std::filesystem::path& keptArchive() const { return kept_; }

protected:
  bool DoProcess() override;

private:
  FeedbackUpload upload_;
  bool sent_ = false;
  std::filesystem::path kept_;
  std::vector<std::string> project_names_;
};

// The user agent of reports: "Tarvena/5.6 (PC; Linux ...) Tarvena5/5.6.3.0".
std::string feedback_user_agent(const app_utilities::Version& version);

} // namespace tvx::app

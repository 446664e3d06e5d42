/*
 * Asks the user for feedback, builds a report from the answer and tells the user how it went.
 * run_send_feedback_command calls the installed form, passes its answer with the app's documents,
 * log path and version to send_feedback, and shows the outcome that comes back. If the outcome
 * names a kept archive, the closing box asks whether to keep it. The form sits in one replaceable
 * slot, filled through set_feedback_form.
 */
#include "tvx/app/send_feedback.hpp"

#include "tvx/app/feedback_report_pruning.hpp"
#include "tvx/app/file_extension.hpp"
#include "tvx/app/newest_matching_files.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/tarvena_debug_report.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/platform/standard_paths.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/send_feedback_dlg.hpp"

#include <fmt/format.h>

#include <wx/docview.h>
#include <wx/msgdlg.h>

namespace tvx::app {

FeedbackOutcome send_feedback(const FeedbackInput& input, wxDocManager* documents, const std::filesystem::path& log_file,
                              const app_utilities::Version& version, const std::filesystem::path& keep_folder) {
  FeedbackUpload upload;
  // An empty address is allowed: the report is then made and kept on disk, and the outcome says it
  // was saved.
  upload.url = std::string(get_config_or(config_keys::feedback_url));
  upload.userAgent = feedback_user_agent(version);
  // Runs before the new archive exists, so the new one neither takes up a place in the limits nor
  // can be removed here.
  prune_feedback_reports(keep_folder, std::filesystem::file_time_type::clock::now());
  TarvenaDebugReport report(upload, keep_folder);
  if (!input.comments.empty()) {
    report.addText("feedback", "feedback.txt", input.comments);
  }
  if (!input.email.empty()) {
    report.addText("email", "email.txt", input.email);
  }
  if (input.includeLogs) {
    report.addLogs(log_file);
  }
  if (input.includeProjects && documents != nullptr) {
    for (wxDocument* document : documents->GetDocumentsVector()) {
      auto* project_document = dynamic_cast<ProjectDocument*>(document);
      // Documents of another type and those without a project are passed over.
      if (project_document != nullptr && project_document->project() != nullptr) {
        report.addProject(*project_document->project(), std::filesystem::path(document->GetFilename().utf8_string()));
      }
    }
  }
  // Added whatever the user chose, so that a report with both boxes off and no text still has
  // something to process.
  report.addVersionInformation(version);

  FeedbackOutcome outcome;
  // A failed upload does not end here, because DoProcess returns true for it as well; sent() tells
  // the two apart below.
  if (!report.Process()) {
    outcome.caption = "Feedback failed";
    outcome.text = "There was an error submitting your feedback.";
    return outcome;
  }
  outcome.sent = report.sent();
  outcome.keptArchive = report.keptArchive();
  if (outcome.sent) {
    outcome.caption = "Feedback sent";
    outcome.text = "Thank you for your feedback!";
  } else {
    // Not sent covers two cases: with no address the report counts as saved, with an address the
    // upload has failed. Both texts name the archive.
    outcome.caption = upload.url.empty() ? "Feedback saved" : "Feedback failed";
    outcome.text = fmt::format("{} The report was saved as:\n{}\n\nIt holds the comments, logs and project copies you chose to send. Keep it?",
                               upload.url.empty() ? "No feedback address is configured."
                                                  : "There was an error submitting your feedback.",
                               outcome.keptArchive.string());
  }
  return outcome;
}

namespace {

FeedbackForm& installed_feedback_form() {
  // Made on first use, so the slot is ready whenever it is set or read. The default form gives no
  // answer, which the command treats as a cancel.
  static FeedbackForm form = [](wxWindow*) { return std::optional<FeedbackInput>{}; };
  return form;
}

} // namespace

void set_feedback_form(FeedbackForm form) { installed_feedback_form() = std::move(form); }

namespace {

// The files the form's boxes would add, named as the report names them.
ui::wx::FeedbackContents offered_feedback_files() {
  ui::wx::FeedbackContents offered;
  TarvenaApp* app = tarvena_app();
  if (app == nullptr) {
    return offered;
  }
  // The same search that addLogs makes later. It flushes the log and waits 50 ms, which delays the
  // opening of the form a little.
  for (const std::filesystem::path& log : recent_log_files(app->logFilePath())) {
    offered.logFiles.push_back(log.filename().string());
  }
  if (wxDocManager* documents = app->documentManager()) {
    for (wxDocument* document : documents->GetDocumentsVector()) {
      if (auto* project_document = dynamic_cast<ProjectDocument*>(document);
          project_document != nullptr && project_document->project() != nullptr) {
        // Equal names are listed as they are; addProject numbers the second one when the report is
        // built.
        offered.projectFiles.push_back(
            ensure_file_extension(std::filesystem::path(document->GetFilename().utf8_string()), ".tqd")
                .filename()
                .string());
      }
    }
  }
  return offered;
}

} // namespace

FeedbackForm toolkit_feedback_form() {
  return [](wxWindow* parent) -> std::optional<FeedbackInput> {
    // The file lists are gathered anew each time the form is opened, so they follow the documents
    // open at that moment.
    ui::wx::SendFeedbackDlg dialog(parent, wxASCII_STR("Send Feedback"), wxSize(267, 185), offered_feedback_files());
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    FeedbackInput input;
    input.comments = dialog.comments().utf8_string();
    input.email = dialog.email().utf8_string();
    input.includeLogs = dialog.includeLogs();
    input.includeProjects = dialog.includeProjects();
    return input;
  };
}

void run_send_feedback_command(wxWindow* parent) {
  // An empty std::function throws when called, so an empty slot is tested for and counts as no
  // answer.
  const std::optional<FeedbackInput> answer = installed_feedback_form() ? installed_feedback_form()(parent)
                                                                        : std::optional<FeedbackInput>{};
  if (!answer) {
    return;
  }
  const FeedbackInput& input = *answer;
  TarvenaApp* app = tarvena_app();
  const std::filesystem::path data = user_data_directory();
  // Without an app the report can still be made: it has no projects, the empty log path yields no
  // logs, and the version is a default one.
  const FeedbackOutcome outcome =
      send_feedback(input, app != nullptr ? app->documentManager() : nullptr,
                    app != nullptr ? app->logFilePath() : std::filesystem::path{},
                    app != nullptr ? app->version() : app_utilities::Version{}, data / "feedback-reports");
  // No kept archive means there is no file to decide about: the report was sent, or processing
  // failed.
  if (outcome.keptArchive.empty()) {
    wxMessageBox(wxString::FromUTF8(outcome.text), wxString::FromUTF8(outcome.caption), wxOK);
    return;
  }
  // The archive is deleted on No alone; another answer leaves it, and a later report's pruning may
  // remove it.
  if (wxMessageBox(wxString::FromUTF8(outcome.text), wxString::FromUTF8(outcome.caption), wxYES_NO | wxICON_QUESTION) ==
      wxNO) {
    std::error_code error;
    std::filesystem::remove(outcome.keptArchive, error);
    TVX_LOG_INFO("The user deleted the kept feedback report '{}'", outcome.keptArchive.string());
  }
}

} // namespace tvx::app

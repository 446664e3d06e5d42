#pragma once

#include "tvx/app_utilities/version.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class wxDocManager;
class wxWindow;

namespace tvx::app {

// What the feedback form gave.
struct FeedbackInput {
  std::string comments;
  std::string email;
  bool includeLogs = false;
  bool includeProjects = false;
};

// How one report ended, and its message box. A kept archive holds the
// user's logs and project copies: the box asks whether to keep it.
struct FeedbackOutcome {
  bool sent = false;
  std::filesystem::path keptArchive;
  std::string caption;
  std::string text;
};

// Builds, packs and sends (or keeps) the report: the calling order of the
// feedback command. `keep_folder` holds archives that were not sent; old
// ones are pruned there first (feedback_report_pruning.hpp).
FeedbackOutcome send_feedback(const FeedbackInput& input, wxDocManager* documents,
                              const std::filesystem::path& log_file, const app_utilities::Version& version,
                              const std::filesystem::path& keep_folder);

// The feedback form: nothing when cancelled. Until the application installs
// the toolkit's form (set_feedback_form(toolkit_feedback_form())), the form
// is cancelled at once, so window tests never wait for a person.
using FeedbackForm = std::function<std::optional<FeedbackInput>(wxWindow* parent)>;
void set_feedback_form(FeedbackForm form);
FeedbackForm toolkit_feedback_form();

// Help > Send Feedback: the form, the report and the message box; a kept
// archive is deleted when the user answers No to keeping it.
void run_send_feedback_command(wxWindow* parent);

} // namespace tvx::app

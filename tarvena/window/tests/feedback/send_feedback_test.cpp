/*
 * Runs the feedback command with its real form and outcome box, answered by modal expectations,
 * and checks which report archives are left on disk. Two environment variables point the data and
 * temporary folders into a test folder, so the archive can be found and counted. The command runs
 * three times: sent and kept, cancelled, then sent and not kept. The later runs are judged against
 * the archive the first one left, so their order matters.
 */
#include "tvx/app/send_feedback.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/zip_entry_names.hpp"
#include "tvx/ui/wx/dialogs/send_feedback_dlg.hpp"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

// Fills in the form as a user would and answers it.
class FeedbackFormAnswer final : public wxExpectModalBase<ui::wx::SendFeedbackDlg, FeedbackFormAnswer> {
public:
  explicit FeedbackFormAnswer(int code) : code_(code) {}

protected:
  // Runs in place of the form's modal loop, and its return value becomes the result of ShowModal.
  // Both checkboxes must start off and are left so, which is why the archive is expected to hold
  // three text files and no logs or projects.
  int OnInvoked(ui::wx::SendFeedbackDlg* form) const override {
    EXPECT_EQ(form->GetTitle(), "Send Feedback");
    EXPECT_FALSE(form->includeLogs());
    EXPECT_FALSE(form->includeProjects());
    form->commentsField->SetValue("Works well");
    form->emailField->SetValue("me@example.com");
    return code_;
  }

private:
  int code_;
};

// The outcome's box: its caption and text, answered with `answer`.
class OutcomeBox final : public wxExpectModalBase<wxMessageDialog, OutcomeBox> {
public:
  OutcomeBox(std::string* shown, int answer) : shown_(shown), answer_(answer) {}

protected:
  // Caption and message are joined by one newline so that the test can match them as a single
  // string. The method is const, so the text leaves through the pointer, whose string must outlive
  // the dialog.
  int OnInvoked(wxMessageDialog* box) const override {
    *shown_ = box->GetTitle().utf8_string() + "\n" + box->GetMessage().utf8_string();
    return answer_;
  }

private:
  std::string* shown_;
  int answer_;
};

// Sets an environment variable for the scope.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* previous = std::getenv(name)) {
      previous_ = previous;
    }
    ::setenv(name, value.c_str(), 1);
  }
  // A variable that was set but empty is restored as empty; one that was not set is removed again.
  ~ScopedEnvironment() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  // Only the pointer is kept, so the name must outlive the scope, as a string literal does.
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(SendFeedbackCommand, TheFormsAnswersGoIntoTheReportTheCommandKeeps) {
  // Declared before the two environment scopes, so the variables are restored before the folder is
  // destroyed.
  tvx::testing::TemporaryFolder folder;
  // Only the temporary folder is made here, as is_empty below throws on a missing path; the data
  // folder is left to the command.
  fs::create_directories(folder / "work");
  const ScopedEnvironment data("XDG_DATA_HOME", (folder / "data").string());
  const ScopedEnvironment temp("TMPDIR", (folder / "work").string());
  ASSERT_TRUE(push_config(config_keys::feedback_url.key, "", ConfigLevel::Runtime));
  set_feedback_form(toolkit_feedback_form());

  std::string shown;
  wxTEST_DIALOG(run_send_feedback_command(nullptr), FeedbackFormAnswer(wxID_OK), OutcomeBox(&shown, wxID_YES));
  const std::string saved = "Feedback saved\nNo feedback address is configured. The report was saved as:\n";
  const std::string question = "\n\nIt holds the comments, logs and project copies you chose to send. Keep it?";
  ASSERT_EQ(shown.substr(0, saved.size()), saved);
  // Strictly greater, so the path between the two texts is not empty and the unsigned subtractions
  // below cannot wrap. If the box holds 40 characters more than both texts together, the path is
  // those 40.
  ASSERT_GT(shown.size(), saved.size() + question.size());
  EXPECT_EQ(shown.substr(shown.size() - question.size()), question);
  const fs::path archive = shown.substr(saved.size(), shown.size() - saved.size() - question.size());
  EXPECT_EQ(archive.parent_path(), folder / "data" / "tarvena" / "feedback-reports");
  EXPECT_EQ(tvx::testing::zip_entry_names(archive),
            (std::vector<std::string>{"feedback.txt", "email.txt", "version.txt"}));
  // Whatever the command put in the temporary folder must be gone once the report is kept.
  EXPECT_TRUE(fs::is_empty(folder / "work"));

  // Cancelled: nothing is sent and no box is shown.
  wxTEST_DIALOG(run_send_feedback_command(nullptr), FeedbackFormAnswer(wxID_CANCEL));
  EXPECT_EQ(std::distance(fs::directory_iterator(archive.parent_path()), fs::directory_iterator()), 1);

  // Answered No: the new archive goes, the one kept before stays (renamed,
  // as archives are named to the second).
  const fs::path first = archive.parent_path() / "first.zip";
  fs::rename(archive, first);
  std::string second;
  wxTEST_DIALOG(run_send_feedback_command(nullptr), FeedbackFormAnswer(wxID_OK), OutcomeBox(&second, wxID_NO));
  EXPECT_NE(second.find("Keep it?"), std::string::npos);
  EXPECT_TRUE(fs::exists(first));
  // The count went from one to two and back, so No removed just the new archive.
  EXPECT_EQ(std::distance(fs::directory_iterator(first.parent_path()), fs::directory_iterator()), 1);

  // From here on the form is a function that gives no answer and opens no dialog.
  set_feedback_form([](wxWindow*) { return std::optional<FeedbackInput>{}; });
}

} // namespace
} // namespace tvx::app

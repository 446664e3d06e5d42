/*
 * Builds the text that tells the user what a feedback report will contain, one line per chosen
 * part and a version line in every case.
 */
#include "tvx/ui/wx/dialogs/feedback_contents.hpp"

#include <fmt/format.h>

#include <cstddef>

namespace tvx::ui::wx {
namespace {

// Names at most three files and counts the rest: five files give "a, b, c and 2 more", while
// exactly three give "a, b, c". An empty list gives the caller's wording instead.
std::string feedback_file_list(const std::vector<std::string>& files, const char* none) {
  if (files.empty()) {
    return none;
  }
  constexpr std::size_t named = 3;
  std::string text;
  for (std::size_t i = 0; i < files.size() && i < named; ++i) {
    text += (i == 0 ? "" : ", ") + files[i];
  }
  if (files.size() > named) {
    text += fmt::format(" and {} more", files.size() - named);
  }
  return text;
}

} // namespace

std::string feedback_contents_text(const FeedbackContents& contents) {
  std::string text = "Sent with the report:";
  if (contents.comments) {
    text += "\n- feedback.txt: your comments";
  }
  if (contents.email) {
    text += "\n- email.txt: your e-mail address";
  }
  if (contents.logs) {
    text += "\n- application logs: " + feedback_file_list(contents.logFiles, "none found");
  }
  if (contents.projects) {
    text += "\n- open projects: " + feedback_file_list(contents.projectFiles, "none open");
  }
  text += "\n- version.txt: the program's version";
  return text;
}

} // namespace tvx::ui::wx

#pragma once

// What a feedback report carries, as the feedback form lists it for the
// user before anything is sent. Window-free.

#include <string>
#include <vector>

namespace tvx::ui::wx {

struct FeedbackContents {
  bool comments = false;
  bool email = false;
  bool logs = false;
  bool projects = false;
  // The names the log files and the open projects would be sent under.
  std::vector<std::string> logFiles;
  std::vector<std::string> projectFiles;
};

// One line a part, in the report's order; file lists name a few files and
// count the rest.
std::string feedback_contents_text(const FeedbackContents& contents);

} // namespace tvx::ui::wx

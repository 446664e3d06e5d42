#pragma once

// What a project document asks the user, as plain calls: the document binds
// them to its dialogs and message boxes, tests to recorded answers.

#include <functional>
#include <string>
#include <string_view>

namespace tvx::app {

// The answers of the "File Opened Elsewhere" dialog.
enum class LockAnswer { OpenReadOnly, RemoveLock, Cancel, OpenAnyway };

// The answers of the question before a modified project closes.
enum class SaveAnswer { Yes, No, Cancel };

struct DocumentPrompts {
  // The lock dialog, with "owner@computer" and the date text.
  std::function<LockAnswer(const std::string& owner, const std::string& opened_on)> lock;
  // A message box with OK and the warning icon (caption, text).
  std::function<void(std::string_view caption, std::string_view text)> message;
  // A question with OK and Cancel; true for OK.
  std::function<bool(std::string_view caption, std::string_view text)> confirm;
  // "Do you want to save changes to <name>?" before a modified project
  // closes; unset, the toolkit's own box asks.
  std::function<SaveAnswer(std::string_view name)> saveChanges;
  // Lets the toolkit handle its pending events once, user input disabled
  // (after the lock question, so its dialog is gone before the file is read).
  std::function<void()> yield;

  void tell(std::string_view caption, std::string_view text) const {
    if (message) {
      message(caption, text);
    }
  }
  bool ask(std::string_view caption, std::string_view text) const { return confirm ? confirm(caption, text) : false; }
};

} // namespace tvx::app

#pragma once

#include <stdexcept>
#include <string>

namespace tvx {

// A failure of reading or writing a file that the user must see, whatever
// the format: the message is written for the user; it is both what() and
// userMessage(). Each format throws its own subclass, so a caller may catch
// one format's errors or all of them here.
class file_user_error : public std::runtime_error {
public:
  explicit file_user_error(const std::string& message) : std::runtime_error(message), userMessage_(message) {}

  const std::string& userMessage() const noexcept { return userMessage_; }

private:
  std::string userMessage_;
};

} // namespace tvx

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tvx {

// A failure of an XER import that the user must see. The message is written
// for the user; it is both what() and userMessage().
class xer_user_error : public std::runtime_error {
public:
  explicit xer_user_error(const std::string& message) : std::runtime_error(message), userMessage_(message) {}

  const std::string& userMessage() const noexcept { return userMessage_; }

private:
  std::string userMessage_;
};

// "Import XER file failed: <reason>. Contact Tarvena Support for assistance."
inline std::string xer_import_failed_because(std::string_view reason) {
  return "Import XER file failed: " + std::string(reason) + ". Contact Tarvena Support for assistance.";
}

} // namespace tvx

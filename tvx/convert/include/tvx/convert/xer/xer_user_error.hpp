#pragma once

#include "tvx/convert/file_format/file_user_error.hpp"

#include <string>
#include <string_view>

namespace tvx {

// A failure of an XER import that the user must see. The message is written
// for the user; it is both what() and userMessage().
class xer_user_error : public file_user_error {
public:
  explicit xer_user_error(const std::string& message) : file_user_error(message) {}
};

// "Import XER file failed: <reason>. Contact Tarvena Support for assistance."
inline std::string xer_import_failed_because(std::string_view reason) {
  return "Import XER file failed: " + std::string(reason) + ". Contact Tarvena Support for assistance.";
}

} // namespace tvx

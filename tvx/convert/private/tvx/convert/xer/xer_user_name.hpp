#pragma once

#include <string>

namespace tvx::xer {

// The author name written into exported XER files: the setting
// "xer_export.user_name" ("admin" unless changed). Only when the user has
// switched "xer_export.use_account_name" on, the computer name, a backslash
// and the account's login name are written instead (the setting's name when
// the system tells neither).
std::string current_user_name();

} // namespace tvx::xer

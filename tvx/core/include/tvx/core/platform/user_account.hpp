#pragma once

#include <string>

namespace tvx {

// The name of this computer (its host name); empty when the system does not
// tell it. At most 255 characters.
std::string computer_name();

// The login name of the account running the program; empty when the system
// does not tell it. At most 255 characters.
std::string account_user_name();

} // namespace tvx

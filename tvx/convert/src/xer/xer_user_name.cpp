#include "tvx/convert/xer/xer_user_name.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/platform/user_account.hpp"

namespace tvx::xer {

std::string current_user_name() {
  const std::string configured(get_config_or(config_keys::xer_export_user_name));
  if (!get_config_or(config_keys::xer_export_use_account_name)) {
    return configured;
  }
  const std::string computer = computer_name();
  const std::string user = account_user_name();
  // The configured name returns only if both are empty; one alone keeps the backslash, as in
  // "PC\".
  if (computer.empty() && user.empty()) {
    return configured;
  }
  return computer + "\\" + user;
}

} // namespace tvx::xer

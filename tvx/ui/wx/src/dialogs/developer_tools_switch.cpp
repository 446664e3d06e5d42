/*
 * Counts clicks made with Control and Shift held, flips the user's developer tools setting, and
 * forms the texts for that setting and for the version.
 */
#include "tvx/ui/wx/dialogs/developer_tools_switch.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/utilities/log.hpp"

#include <string_view>

namespace tvx::ui::wx {

bool DeveloperToolsClicks::countClick(bool control, bool shift) {
  if (!control || !shift) {
    return false;
  }
  // Other clicks neither count nor reset the count, so the 5th, 10th and 15th qualifying clicks
  // return true.
  ++clicks_;
  return clicks_ % 5 == 0;
}

bool toggle_developer_tools() {
  const bool enabled = !get_config_or(config_keys::ui_developer_tools_enable);
  push_config(config_keys::ui_developer_tools_enable.key, enabled, ConfigLevel::User);
  save_config_in_background();
  // The value is read back, so the log and the result tell what the configuration now yields.
  const bool now = get_config_or(config_keys::ui_developer_tools_enable);
  TVX_LOG_INFO("Developer tools {}", now ? "enabled" : "disabled");
  return now;
}

std::string developer_tools_title(bool enabled) {
  return std::string("Developer Tools ") + (enabled ? "Enabled" : "Disabled");
}

std::string about_version_text(const std::optional<app_utilities::Version>& version) {
  return app_utilities::version_to_string(version.value_or(app_utilities::Version{}));
}

} // namespace tvx::ui::wx

#pragma once

// The About box's hidden switch of the developer tools: every fifth click
// with Ctrl and Shift held toggles "ui.developer_tools.enable" in the user
// settings file. Window-free.

#include "tvx/app_utilities/version.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tvx::ui::wx {

class DeveloperToolsClicks {
public:
  // True when this click toggles: Ctrl and Shift both held, and the count
  // of such clicks is now a multiple of five. Other clicks are not counted.
  bool countClick(bool control, bool shift);
  std::int32_t clicks() const { return clicks_; }

private:
  std::int32_t clicks_ = 0;
};

// Stores the negated setting in the user level, writes the settings files
// (a failed write is logged there) and returns the new value; the toggle is
// logged at information level.
bool toggle_developer_tools();

// "Developer Tools Enabled" or "Developer Tools Disabled".
std::string developer_tools_title(bool enabled);

// "major.minor.build.revision"; "0.0.0.0" without a version.
std::string about_version_text(const std::optional<app_utilities::Version>& version);

} // namespace tvx::ui::wx

#pragma once

// What the Help commands of the main frame open, without any window.

#include <filesystem>
#include <string>
#include <string_view>

namespace tvx::app {

enum class HelpWebPage { CheckForUpdates, Changelog, ContactSupport, Website };

// The page's address below the base address ("web.base_url"); the version
// is percent-encoded. Empty when the base address is empty.
std::string help_web_address(HelpWebPage page, std::string_view base_url, std::string_view version);

// The text the Additional Licenses dialog shows: the file's content, or
// "Could not find additional licenses file" / "Could not open additional
// licenses file".
std::string additional_licenses_text(const std::filesystem::path& file);

// "legal/license.txt" of the resources folder (tvx::resources_directory).
std::filesystem::path additional_licenses_file(const std::filesystem::path& application_directory);

} // namespace tvx::app

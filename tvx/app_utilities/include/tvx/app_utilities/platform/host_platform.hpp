#pragma once

#include "tvx/app_utilities/user_agent.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::app_utilities {

// The running program's version, compiled in from the project's version.
Version program_version();

// The program's version when `path` is the running executable; empty for
// every other file (Linux executables carry no version resource).
std::optional<Version> get_file_version(const std::filesystem::path& path);

// The build number of Windows; 0 on other systems.
std::uint16_t get_os_build_number();

// The Windows release a build number belongs to: "Windows 11" from 22000,
// "Windows 10" from 10000, "Windows 8.1" from 9600, "Windows 8" from 9200,
// "Windows 7" from 7601, else "Windows (Legacy)".
std::string_view os_name_for_build(std::uint16_t build);

// The PRETTY_NAME of an os-release text (its quotes and escapes removed,
// control characters dropped); empty when there is none.
std::string os_name_from_os_release(std::string_view os_release);

// The operating system's display name: PRETTY_NAME of /etc/os-release (or
// /usr/lib/os-release), else the kernel's name and release.
std::string get_os_name();

// ("Linux", kernel release, machine) from uname.
HostPlatform host_platform();

} // namespace tvx::app_utilities

/*
 * Answers questions about the program's version and the system it runs on. The system's name comes
 * from the os-release files, with uname as the fallback, while the Windows build functions are a
 * fixed build number and a table lookup. Failures give a fallback value or nullopt instead of an
 * exception for a missing file.
 */
#include "tvx/app_utilities/platform/host_platform.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include <sys/utsname.h>

namespace tvx::app_utilities {

namespace {

struct WindowsRelease {
  std::uint16_t first_build;
  std::string_view name;
};

// Newest first: the first release whose first build is reached names the build.
constexpr std::array<WindowsRelease, 5> windows_releases{{
    {22000, "Windows 11"},
    {10000, "Windows 10"},
    {9600, "Windows 8.1"},
    {9200, "Windows 8"},
    {7601, "Windows 7"},
}};

// os-release files are small; anything longer is not one.
constexpr std::size_t os_release_size_limit = 64 * 1024;
constexpr std::size_t os_name_length_limit = 256;

std::string read_small_file(const char* path) {
  std::ifstream stream(path, std::ios::binary);
  std::string text;
  // The buffer starts at the limit and is cut to the bytes really read. A missing file gives an
  // empty text, a longer one its first 64 KiB.
  text.resize(os_release_size_limit);
  stream.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
  return text;
}

// A shell-style value: unquoted, "double" (with \" \\ \$ \` escapes) or 'single'.
std::string unquoted_os_release_value(std::string_view value) {
  std::string result;
  char quote = 0;
  // Quotes may open and close within the value, as in a shell: 'a'"b" gives ab. Outside single
  // quotes a backslash is dropped and the next character taken as it is; a backslash at the very
  // end is kept.
  for (std::size_t at = 0; at < value.size(); ++at) {
    const char c = value[at];
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (quote != 0 && c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'' && at + 1 < value.size()) {
      result += value[++at];
    } else {
      result += c;
    }
  }
  return result;
}

} // namespace

Version program_version() {
  return Version{TVX_PROGRAM_VERSION_MAJOR, TVX_PROGRAM_VERSION_MINOR, TVX_PROGRAM_VERSION_BUILD,
                 TVX_PROGRAM_VERSION_REVISION};
}

std::optional<Version> get_file_version(const std::filesystem::path& path) {
  std::error_code error;
  // The program knows just its own version, so another file, or one that cannot be examined, gives
  // nullopt. equivalent compares the files themselves, so a link to the program matches too.
  if (std::filesystem::equivalent(path, "/proc/self/exe", error) && !error) {
    return program_version();
  }
  return std::nullopt;
}

std::uint16_t get_os_build_number() { return 0; }

std::string_view os_name_for_build(std::uint16_t build) {
  // Build 19045 is below 22000 but reaches 10000, so it is "Windows 10". Build 0, which
  // get_os_build_number returns, falls through to the legacy name.
  for (const auto& release : windows_releases) {
    if (build >= release.first_build) {
      return release.name;
    }
  }
  return "Windows (Legacy)";
}

std::string os_name_from_os_release(std::string_view os_release) {
  constexpr std::string_view key = "PRETTY_NAME=";
  std::string name;
  while (!os_release.empty()) {
    const auto end = os_release.find('\n');
    std::string_view line = os_release.substr(0, end);
    // The last line may lack a newline; the rest then becomes empty and the loop ends after this
    // line.
    os_release = end == std::string_view::npos ? std::string_view{} : os_release.substr(end + 1);
    if (line.starts_with(key)) {
      name = unquoted_os_release_value(line.substr(key.size())); // the last assignment counts
    }
  }
  std::string clean;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Drops control characters, so the name stays on one line, and stops at 256 bytes. Bytes from
    // 0x80 up pass, which keeps UTF-8 names.
    if (byte >= 0x20 && byte != 0x7f && clean.size() < os_name_length_limit) {
      clean += c;
    }
  }
  return clean;
}

std::string get_os_name() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    // A missing file and one without a usable PRETTY_NAME both give an empty name, so the next
    // source is tried.
    if (std::string name = os_name_from_os_release(read_small_file(path)); !name.empty()) {
      return name;
    }
  }
  utsname system{};
  if (::uname(&system) != 0) {
    return "Linux";
  }
  return std::string(system.sysname) + " " + system.release;
}

HostPlatform host_platform() {
  utsname system{};
  if (::uname(&system) != 0) {
    return HostPlatform{"Linux", "", ""};
  }
  return HostPlatform{"Linux", system.release, system.machine};
}

} // namespace tvx::app_utilities

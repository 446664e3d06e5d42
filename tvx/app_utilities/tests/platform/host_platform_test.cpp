/*
 * Checks how the host is described: system name, kernel release, machine and the program's own
 * version. The functions that take a build number or os-release text run against tables; the
 * others ask the running Linux system, so most of their checks hold for any such host.
 */
#include "tvx/app_utilities/platform/host_platform.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace tvx::app_utilities {
namespace {

TEST(OsNameForBuild, EveryBoundary) {
  // Rows sit on both sides of each threshold: 22000 is the lowest Windows 11 build and 21999
  // already gets the name below.
  const struct {
    std::uint16_t build;
    std::string_view name;
  } cases[] = {
      {65535, "Windows 11"}, {22000, "Windows 11"}, {21999, "Windows 10"}, {10000, "Windows 10"},
      {9999, "Windows 8.1"}, {9600, "Windows 8.1"}, {9599, "Windows 8"},   {9200, "Windows 8"},
      {9199, "Windows 7"},   {7601, "Windows 7"},   {7600, "Windows (Legacy)"}, {0, "Windows (Legacy)"},
  };
  for (const auto& [build, name] : cases) {
    EXPECT_EQ(os_name_for_build(build), name) << build;
  }
  // Linux has no such build number and reports 0.
  EXPECT_EQ(get_os_build_number(), 0);
}

TEST(OsNameFromOsRelease, ReadsPrettyNameWithoutQuotesOrControlCharacters) {
  // Control characters are dropped singly: the escape character goes but the "[31m" after it
  // stays, giving "Line[31mbreak". Backslashes are resolved inside double quotes and kept inside
  // single ones.
  const struct {
    std::string_view text;
    std::string_view name;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME=Alpine", "Alpine"},
      {"PRETTY_NAME='Single quoted \\ kept'", "Single quoted \\ kept"},
      {"PRETTY_NAME=\"Escaped \\\"quote\\\"\"", "Escaped \"quote\""},
      {"NAME=Debian\nID=debian\n", ""},
      {"PRETTY_NAME=\"\"", ""},
      {"#PRETTY_NAME=\"Commented\"\n", ""},
      {"PRETTY_NAME=\"Line\x01\x1b[31mbreak\x7f\"\r", "Line[31mbreak"},
  };
  for (const auto& [text, name] : cases) {
    EXPECT_EQ(os_name_from_os_release(text), name) << text;
  }
  // Long names are cut, here from 1000 characters to 256.
  EXPECT_EQ(os_name_from_os_release("PRETTY_NAME=" + std::string(1000, 'x')).size(), 256u);
}

TEST(GetOsName, NamesThisSystem) {
  const std::string name = get_os_name();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find('\n'), std::string::npos);
}

TEST(HostPlatform, IsLinuxWithKernelReleaseAndMachine) {
  const HostPlatform platform = host_platform();
  EXPECT_EQ(platform.name, "Linux");
  EXPECT_FALSE(platform.os_version.empty());
  EXPECT_FALSE(platform.architecture.empty());
}

TEST(GetFileVersion, OnlyTheRunningExecutableHasTheProgramVersion) {
  EXPECT_EQ(get_file_version("/proc/self/exe"), program_version());
  // The same binary by its real path instead of the proc link.
  EXPECT_EQ(get_file_version(std::filesystem::read_symlink("/proc/self/exe")), program_version());

  testing::TemporaryFolder folder;
  std::ofstream(folder / "other") << "not a program";
  EXPECT_EQ(get_file_version(folder / "other"), std::nullopt);
  EXPECT_EQ(get_file_version(folder / "absent"), std::nullopt);
  // A link with another name still counts as the running program, so comparing path texts would
  // not be enough.
  std::filesystem::create_symlink(std::filesystem::read_symlink("/proc/self/exe"), folder / "link");
  EXPECT_EQ(get_file_version(folder / "link"), program_version());
}

} // namespace
} // namespace tvx::app_utilities

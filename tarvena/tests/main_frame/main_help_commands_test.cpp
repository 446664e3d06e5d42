/*
 * Covers the commands behind the help menu and the developer tools: the web addresses built for
 * help pages, the text of the additional licences, and the faults raised on purpose. The first
 * group is plain string work, and the second needs a small install tree on disk. The faults kill
 * their process, so each is raised in a child process whose signal is then compared.
 */
#include "tvx/app/main_developer_tools.hpp"
#include "tvx/app/main_help_commands.hpp"
#include "tvx/app_utilities/crash/crash_reporter.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace {

using tvx::app::HelpWebPage;

TEST(HelpWebAddress, PagesBelowTheBaseAddress) {
  const std::string base = "https://tarvena.test/";
  // The version is part of the update address only; the pages below ignore it.
  EXPECT_EQ(tvx::app::help_web_address(HelpWebPage::CheckForUpdates, base, "1.2.3.4"),
            "https://tarvena.test/downloads/update?version=1.2.3.4");
  // The version is percent-encoded: the space becomes %20 and the ampersand %26, which would
  // otherwise start a new query parameter.
  EXPECT_EQ(tvx::app::help_web_address(HelpWebPage::CheckForUpdates, base, "1 2&x"),
            "https://tarvena.test/downloads/update?version=1%202%26x");
  EXPECT_EQ(tvx::app::help_web_address(HelpWebPage::Changelog, base, "1"), "https://tarvena.test/changelog/");
  EXPECT_EQ(tvx::app::help_web_address(HelpWebPage::ContactSupport, base, "1"), "https://tarvena.test/support/");
  EXPECT_EQ(tvx::app::help_web_address(HelpWebPage::Website, base, "1"), base);
  EXPECT_EQ(tvx::app::help_web_address(HelpWebPage::Website, "", "1"), "");
}

TEST(AdditionalLicenses, TextOrItsMessage) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tvx_licenses_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "bin");
  std::filesystem::create_directories(folder / "share" / "tarvena" / "legal");
  EXPECT_EQ(tvx::app::additional_licenses_text(folder / "none" / "license.txt"), "Could not find additional licenses file");
  std::ofstream(folder / "share" / "tarvena" / "legal" / "license.txt") << "MIT and friends";
  // The licence file is looked up from the program's folder: from bin it is one level up, then
  // share/tarvena/legal/license.txt.
  EXPECT_EQ(tvx::app::additional_licenses_text(tvx::app::additional_licenses_file(folder / "bin")), "MIT and friends");
  std::filesystem::remove_all(folder);
}

// Each crash test dies of the signal its name promises, and the crash layer
// leaves a report of it.
TEST(DeveloperFaultDeathTest, EachFaultDiesOfItsSignalWithAReport) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  // The two conditions around this are nested rather than joined with &&, because a preprocessor
  // without __has_feature could not parse the call in a joined one.
  GTEST_SKIP() << "the sanitizers stop the deliberate faults before their signals";
#endif
#endif
  // In this style the child starts the test binary afresh and runs up to the death test, instead
  // of going on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using tvx::app::DeveloperFault;
  // Three of the faults are bad memory accesses and end in SIGSEGV; the integer division ends in
  // SIGFPE.
  const std::pair<DeveloperFault, int> cases[] = {
      {DeveloperFault::AccessViolation, SIGSEGV},
      {DeveloperFault::ExceedArrayBounds, SIGSEGV},
      {DeveloperFault::StackOverflow, SIGSEGV},
      {DeveloperFault::DivideByZero, SIGFPE},
  };
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tvx_faults_" + std::to_string(::getpid()));
  for (const auto& [fault, signal] : cases) {
    const std::filesystem::path reports = root / std::to_string(static_cast<int>(fault));
    // The block runs in the child alone. The crash reporter is started there too, so the test
    // process keeps its own signal handling and the loop can go on to the next fault.
    EXPECT_EXIT(
        {
          tvx::crash::start_crash_reporter({reports, "", "tarvena@0.0.0"});
          tvx::app::raise_developer_fault(fault);
        },
        ::testing::KilledBySignal(signal), "")
        << static_cast<int>(fault);
    std::error_code error;
    EXPECT_FALSE(std::filesystem::is_empty(reports, error)) << static_cast<int>(fault);
  }
  std::filesystem::remove_all(root);
}

} // namespace

/*
 * Throws several kinds of exception and calls the main-loop hook while they are being handled,
 * then checks the returned value, the log, the breadcrumbs and the JSON reports written to a
 * temporary folder. The fixture starts the crash reporter over that folder before a test and
 * closes it afterwards. Breadcrumbs live outside the fixture, so they are cleared on both sides to
 * keep the tests apart.
 */
#include "tvx/app/unhandled_exception.hpp"
#include "tvx/app_utilities/crash/crash_reporter.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"

#include <boost/throw_exception.hpp>
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// The hook over a started crash reporter, as the event loop calls it.
class MainLoopException : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::crash::clear_breadcrumbs();
    tvx::crash::start_crash_reporter({folder / "crash-reports", "", "tarvena@0.1.0"});
  }
  void TearDown() override {
    tvx::crash::close_crash_reporter();
    tvx::crash::clear_breadcrumbs();
  }

  // Runs the hook for the thrown value, answering the question with `answer`.
  template <typename Thrower>
  bool answer_with(int answer, Thrower thrower) {
    bool result = false;
    try {
      thrower();
    } catch (...) {
      // The hook takes no argument, so it has to run inside this catch block, where the exception
      // is still the current one. If it throws again, the assignment is skipped and the exception
      // leaves through the caller.
      wxTEST_DIALOG(result = tvx::app::handle_exception_in_main_loop(), wxExpectModal<wxMessageDialog>(answer));
    }
    return result;
  }

  // The texts come in directory order, which is unspecified, so the tests assert a count of one
  // before reading texts[0].
  std::vector<std::string> reports() const {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "crash-reports")) {
      if (entry.path().extension() == ".json") {
        texts.push_back(tvx::testing::read_file_text(entry.path()));
      }
    }
    return texts;
  }

  // Made before SetUp and removed after TearDown, so the reporter is closed while its folder still
  // exists.
  tvx::testing::TemporaryFolder folder;
};

TEST_F(MainLoopException, RetryEndsTheLoop) {
  tvx::testing::LogCapture capture;
  EXPECT_FALSE(answer_with(wxID_NO, [] { throw std::runtime_error("broken"); }));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "std::exception in main loop: broken"));
  const auto texts = reports();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("\"handled\": false"), std::string::npos);
  EXPECT_NE(texts[0].find("\"value\": \"broken\""), std::string::npos);
  // A plain exception carries no throw site.
  EXPECT_TRUE(tvx::crash::breadcrumbs().empty() ||
              tvx::crash::breadcrumbs().back().message != "std::exception");
}

TEST_F(MainLoopException, IgnoreGoesOnAndSavesKeepBackups) {
  tvx::testing::LogCapture capture;
  // BOOST_THROW_EXCEPTION attaches the file and line of the throw; the breadcrumb's data is
  // expected to carry that file.
  EXPECT_TRUE(answer_with(wxID_CANCEL, [] { BOOST_THROW_EXCEPTION(std::logic_error("located")); }));
  EXPECT_TRUE(tvx::app::saves_keep_backups());
  EXPECT_EQ(capture.texts(tvx::LogLevel::warning).size(), 1u);
  const auto crumbs = tvx::crash::breadcrumbs();
  ASSERT_FALSE(crumbs.empty());
  EXPECT_EQ(crumbs.back().message, "std::exception");
  ASSERT_TRUE(crumbs.back().data.has_value());
  EXPECT_NE(crumbs.back().data->file.find("unhandled_exception_test.cpp"), std::string::npos);
}

TEST_F(MainLoopException, AbortRaisesTheExceptionAgain) {
  EXPECT_THROW(answer_with(wxID_YES, [] { throw std::runtime_error("fatal"); }), std::runtime_error);
}

TEST_F(MainLoopException, UnknownExceptionIsReportedByItsFixedTexts) {
  // An int has no what() text, so fixed wording must stand in for type and message.
  EXPECT_FALSE(answer_with(wxID_NO, [] { throw 7; }));
  const auto texts = reports();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Unknown exception type"), std::string::npos);
  EXPECT_NE(texts[0].find("Unknown catch-all exception"), std::string::npos);
}

TEST_F(MainLoopException, BannerIsThreeCriticalRecords) {
  tvx::testing::LogCapture capture;
  tvx::app::log_unhandled_exception_banner();
  EXPECT_EQ(capture.texts(tvx::LogLevel::critical),
            (std::vector<std::string>{"***************************", "*** UNHANDLED EXCEPTION ***",
                                      "***************************"}));
}

} // namespace

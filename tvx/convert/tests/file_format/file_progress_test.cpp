#include "tvx/convert/file_format/file_progress.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(FileProgress, ListenersThatAnswerNothingHearEveryReportAndNeverCancel) {
  std::vector<std::pair<double, std::string>> heard;
  const FileProgress progress = [&heard](double fraction, std::string_view text) {
    heard.emplace_back(fraction, std::string(text));
  };
  ASSERT_TRUE(progress);
  EXPECT_NO_THROW(progress(0.25, "Reading file"));
  EXPECT_NO_THROW(progress(1.0, ""));
  EXPECT_EQ(heard, (std::vector<std::pair<double, std::string>>{{0.25, "Reading file"}, {1.0, ""}}));
}

TEST(FileProgress, AnsweringFalseCancels) {
  int calls = 0;
  const FileProgress progress = [&calls](double fraction, std::string_view) {
    ++calls;
    return fraction < 0.5;
  };
  EXPECT_NO_THROW(progress(0.1, "a"));
  EXPECT_THROW(progress(0.5, "b"), file_operation_cancelled);
  EXPECT_EQ(calls, 2);
}

bool (*const no_progress_function)(double, std::string_view) = nullptr;

TEST(FileProgress, EmptyCallbacksHearNothing) {
  const std::function<void(double, std::string_view)> empty_listener;
  const std::function<bool(double, std::string_view)> empty_callback;
  for (const FileProgress& progress :
       {FileProgress(), FileProgress(nullptr), FileProgress(empty_listener), FileProgress(empty_callback),
        FileProgress(no_progress_function)}) {
    EXPECT_FALSE(progress);
    EXPECT_NO_THROW(progress(0.5, "text"));
  }
}

} // namespace
} // namespace tvx

#include "tvx/convert/file_format/file_progress.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

using Reports = std::vector<std::pair<double, std::string>>;

// The share told by a plain listener, report by report: what a share must
// tell its whole, held-back reports included.
FileProgress listener_share(const FileProgress& whole, double offset, double width, const std::string& suffix) {
  auto last = std::make_shared<std::pair<std::string, double>>(std::string(), -1.0);
  return [&whole, offset, width, suffix, last](double fraction, std::string_view text) {
    if (!whole) {
      return;
    }
    const double scaled = offset + fraction * width;
    if (text == last->first && scaled - last->second < 0.0005 && scaled >= last->second) {
      return;
    }
    *last = {std::string(text), scaled};
    whole(scaled, suffix.empty() ? std::string(text) : std::string(text) + suffix);
  };
}

// Reports of rows, with texts that change, rises below and above the step,
// falls, repeats and a text that comes back; told through a share and
// through the listener above, over a whole that stops at a given report or
// never: the same reports heard and the same point of stopping.
TEST(FileProgress, ASharesWholeHearsWhatAReportByReportShareTells) {
  Reports sent;
  for (int row = 0; row <= 3'000; ++row) {
    sent.emplace_back(row / 3'000.0, "Reading file");
  }
  sent.emplace_back(1.0, "Reading file");
  sent.emplace_back(0.5, "Reading file");
  sent.emplace_back(0.5, "");
  sent.emplace_back(0.5, "Reading file");
  for (int row = 0; row <= 100; ++row) {
    sent.emplace_back(row / 1'000.0, "Creating activities");
  }
  for (const std::string& suffix : {std::string(), std::string(" (project 2)")}) {
    for (const int stop_at : {-1, 0, 40, 300}) {
      SCOPED_TRACE(suffix + " " + std::to_string(stop_at));
      const auto tell = [&](bool through_share) {
        Reports heard;
        const FileProgress whole = [&heard, stop_at](double fraction, std::string_view text) {
          heard.emplace_back(fraction, std::string(text));
          return static_cast<int>(heard.size()) - 1 != stop_at;
        };
        const FileProgress share = through_share ? FileProgress::share(whole, 0.25, 0.5, suffix)
                                                 : listener_share(whole, 0.25, 0.5, suffix);
        // A copy tells what the share would, as the share.
        const FileProgress copy = share;
        std::size_t told = 0;
        try {
          for (; told < sent.size(); ++told) {
            (told % 2 == 0 ? share : copy)(sent[told].first, sent[told].second);
          }
        } catch (const file_operation_cancelled&) {
        }
        return std::pair{heard, told};
      };
      const auto [heard, told] = tell(true);
      EXPECT_EQ(heard, tell(false).first);
      EXPECT_EQ(told, tell(false).second);
      if (stop_at < 0) {
        // Most reports were held back, not all.
        EXPECT_EQ(told, sent.size());
        EXPECT_GT(heard.size(), 20u);
        EXPECT_LT(heard.size(), sent.size() / 2);
      } else {
        EXPECT_EQ(heard.size(), static_cast<std::size_t>(stop_at) + 1);
      }
    }
  }
}

TEST(FileProgress, AShareOfAnEmptyWholeTellsNothing) {
  const FileProgress whole;
  const FileProgress share = FileProgress::share(whole, 0.0, 1.0);
  EXPECT_TRUE(share);
  EXPECT_NO_THROW(share(0.5, "text"));
}

} // namespace
} // namespace tvx

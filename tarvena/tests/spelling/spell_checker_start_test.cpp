#include "tvx/app/spell_checker_start.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

class FakeSpellingEngine final : public tvx::spelling::SpellingEngine {
public:
  bool isCorrect(std::string_view) const override { return true; }
  std::vector<std::string> suggestions(std::string_view) const override { return {}; }
  bool addToPersonalDictionary(std::string_view) override { return true; }
  bool removeFromPersonalDictionary(std::string_view) override { return false; }
  std::vector<std::string> personalDictionaryWords() const override { return {}; }
};

TEST(SpellCheckerStart, SlowEngineIsNullAfterAtMostTheWaitThenReady) {
  std::atomic<bool> release{false};
  tvx::app::SpellCheckerStart start;
  start.start([&release]() -> std::unique_ptr<tvx::spelling::SpellingEngine> {
    while (!release) {
      std::this_thread::sleep_for(5ms);
    }
    return std::make_unique<FakeSpellingEngine>();
  });
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(start.engine(), nullptr);
  const auto waited = std::chrono::steady_clock::now() - before;
  EXPECT_GE(waited, 450ms);
  EXPECT_LT(waited, 2s);
  release = true;
  tvx::spelling::SpellingEngine* engine = start.engine();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(start.engine(), engine);
}

TEST(SpellCheckerStart, FailedEngineIsLoggedOnceAndStaysNull) {
  tvx::testing::LogCapture capture;
  tvx::app::SpellCheckerStart start;
  start.start([] { return std::unique_ptr<tvx::spelling::SpellingEngine>(); });
  EXPECT_EQ(start.engine(), nullptr);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(start.engine(), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
  EXPECT_EQ(capture.texts(tvx::LogLevel::error), std::vector<std::string>{"Spell checker initialization failed"});
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Launching asynchronous spell checker initialization"));
}

TEST(SpellCheckerStart, ThrowingFactoryIsLoggedAndGivesNull) {
  tvx::testing::LogCapture capture;
  tvx::app::SpellCheckerStart start;
  start.start([]() -> std::unique_ptr<tvx::spelling::SpellingEngine> { throw std::runtime_error("no file"); });
  EXPECT_EQ(start.engine(), nullptr);
  EXPECT_TRUE(capture.contains(tvx::LogLevel::warning, "std::exception no file during spell checker initialization"));
  EXPECT_TRUE(capture.contains(tvx::LogLevel::error, "std::exception during spell checker initialization"));
}

TEST(SpellCheckerStart, FinishWaitsForARunningTask) {
  std::atomic<bool> done{false};
  tvx::app::SpellCheckerStart start;
  EXPECT_EQ(start.engine(), nullptr);
  start.start([&done]() -> std::unique_ptr<tvx::spelling::SpellingEngine> {
    std::this_thread::sleep_for(200ms);
    done = true;
    return std::make_unique<FakeSpellingEngine>();
  });
  start.finish();
  EXPECT_TRUE(done);
  EXPECT_EQ(start.engine(), nullptr);
}

TEST(SpellCheckerStart, TheRealEngineStarts) {
  tvx::app::SpellCheckerStart start;
  start.start(tvx::app::SpellCheckerStart::hunspellFactory({}, {}));
  start.finish();
  tvx::app::SpellCheckerStart again;
  again.start(tvx::app::SpellCheckerStart::hunspellFactory({}, {}));
  std::this_thread::sleep_for(10ms);
  tvx::spelling::SpellingEngine* engine = nullptr;
  for (int i = 0; i < 20 && engine == nullptr; ++i) {
    engine = again.engine();
  }
  if (engine == nullptr) {
    GTEST_SKIP() << "no en_US dictionary (scripts/setup installs hunspell-en-us)";
  }
  EXPECT_TRUE(engine->isCorrect("project"));
}

} // namespace

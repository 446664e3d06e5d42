/*
 * Drives the background start of the spell checker through its possible outcomes: slow, deferred,
 * failing, throwing and finished early. A factory is handed over with start() or defer(), engine()
 * waits a limited time for its result, and finish() ends the work. Most tests use a fake engine
 * with factories that sleep, fail or count their runs; the last two load the real one and are
 * skipped without a dictionary.
 */
#include "tvx/app/spell_checker_start.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The tests ask only whether an engine exists and whether it is the same one, so the answers are
// constants.
class FakeSpellingEngine final : public tvx::spelling::SpellingEngine {
public:
  bool isCorrect(std::string_view) const override { return true; }
  std::vector<std::string> suggestions(std::string_view) const override { return {}; }
  bool addToPersonalDictionary(std::string_view) override { return true; }
  bool removeFromPersonalDictionary(std::string_view) override { return false; }
  std::vector<std::string> personalDictionaryWords() const override { return {}; }
};

TEST(SpellCheckerStart, SlowEngineIsNullAfterAtMostTheWaitThenReady) {
  // Declared before start, so it is destroyed after it; the factory keeps a reference to it.
  std::atomic<bool> release{false};
  tvx::app::SpellCheckerStart start;
  start.start([&release]() -> std::unique_ptr<tvx::spelling::SpellingEngine> {
    while (!release) {
      std::this_thread::sleep_for(5ms);
    }
    return std::make_unique<FakeSpellingEngine>();
  });
  const auto before = std::chrono::steady_clock::now();
  // The factory loops until release is set, so this call has to run into its time limit. EXPECT is
  // used up to that point because an ASSERT would leave the test with the factory still looping.
  EXPECT_EQ(start.engine(), nullptr);
  const auto waited = std::chrono::steady_clock::now() - before;
  EXPECT_GE(waited, 450ms);
  EXPECT_LT(waited, 2s);
  release = true;
  // The factory notices the flag within about 5 ms, well inside the wait of this second call.
  tvx::spelling::SpellingEngine* engine = start.engine();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(start.engine(), engine);
}

// A deferred factory runs only when started or when the engine is first
// asked for; the menus' question neither waits nor starts it.
TEST(SpellCheckerStart, DeferredFactoryRunsWhenStartedOrFirstNeeded) {
  struct Case {
    const char* name;
    bool start_deferred;
    bool made;
  };
  const Case cases[] = {
      {"started after the first frame", true, true},
      {"first needed", false, true},
      {"started and failing", true, false},
      {"first needed and failing", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<int> runs{0};
    // Created before the deferral, which is when the launch message is logged.
    tvx::testing::LogCapture capture;
    tvx::app::SpellCheckerStart start;
    EXPECT_FALSE(start.mayBeAvailable());
    start.defer([&runs, made = c.made]() -> std::unique_ptr<tvx::spelling::SpellingEngine> {
      ++runs;
      return made ? std::make_unique<FakeSpellingEngine>() : nullptr;
    });
    EXPECT_TRUE(start.mayBeAvailable());
    // Gives a factory that was wrongly started the time to show up in runs.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runs, 0);
    if (c.start_deferred) {
      start.startDeferred();
    }
    // Waits for the result in both cases; where startDeferred() was not called, this call is what
    // starts the factory.
    EXPECT_EQ(start.engine() != nullptr, c.made);
    EXPECT_EQ(start.mayBeAvailable(), c.made);
    // A second start must not run the factory again, whether the first gave an engine or failed:
    // runs stays 1.
    start.startDeferred();
    EXPECT_EQ(start.engine() != nullptr, c.made);
    EXPECT_EQ(runs, 1);
    // Logged once, when deferred.
    EXPECT_EQ(capture.texts(tvx::LogLevel::info),
              std::vector<std::string>{"Launching asynchronous spell checker initialization"});
  }
}

// A factory that has not started is discarded by finish(), and asking for the engine afterwards
// does not bring it back.
TEST(SpellCheckerStart, FinishDropsADeferredFactory) {
  bool ran = false;
  tvx::app::SpellCheckerStart start;
  start.defer([&ran]() -> std::unique_ptr<tvx::spelling::SpellingEngine> {
    ran = true;
    return std::make_unique<FakeSpellingEngine>();
  });
  start.finish();
  EXPECT_EQ(start.engine(), nullptr);
  EXPECT_FALSE(start.mayBeAvailable());
  EXPECT_FALSE(ran);
}

TEST(SpellCheckerStart, FailedEngineIsLoggedOnceAndStaysNull) {
  tvx::testing::LogCapture capture;
  tvx::app::SpellCheckerStart start;
  start.start([] { return std::unique_ptr<tvx::spelling::SpellingEngine>(); });
  EXPECT_EQ(start.engine(), nullptr);
  // The failure is already known, so the second call must return at once instead of waiting again.
  // The comparison with a list of one text below also shows that two calls log one error.
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(start.engine(), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
  EXPECT_EQ(capture.texts(tvx::LogLevel::error), std::vector<std::string>{"Spell checker initialization failed"});
  EXPECT_TRUE(capture.contains(tvx::LogLevel::info, "Launching asynchronous spell checker initialization"));
}

// The exception stays inside the start and does not reach the caller of engine(). Its text goes
// into a warning, next to an error without it.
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
  // Blocks until the factory has returned; otherwise done would still be false, as the factory
  // sleeps for 200 ms first. The engine it made is not handed out afterwards.
  start.finish();
  EXPECT_TRUE(done);
  EXPECT_EQ(start.engine(), nullptr);
}

// The real engine once loaded (asked again while it loads); null without a
// dictionary.
tvx::spelling::SpellingEngine* real_engine_of(tvx::app::SpellCheckerStart& start) {
  tvx::spelling::SpellingEngine* engine = nullptr;
  // While the engine loads, each call waits 450 ms or more, so 20 tries allow at least 9 seconds.
  // After a failure the calls return at once and the loop ends quickly.
  for (int i = 0; i < 20 && engine == nullptr; ++i) {
    engine = start.engine();
  }
  return engine;
}

TEST(SpellCheckerStart, TheRealEngineStarts) {
  tvx::app::SpellCheckerStart start;
  start.start(tvx::app::SpellCheckerStart::hunspellFactory({}, {}));
  // Finishing right after the start covers a load that has barely begun; the second object then
  // shows that a new start still works.
  start.finish();
  tvx::app::SpellCheckerStart again;
  again.start(tvx::app::SpellCheckerStart::hunspellFactory({}, {}));
  std::this_thread::sleep_for(10ms);
  tvx::spelling::SpellingEngine* engine = real_engine_of(again);
  if (engine == nullptr) {
    GTEST_SKIP() << "no en_US dictionary (scripts/setup installs hunspell-en-us)";
  }
  EXPECT_TRUE(engine->isCorrect("project"));
}

// Deferred and first needed by a text to check, the real engine still marks
// a misspelt word.
TEST(SpellCheckerStart, TheDeferredRealEngineMarksAMisspeltWord) {
  tvx::app::SpellCheckerStart start;
  start.defer(tvx::app::SpellCheckerStart::hunspellFactory({}, {}));
  // startDeferred() is not called, so the first request in the loop is what starts the loading.
  tvx::spelling::SpellingEngine* engine = real_engine_of(start);
  if (engine == nullptr) {
    GTEST_SKIP() << "no en_US dictionary (scripts/setup installs hunspell-en-us)";
  }
  // Both answers are needed: an engine that accepts or rejects every word would pass one of the
  // two checks.
  EXPECT_TRUE(engine->isCorrect("schedule"));
  EXPECT_FALSE(engine->isCorrect("schedjule"));
}

} // namespace

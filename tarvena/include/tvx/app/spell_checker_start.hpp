#pragma once

// The spelling engine is made on a worker thread at start-up (dictionaries
// load slowly); the window thread takes it when it first needs it, waiting
// only briefly.

#include "tvx/app_utilities/spelling/spelling_engine.hpp"

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace tvx::app {

class SpellCheckerStart {
public:
  using Factory = std::function<std::unique_ptr<spelling::SpellingEngine>()>;

  // The longest a caller waits for the engine.
  static constexpr std::chrono::milliseconds wait_limit{500};

  SpellCheckerStart() = default;
  // Waits for a task still running.
  ~SpellCheckerStart();
  SpellCheckerStart(const SpellCheckerStart&) = delete;
  SpellCheckerStart& operator=(const SpellCheckerStart&) = delete;

  // Starts making the engine on a worker thread, replacing an earlier start.
  void start(Factory factory);
  // Logs the launch as start() does but keeps the factory for later:
  // startDeferred() or the first engine() call starts it (the program
  // defers it past its first frame).
  void defer(Factory factory);
  // Starts a deferred factory; nothing when none waits.
  void startDeferred();
  // The engine, or null: while it is still being made (after waiting at
  // most wait_limit; a later call asks again), when it failed, or when
  // never started. Starts a deferred factory first.
  spelling::SpellingEngine* engine();
  // Whether the engine is there or may still come (deferred or being made),
  // without waiting or starting: false once it failed or when never given.
  bool mayBeAvailable();
  // Waits for the task and deletes the engine (at exit).
  void finish();

  // The program's factory: the hunspell engine over the dictionaries of
  // the resources folder (else the system's) and the personal dictionary.
  static Factory hunspellFactory(const std::filesystem::path& resources_directory,
                                 const std::filesystem::path& user_data_directory);

private:
  void launch(Factory factory);

  using EnginePointer = std::shared_ptr<spelling::SpellingEngine>;
  Factory deferred_;
  std::shared_future<EnginePointer> future_;
  EnginePointer engine_;
};

} // namespace tvx::app

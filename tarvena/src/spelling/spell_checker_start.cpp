/*
 * Builds a spelling engine on a background thread and hands it out on request. A factory is either
 * kept by defer() until startDeferred() or engine() needs it, or launched at once by start(). Both
 * ways end in launch(), which stores a shared future; engine() moves on from that future to
 * engine_, which answers later calls. finish() waits for a running task and lets the engine go.
 */
#include "tvx/app/spell_checker_start.hpp"

#include "tvx/app/platform/background_priority.hpp"

#include "tvx/core/utilities/log.hpp"

#include <spdlog/spdlog.h>

#include <utility>

namespace tvx::app {

SpellCheckerStart::~SpellCheckerStart() { finish(); }

void SpellCheckerStart::defer(Factory factory) {
  // Logged where the start-up would have launched it: the log's steps keep
  // their order.
  TVX_LOG_INFO("Launching asynchronous spell checker initialization");
  deferred_ = std::move(factory);
}

void SpellCheckerStart::startDeferred() {
  if (deferred_) {
    // The exchange empties deferred_ before the launch, so a second call finds nothing to start.
    launch(std::exchange(deferred_, nullptr));
  }
}

// Answers without waiting for work in progress. True is a hope only: a deferred or running factory
// may still give null, and just a finished task is asked for its real result.
bool SpellCheckerStart::mayBeAvailable() {
  if (engine_ || deferred_) {
    return true;
  }
  if (!future_.valid()) {
    return false;
  }
  if (future_.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    return true;
  }
  return engine() != nullptr;
}

void SpellCheckerStart::start(Factory factory) {
  // A factory still deferred is dropped, or the next engine() call would launch it over this one.
  deferred_ = nullptr;
  TVX_LOG_INFO("Launching asynchronous spell checker initialization");
  launch(std::move(factory));
}

void SpellCheckerStart::launch(Factory factory) {
  future_ = std::async(std::launch::async, [factory = std::move(factory)]() -> EnginePointer {
              // Nobody needs the engine before the first windows are drawn.
              platform::lower_current_thread_priority();
              try {
                EnginePointer made = factory ? EnginePointer(factory()) : nullptr;
                if (!made) {
                  TVX_LOG_ERROR("Spell checker initialization failed");
                }
                return made;
              } catch (const std::exception& error) {
                TVX_LOG_WARN("std::exception {} during spell checker initialization", error.what());
                TVX_LOG_ERROR("std::exception during spell checker initialization");
              } catch (...) {
                TVX_LOG_ERROR("unknown exception during spell checker initialization");
              }
              return nullptr;
            }).share();
}

spelling::SpellingEngine* SpellCheckerStart::engine() {
  if (engine_) {
    return engine_.get();
  }
  startDeferred();
  if (!future_.valid()) {
    return nullptr;
  }
  // After a timeout future_ is kept, so a later call can still collect the engine.
  if (future_.wait_for(wait_limit) != std::future_status::ready) {
    return nullptr;
  }
  try {
    engine_ = future_.get();
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Exception ({}) during spell checker future retrieval", error.what());
    spdlog::default_logger_raw()->flush();
  } catch (...) {
    TVX_LOG_ERROR("- Unknown exception during spell checker future retrieval");
    spdlog::default_logger_raw()->flush();
  }
  // Taken: a null result stays null for the rest of the run.
  future_ = {};
  return engine_.get();
}

void SpellCheckerStart::finish() {
  deferred_ = nullptr;
  if (future_.valid()) {
    // Unlike engine(), this waits without a limit, so the task has ended before the engine is
    // released.
    future_.wait();
    try {
      if (!engine_) {
        engine_ = future_.get();
      }
    } catch (...) {
      // Logged by the task already.
    }
    future_ = {};
  }
  engine_.reset();
}

SpellCheckerStart::Factory SpellCheckerStart::hunspellFactory(const std::filesystem::path& resources_directory,
                                                              const std::filesystem::path& user_data_directory) {
  // The paths are captured by value because the factory runs later, on another thread.
  return [resources_directory, user_data_directory] {
    spelling::SpellingOptions options;
    options.dictionary_path = spelling::dictionary_directory(resources_directory, options.language);
    options.personal_dictionary =
        user_data_directory.empty() ? std::filesystem::path{} : user_data_directory / "personal_dictionary.dic";
    return spelling::make_hunspell_engine(options);
  };
}

} // namespace tvx::app

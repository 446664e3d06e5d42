// The engine checking many activity descriptions of correct words with the
// system's en_US dictionary (scripts/setup installs it).
#include "tvx/app_utilities/spelling/spelling_engine.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class NeverAskedInterface final : public tvx::spelling::SpellingUserInterface {
public:
  // Ignore settles one occurrence only, where IgnoreAlways would be remembered, so the engine's
  // stored choices do not grow between texts.
  tvx::spelling::SpellingAction presentMisspelledWord(std::string_view, std::string&) override {
    return tvx::spelling::SpellingAction::Ignore;
  }
};

void BM_CheckDescriptions(benchmark::State& state) {
  tvx::spelling::SpellingOptions options;
  options.dictionary_path = tvx::spelling::dictionary_directory({}, options.language);
  // Made before the timed loop, so loading the dictionary is not part of the result.
  auto engine = tvx::spelling::make_hunspell_engine(options);
  if (!engine) {
    state.SkipWithError("no en_US dictionary");
    return;
  }
  const std::vector<std::string> descriptions{"Pour the concrete for the north wall footing",
                                              "Install steel beams on the second floor deck",
                                              "Review the electrical drawings with the client team"};
  NeverAskedInterface ui;
  for (auto _ : state) {
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      // The divisor must match the number of descriptions. Of 100,000 texts the first description
      // is checked 33,334 times and the other two 33,333 times each.
      benchmark::DoNotOptimize(engine->checkText(descriptions[static_cast<std::size_t>(i) % 3], ui));
    }
  }
}
// The reported time is for the whole batch of 100,000 texts, not for one.
BENCHMARK(BM_CheckDescriptions)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

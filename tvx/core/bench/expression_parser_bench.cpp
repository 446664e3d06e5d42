#include "tvx/core/expression/expression_parser.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A typical filter as a compiled activity expression parses it: the context
// prefix, then about 200 characters of the user's text.
const std::string typical_filter =
    "with ([This Activity]) with ([This Project]) with ([This Layout]) with ([This Storepoint]) "
    "([Early Start] >= [Data Date] and [Early Start] < [Data Date] + 4w) or ([Total Float] <= 5d and "
    "[Activity Type] = \"Task\" and [Id] contains \"A1\") or max([Remaining Duration], 2d) > 10d # note";

void parse_typical_filter(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::parse_expression(typical_filter));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(typical_filter.size()));
}
BENCHMARK(parse_typical_filter);

// Many distinct filters parsed one after another: the cost per parse stays
// the same as the count grows.
void parse_many_filters(benchmark::State& state) {
  std::vector<std::string> texts;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    texts.push_back(typical_filter + " or [Id] = \"A" + std::to_string(i) + "\"");
  }
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(tvx::parse_expression(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(parse_many_filters)->Arg(1'000)->Arg(10'000);

// Long flat texts (an or-chain as deep as the bound allows, many comments):
// the cost grows with the length of the text.
void parse_long_text(benchmark::State& state) {
  std::string text = "[Id] = 0";
  for (std::size_t i = 1; i < tvx::max_expression_depth - 8; ++i) {
    text += " or [Id] = " + std::to_string(i) + " # line " + std::to_string(i) + "\n";
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::parse_expression(text));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(parse_long_text);

} // namespace

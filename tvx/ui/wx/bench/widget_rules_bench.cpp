// The per-keystroke cost of the symbol completion and the code selector's
// values for a large selection; neither needs a display.
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/ui/wx/widgets/activity_code_selection.hpp"
#include "tvx/ui/wx/widgets/expression_completion.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 10,000-character text ending in a bracketed name, and 500 names.
void BM_CompletionKeystroke(benchmark::State& state) {
  // The phrase is 37 characters long, so the loop stops after 271 repeats (10,027); cutting to
  // 9,990 leaves exactly 270 whole phrases, and the only bracket left open is the one appended
  // last.
  std::string text;
  while (text.size() < 10'000) {
    text += "[Early Start] + 5d * [Total Float] - ";
  }
  text.resize(9'990);
  text += " + [Start D";
  std::vector<std::string> owned;
  for (int i = 0; i < 500; ++i) {
    // 7919 shares no factor with 1000, so the 500 numbers are all different and come out of order:
    // 0, 919, 838 and so on. Every third name gets the suffix.
    owned.push_back(fmt::format("Symbol {}{}", i * 7919 % 1000, i % 3 == 0 ? " Date" : ""));
  }
  owned.emplace_back("Start Date");
  // The views point into owned, so it must be complete here: a later push_back could move the
  // strings and leave the views dangling.
  std::vector<std::string_view> names(owned.begin(), owned.end());
  std::sort(names.begin(), names.end(), tvx::ui::wx::symbol_name_less);
  const auto caret = static_cast<std::int32_t>(text.size());
  for (auto _ : state) {
    const auto token = tvx::ui::wx::find_completion_token(text, caret);
    // The caret stands at the end of text, so the typed part is taken as the last wordEnd -
    // wordStart bytes.
    const std::string_view typed = std::string_view(text).substr(
        text.size() - static_cast<std::size_t>(token->wordEnd - token->wordStart));
    benchmark::DoNotOptimize(tvx::ui::wx::fitting_symbols(names, typed));
  }
}
BENCHMARK(BM_CompletionKeystroke)->Unit(benchmark::kMicrosecond);

// 100,000 selected activities holding five codes.
void BM_SelectionCodeValues(benchmark::State& state) {
  tvx::Project project;
  tvx::Storepoint* storepoint = project.createStorepoint("Current", true);
  std::vector<std::pair<boost::uuids::uuid, std::vector<boost::uuids::uuid>>> codes;
  for (int c = 0; c < 5; ++c) {
    tvx::ActivityCode code(fmt::format("Code {}", c), tvx::generate_uuid());
    std::vector<boost::uuids::uuid> values;
    for (int v = 0; v < 20; ++v) {
      values.push_back(tvx::generate_uuid());
      code.addValue(tvx::ActivityCodeValue(fmt::format("V{}", v), values.back()));
    }
    codes.emplace_back(code.uuid(), values);
    storepoint->addActivityCode(code);
  }
  std::vector<boost::uuids::uuid> activities;
  std::vector<tvx::CodeAssignment> assignments;
  for (int i = 0; i < 100'000; ++i) {
    activities.push_back(storepoint->createActivity(tvx::Activity(fmt::format("A{}", i), storepoint))->getUuid());
    for (std::size_t c = 0; c < codes.size(); ++c) {
      // Activity i gets value (i + c) % 20 of code c: activity 0 takes values 0 to 4, activity 19
      // takes 19, 0, 1, 2, 3. Each value lands on 5,000 activities, so the selection is mixed in
      // all five codes.
      assignments.push_back({activities.back(), codes[c].first, codes[c].second[(i + c) % 20]});
    }
  }
  storepoint->addCodeAssignments(assignments);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tvx::ui::wx::selection_code_values(*storepoint, activities));
  }
}
BENCHMARK(BM_SelectionCodeValues)->Unit(benchmark::kMillisecond);

} // namespace

// Evaluating compiled expressions for every activity of a storepoint of
// 100,000, as a filter and a bar do on each pass: a filter (fields,
// comparisons, and/or, a date function) and a bar finish (a date plus a
// span). The "own scopes" benchmarks compile against a small scope of
// activity members and a date function written here, so they measure the
// evaluator alone; the "context" ones compile in the real activity context.
// Each pass evaluates through one ActivityExpressionPass, as a filter pass
// does; the "one by one" ones call ActivityExpression::evaluate for each
// activity, binding the context every time.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_expression_pass.hpp"
#include "tvx/core/expression/expression_context.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <benchmark/benchmark.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <string>
#include <vector>

namespace {

using boost::posix_time::ptime;
using tvx::Value;

constexpr std::size_t activity_count = 100'000;

// Early starts repeat every 365 activities and March 1 is day 60 of 2024 counted from 0, so
// activities with index % 365 of 60 or more pass the first test. Durations run from 0 to 9 days,
// so 4 to 9 pass the second. A100 has a duration of 0 days and can pass that group only through
// its Id, which makes the right side of the or matter.
const char* const filter_text =
    "[Early Start] >= ymd(2024, 3, 1) && ([Original Duration] > 3d || Id = \"A100\") && [Total Float] < 10d";
const char* const bar_text = "[Early Start] + [Original Duration]";

// Each argument must hold an integer scalar, or std::get throws; the symbol that registers this
// function declares all three parameters as integers. Boost throws on a day that does not exist,
// such as ymd(2024, 2, 30). The result is midnight of the day, the same time of day as the
// generated early starts, so ymd(2024, 3, 1) equals an early start on March 1.
tvx::IntrinsicResult make_date(const Value& year, const Value& month, const Value& day) {
  using tvx::Scalar;
  const boost::gregorian::date date(static_cast<unsigned short>(std::get<Scalar<int>>(year).value),
                                    static_cast<unsigned short>(std::get<Scalar<int>>(month).value),
                                    static_cast<unsigned short>(std::get<Scalar<int>>(day).value));
  return Value{Scalar<ptime>{ptime(date)}};
}

// A global function and the activity members the expressions read.
struct OwnScopes {
  tvx::Scope global;
  tvx::Scope types;

  OwnScopes() {
    tvx::insert_symbol(global,
                       tvx::FunctionSymbol{"ymd",
                                           tvx::FunctionCallable{std::in_place_index<3>, make_date},
                                           {"year", "month", "day"},
                                           {"integer", "integer", "integer"},
                                           "date"});
    tvx::StructSymbol activity("__activity_type");
    activity.members->name = "__activity_type";
    using Target = tvx::ActivityDataTarget;
    tvx::insert_symbol(*activity.members, tvx::ActivitySymbol{"Id", Target::Id, "string"});
    tvx::insert_symbol(*activity.members, tvx::ActivitySymbol{"Early Start", Target::EarlyStart, "date"});
    tvx::insert_symbol(*activity.members,
                       tvx::ActivitySymbol{"Original Duration", Target::OriginalDuration, "span"});
    tvx::insert_symbol(*activity.members, tvx::ActivitySymbol{"Total Float", Target::TotalFloat, "span?"});
    // The struct is moved from here, so its members have to be inserted before this line.
    tvx::insert_symbol(types, std::move(activity));
    // These types get a name but no members, as both expressions read activity members only.
    for (const char* name : {"__project_type", "__layout_type", "__storepoint_type"}) {
      tvx::StructSymbol type(name);
      type.members->name = name;
      tvx::insert_symbol(types, std::move(type));
    }
  }
};

// Members are destroyed in reverse order, so the layout, which was given the storepoint, goes
// before the project that created it. Keep the project declared first.
struct Schedule {
  tvx::Project project;
  tvx::Storepoint* storepoint = nullptr;
  tvx::GanttLayout layout{tvx::generate_uuid(), "Gantt"};
  std::vector<const tvx::Activity*> activities;

  Schedule() {
    storepoint = project.createStorepoint("Current", false);
    layout.setStorepoint(storepoint);
    activities.reserve(activity_count);
    for (std::size_t index = 0; index < activity_count; ++index) {
      std::string id = "A";
      id += std::to_string(index);
      // The returned pointer is used to fill in the stored activity and is then kept for the
      // passes, so activities must not be removed from the storepoint while the benchmarks run.
      tvx::Activity* activity = storepoint->createActivity(tvx::Activity(std::move(id), storepoint));
      // Day offsets run from 0 to 364 and then start again: index 400 gives 35 days, which is
      // February 5, 2024.
      activity->setEarlyStart(ptime(boost::gregorian::date(2024, 1, 1)) +
                              boost::posix_time::hours(24 * static_cast<long>(index % 365)));
      activity->setOriginalDurationValue(tvx::BaseSpan{static_cast<std::int32_t>(index % 10), tvx::BaseUnit::Days});
      activities.push_back(activity);
    }
  }
};

// Built on the first call and shared by the benchmarks after that. evaluate_all makes this call
// ahead of its timed loop, so building the activities is not measured.
Schedule& schedule() {
  static Schedule instance;
  return instance;
}

enum class Binding { OncePerPass, PerActivity };

// Runs one full pass over the activities per iteration. The count looks at which alternative a
// result holds, not at whether the filter accepted the activity, so it tells how many evaluations
// gave a value.
void evaluate_all(benchmark::State& state, const tvx::ActivityExpression& expression, Binding binding) {
  Schedule& data = schedule();
  for (auto _ : state) {
    // Starts again in each iteration, so the reported counter is the count of one pass and does
    // not depend on how many iterations were run.
    std::size_t values = 0;
    if (binding == Binding::OncePerPass) {
      // Made inside the timed loop on purpose: binding the context once is part of the cost of a
      // pass.
      tvx::ActivityExpressionPass pass(expression, &data.layout);
      for (const tvx::Activity* activity : data.activities) {
        values += pass.evaluate(*activity).index() == 0 ? 1 : 0;
      }
    } else {
      for (const tvx::Activity* activity : data.activities) {
        values += expression.evaluate(*activity, &data.layout).index() == 0 ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(values);
    state.counters["values"] = static_cast<double>(values);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * data.activities.size()));
}

void own_scopes(benchmark::State& state, const char* text) {
  // The scope chain below takes the addresses of these scopes. Static lifetime keeps them valid
  // for any compiled expression, and both own-scope benchmarks share the one copy.
  static const OwnScopes scopes;
  const tvx::ExpressionContext& context = tvx::activity_expression_context();
  const auto compiled = tvx::compile_as<tvx::ActivityExpression>(
      text, context.prelude, tvx::ScopeChain{&scopes.global, &scopes.types, context.scope.get()});
  // Index 2 is the compiled expression; the other alternatives would make the std::get below
  // throw. The return keeps a failed compile from reaching the timed loop.
  if (compiled.index() != 2) {
    state.SkipWithError("the expression does not compile");
    return;
  }
  evaluate_all(state, std::get<tvx::ActivityExpression>(compiled), Binding::OncePerPass);
}

void in_context(benchmark::State& state, const char* text, Binding binding = Binding::OncePerPass) {
  const auto compiled = tvx::compile_activity_expression(text);
  // The index is tested first, so std::get runs only when the expression is there. One that
  // compiles but has no type name is skipped too, so that no time is reported for it.
  if (compiled.index() != 2 || tvx::node_type_name(std::get<tvx::ActivityExpression>(compiled)).empty()) {
    state.SkipWithError("the built-in names and members are not in place");
    return;
  }
  evaluate_all(state, std::get<tvx::ActivityExpression>(compiled), binding);
}

void BM_FilterOwnScopes(benchmark::State& state) { own_scopes(state, filter_text); }
void BM_BarFinishOwnScopes(benchmark::State& state) { own_scopes(state, bar_text); }
void BM_FilterInContext(benchmark::State& state) { in_context(state, filter_text); }
void BM_BarFinishInContext(benchmark::State& state) { in_context(state, bar_text); }
// Uses the same text as BM_FilterInContext and differs only in the binding, so the gap between the
// two is the cost of binding for each activity.
void BM_FilterInContextOneByOne(benchmark::State& state) { in_context(state, filter_text, Binding::PerActivity); }

BENCHMARK(BM_FilterOwnScopes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarFinishOwnScopes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterInContext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarFinishInContext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterInContextOneByOne)->Unit(benchmark::kMillisecond);

} // namespace

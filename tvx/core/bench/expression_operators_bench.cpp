/*
 * Times single comparison operators of the expression language on prepared operand pairs, with no
 * parsing or compiling involved. Each benchmark builds its pairs first and hands them to run_over,
 * which applies the operator given as its template argument to left[i] and right[i]. The two lists
 * must have the same length, pair_count: the loop is bounded by the left list, while the reported
 * item count uses the constant.
 */
#include "tvx/core/expression/operators/binary_operators.hpp"

#include <benchmark/benchmark.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdint>
#include <vector>

namespace {

using tvx::EvaluationResult;
using tvx::Value;

constexpr std::int64_t pair_count = 100'000;

// 100,000 operand pairs as a filter over that many activities meets them.
struct Operands {
  std::vector<Value> left;
  std::vector<Value> right;
};

Operands integers_and_spans() {
  Operands operands;
  for (std::int64_t i = 0; i < pair_count; ++i) {
    // The different cycle lengths, 97 and 89, keep the pairings changing. Pair 100 compares 3 with
    // 11 hours; odd pairs get days instead.
    operands.left.push_back(tvx::Scalar<int>{static_cast<int>(i % 97)});
    operands.right.push_back(tvx::Scalar<tvx::BaseSpan>{tvx::BaseSpan{static_cast<std::int32_t>(i % 89),
                                                                       i % 2 ? tvx::BaseUnit::Days : tvx::BaseUnit::Hours}});
  }
  return operands;
}

Operands date_times() {
  using namespace boost::posix_time;
  const ptime start(boost::gregorian::date(2026, 1, 5), hours(8));
  Operands operands;
  for (std::int64_t i = 0; i < pair_count; ++i) {
    // The left side runs from 0 to 999 hours after the start and the right side stays at 500,
    // January 26 at 04:00, so both outcomes occur. The right operand is an optional date, so the
    // pair also mixes two operand types.
    operands.left.push_back(tvx::Scalar<ptime>{start + hours(i % 1000)});
    operands.right.push_back(tvx::Scalar<std::optional<ptime>>{start + hours(500)});
  }
  return operands;
}

template <EvaluationResult (*Operator)(const Value&, const Value&)>
void run_over(benchmark::State& state, const Operands& operands) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < operands.left.size(); ++i) {
      benchmark::DoNotOptimize(Operator(operands.left[i], operands.right[i]));
    }
  }
  state.SetItemsProcessed(state.iterations() * pair_count);
}

void greater_than_integer_with_span(benchmark::State& state) {
  run_over<tvx::evaluate_greater_than>(state, integers_and_spans());
}
BENCHMARK(greater_than_integer_with_span);

void equals_integer_with_span(benchmark::State& state) { run_over<tvx::evaluate_equals>(state, integers_and_spans()); }
BENCHMARK(equals_integer_with_span);

void greater_or_equal_date_times_by_day(benchmark::State& state) {
  run_over<tvx::evaluate_greater_than_or_equal_to>(state, date_times());
}
BENCHMARK(greater_or_equal_date_times_by_day);

// A refused pair builds its error text: the one path that allocates.
void less_than_refused(benchmark::State& state) {
  Operands operands;
  for (std::int64_t i = 0; i < pair_count; ++i) {
    operands.left.push_back(tvx::Scalar<int>{1});
    operands.right.push_back(tvx::Scalar<double>{1.0});
  }
  run_over<tvx::evaluate_less_than>(state, operands);
}
BENCHMARK(less_than_refused);

} // namespace

// The benchmarks' main: a process started for one work alone does it first
// (fresh_process.hpp), after every static is made; any other runs the
// benchmarks.

#include "fresh_process.hpp"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  tvx::bench::run_fresh_process_work_if_asked();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

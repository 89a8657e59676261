// Allocations of a benchmark's loop: every global operator new made by the benchmark's thread
// is counted (QORBenchAllocations.cpp replaces them all), and a benchmark reports how many fell
// on each iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// The global operator new calls of every form (plain, array, nothrow, aligned) made by the
// calling thread since it started.
std::uint64_t QORBenchAllocationCount();

// Made just before a benchmark's loop and reported just after it, it gives the benchmark the
// counter "allocs/step": the allocations of the loop divided by its iterations.
//
//   QORBenchAllocations allocations;
//   for (auto _ : state) ...
//   allocations.Report(state);
class QORBenchAllocations {
 public:
  QORBenchAllocations() : _start(QORBenchAllocationCount()) {}
  void Report(benchmark::State& state) const {
    const double made = static_cast<double>(QORBenchAllocationCount() - _start);
    state.counters["allocs/step"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
  }

 private:
  std::uint64_t _start;
};

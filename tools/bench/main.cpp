// The game's benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();

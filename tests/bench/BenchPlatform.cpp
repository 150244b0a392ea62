#include <benchmark/benchmark.h>

#include "CString.h"

static void BM_FormatLength(benchmark::State& state) {
  double v = 1234.5678;
  for (auto _ : state) {
    CString s = FormatString(L"%0.12g", v);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatLength);

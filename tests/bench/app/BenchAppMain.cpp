// The entry point of bench_app: the benchmarks, or (bench_app --start-probe [file]) one
// start of the program as main() starts it, which tells its caller when the window shows
// (BenchMainWindow.cpp measures starts with it).
#include <benchmark/benchmark.h>

#include <cstring>

#include "BenchMainWindow.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--start-probe") == 0) return benchapp::RunStartProbe(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchapp::EndMainWindow();
  benchmark::Shutdown();
  return 0;
}

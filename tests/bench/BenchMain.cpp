// The entry point of bench: the benchmarks, or (bench --open-once FILE) one open of the
// diagram in this new process, which writes how long it took (BenchDiagram.cpp times
// the first open of a process with it).
#include <benchmark/benchmark.h>

#include <cstring>

#include "BenchDiagram.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--open-once") == 0) return bench::OpenOnce(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Speed of a whole diagram: 10 pages, 5 000 placed symbols of 50 kinds, 10 000 wires on
// pins and junctions, texts and a title block on each page. Opening reads, sets up and
// readies it to draw; saving writes the file; drawing draws one page into an image.
// Opening is timed twice: repeated in one process, where the sizes of the texts are
// known and the memory freed by the round before is at hand; and cold, as the user
// meets it, the first open of a new process that has measured no text and allocated
// next to nothing yet.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchDiagram.h"
#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Surfaces.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"

namespace {

const bench::DiagramFile& File() { return bench::GeneratedDiagram(); }

bool Complete(QCollectionPages& pages) {
  std::vector<CElem*> symbols;
  pages.GetAllCElems(symbols);
  std::vector<CSpoj*> wires;
  pages.GetAllWires(wires);
  return pages.GetCount() == 10 && symbols.size() == 5000 && wires.size() == 10000;
}

double NowMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct ColdOpen {
  bool opened = false;
  double wallMs = 0;
  double cpuMs = 0;
};

// Runs bench --open-once on the file in a new process and reads what it says.
ColdOpen OpenInNewProcess(const std::string& file) {
  ColdOpen result;
  std::vector<std::string> args = {"/proc/self/exe", "--open-once", file};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  result.opened = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                  std::sscanf(text.c_str(), "opened %lf %lf", &result.wallMs, &result.cpuMs) == 2;
  return result;
}

void BM_OpenDiagramOf5000Symbols(benchmark::State& state) {
  const CString path = File().Path();
  for (auto _ : state) {
    auto pages = std::make_unique<QCollectionPages>();
    if (pages->LoadFromPath(path) != LDR_LOADED || !Complete(*pages)) state.SkipWithError("diagram not read whole");
    // Closing the diagram is not part of opening it.
    state.PauseTiming();
    pages.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDiagramOf5000Symbols)->Unit(benchmark::kMillisecond);

// The first open of a new process (bench --open-once), timed inside it; "cpu_ms" is the
// process's processor time for the open, threads included.
void BM_OpenDiagramOf5000SymbolsCold(benchmark::State& state) {
  const std::string file = FileSys::ToFsPath(File().Path()).string();
  double cpu = 0;
  for (auto _ : state) {
    const ColdOpen open = OpenInNewProcess(file);
    if (!open.opened) {
      state.SkipWithError("diagram not read whole");
      return;
    }
    state.SetIterationTime(open.wallMs / 1e3);
    cpu += open.cpuMs;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenDiagramOf5000SymbolsCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_SaveDiagramOf5000Symbols(benchmark::State& state) {
  QCollectionPages pages;
  if (pages.LoadFromPath(File().Path()) != LDR_LOADED) state.SkipWithError("diagram not read");
  const CString target = File().Folder() + L"/saved.sxe";
  for (auto _ : state)
    if (!pages.WriteToFile(target)) state.SkipWithError("not saved");
}
BENCHMARK(BM_SaveDiagramOf5000Symbols)->Unit(benchmark::kMillisecond);

// One page of 500 symbols and 1 000 wires, A3 at 100 % (two units a pixel).
void BM_DrawOnePageOfTheDiagram(benchmark::State& state) {
  QCollectionPages pages;
  if (pages.LoadFromPath(File().Path()) != LDR_LOADED) state.SkipWithError("diagram not read");
  QDocSxe* page = pages[0];
  if (!page) {
    state.SkipWithError("no page");
    return;
  }
  const CRect rect = page->GetRect();
  CImageSurface image(std::max(1, rect.Width() / 2), std::max(1, rect.Height() / 2));
  CDC& dc = image.GetDC();
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(2, 2);
  dc.SetViewportExt(1, 1);
  for (auto _ : state) page->Draw(&dc, false, nullptr, false, false, 1);
}
BENCHMARK(BM_DrawOnePageOfTheDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

int bench::OpenOnce(const char* path) {
  const CString stored = FileSys::ToStoredPath(std::filesystem::path(path));
  const double wall = NowMs(CLOCK_MONOTONIC);
  const double cpu = NowMs(CLOCK_PROCESS_CPUTIME_ID);
  auto pages = std::make_unique<QCollectionPages>();
  const bool opened = pages->LoadFromPath(stored) == LDR_LOADED;
  const double wallMs = NowMs(CLOCK_MONOTONIC) - wall;
  const double cpuMs = NowMs(CLOCK_PROCESS_CPUTIME_ID) - cpu;
  if (!opened || !Complete(*pages)) return 1;
  std::printf("opened %.3f %.3f\n", wallMs, cpuMs);
  std::fflush(stdout);
  // The process ends without taking the diagram apart.
  std::_Exit(0);
}

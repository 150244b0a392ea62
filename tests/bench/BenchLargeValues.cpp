// Opening a diagram with one very large value: a page name (alone, and as the program
// writes it: in the page list and again in the page's summary), a summary value, a line of
// millions of points. A value of N MB may cost a small multiple of N in memory and well
// under a second per MB. Each case reports the peak memory that opening took beyond what
// opening an empty diagram takes ("peak_MB", measured in a child process) and that peak
// per MB of the value ("peak_per_MB").
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FileSys.h"
#include "documents/QCollectionPages.h"

namespace {

namespace fs = std::filesystem;

enum Kind { kEmpty, kPageName, kSavedPageName, kSummaryValue, kLinePoints };

// The diagram as text, its large value about mb megabytes long.
std::string Diagram(Kind kind, int mb) {
  const std::size_t size = static_cast<std::size_t>(mb) << 20;
  std::string name = "1", summary, pageSummary, layer = "<layer name=\"0\" v=\"1\"/>";
  if (kind == kPageName || kind == kSavedPageName) name = std::string(size, 'P');
  if (kind == kSavedPageName) pageSummary = "<summary><field name=\"_pa\" value=\"" + name + "\"/></summary>";
  if (kind == kSummaryValue) summary = "<summary><field name=\"memo\" value=\"" + std::string(size, 'S') + "\"/></summary>";
  if (kind == kLinePoints) {
    std::string pts;
    pts.reserve(size + 16);
    for (int i = 0; pts.size() < size; ++i) pts += std::to_string(i % 9000) + "," + std::to_string(i % 7000) + ",";
    pts += "0,0";
    layer = "<layer name=\"0\" v=\"1\"><polyline pts=\"" + pts + "\"/></layer>";
  }
  return "<document type=\"Kestrova sxe\" version=\"12\">" + summary + "<pages current=\"0\"><page name=\"" + name +
         "\">" + pageSummary + "<layers current=\"0\">" + layer + "</layers></page></pages></document>\n";
}

CString WriteDiagram(Kind kind, int mb) {
  const fs::path path = fs::temp_directory_path() /
                        ("kestrova-bench-large-" + std::to_string(getpid()) + "-" + std::to_string(kind) + ".sxe");
  std::ofstream(path, std::ios::binary) << Diagram(kind, mb);
  return FileSys::ToStoredPath(path);
}

// A "Vm..." figure of /proc/self/status in kB; -1 when it cannot be read.
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return -1;
}

// The peak memory, in MB, that opening the file adds: measured in a child process, whose
// free memory goes back to the system and whose high-water mark is reset to the memory in
// use before it opens the file (so what the benchmark did before neither hides the peak
// nor lends it memory already counted).
double PeakMbOfOpeningAlone(const CString& path) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    malloc_trim(0);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long before = StatusKb("VmRSS");
    auto pages = std::make_unique<QCollectionPages>();
    const bool loaded = pages->LoadFromPath(path) == LDR_LOADED;
    const long peak = StatusKb("VmHWM");
    const double mb = loaded && before >= 0 && peak >= 0 ? (peak - before) / 1024.0 : -1;
    if (write(fds[1], &mb, sizeof mb) != sizeof mb) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  double mb = -1;
  if (read(fds[0], &mb, sizeof mb) != sizeof mb) mb = -1;
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return mb;
}

// The same beyond the peak of opening an empty diagram.
double PeakMbOfOpening(const CString& path) {
  static const double empty = [] {
    const CString emptyPath = WriteDiagram(kEmpty, 0);
    const double mb = PeakMbOfOpeningAlone(emptyPath);
    std::error_code ec;
    fs::remove(FileSys::ToFsPath(emptyPath), ec);
    return mb;
  }();
  const double mb = PeakMbOfOpeningAlone(path);
  return mb < 0 ? mb : mb - empty;
}

void OpenWithLargeValue(benchmark::State& state, Kind kind) {
  const int mb = static_cast<int>(state.range(0));
  const CString path = WriteDiagram(kind, mb);
  for (auto _ : state) {
    auto pages = std::make_unique<QCollectionPages>();
    if (pages->LoadFromPath(path) != LDR_LOADED) state.SkipWithError("diagram not read");
    state.PauseTiming();
    pages.reset();
    state.ResumeTiming();
  }
  const double peak = PeakMbOfOpening(path);
  state.counters["peak_MB"] = peak;
  state.counters["peak_per_MB"] = peak / mb;
  std::error_code ec;
  fs::remove(FileSys::ToFsPath(path), ec);
}

void BM_OpenDiagramWithLargePageName(benchmark::State& state) { OpenWithLargeValue(state, kPageName); }
void BM_OpenDiagramWithLargeSavedPageName(benchmark::State& state) { OpenWithLargeValue(state, kSavedPageName); }
void BM_OpenDiagramWithLargeSummaryValue(benchmark::State& state) { OpenWithLargeValue(state, kSummaryValue); }
void BM_OpenDiagramWithLineOfManyPoints(benchmark::State& state) { OpenWithLargeValue(state, kLinePoints); }

}  // namespace

BENCHMARK(BM_OpenDiagramWithLargePageName)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenDiagramWithLargeSavedPageName)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenDiagramWithLargeSummaryValue)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenDiagramWithLineOfManyPoints)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(2);

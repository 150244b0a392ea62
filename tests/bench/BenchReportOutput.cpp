// The live test of the bill-of-materials filters over 10,000 library paths, its list of
// lines included, as it runs on every keystroke (target: under 30 ms); and the bill of
// materials of the 5,000-symbol diagram saved as a CSV file (target: under 100 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "BenchDiagram.h"
#include "FileSys.h"
#include "reports/QBomFilterPreview.h"
#include "reports/QReportCsv.h"
#include "reports/QReportGridBom.h"

namespace {

void BM_BomFilterLiveTest(benchmark::State& state) {
  std::set<CString> paths;
  for (int i = 0; paths.size() < 10000; ++i) {
    CString path;
    path.Format(L"IEC\\Group %d\\Sub %d\\Symbol %d.zdg", i % 40, i % 7, i);
    paths.insert(path);
  }
  const bool onlyPassing = state.range(0) != 0;
  QBomFilterPreview preview;
  for (auto _ : state) {
    preview.Run(L"^IEC\\Group 1\r\nSub 3\r\n", L"5.zdg$\r\n  \r\n", paths, onlyPassing);
    benchmark::DoNotOptimize(preview.GetLines().data());
  }
  state.counters["passed"] = preview.GetPassed();
}
BENCHMARK(BM_BomFilterLiveTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveBillOfMaterialsAsCsv(benchmark::State& state) {
  QCollectionPages diagram;
  bench::BuildDiagram(diagram, 5000, 20);
  QReportGridBom bom;
  bom.SetShowSubOrds(true);  // a row for every symbol
  bom.ReloadFromDoc(&diagram, false);
  bom.RefreshGrid(&diagram, nullptr, true);
  IGrid* table = bom.GetPaper();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kestrova-bench-" + std::to_string(::getpid()) + ".csv");
  const CString path = FileSys::ToStoredPath(file);
  for (auto _ : state) {
    if (!QReportCsv::Save(table, table->GetColumnCount(), path)) state.SkipWithError("not written");
  }
  state.counters["rows"] = table->GetRowCount() - 1;
  std::filesystem::remove(file);
}
BENCHMARK(BM_SaveBillOfMaterialsAsCsv)->Unit(benchmark::kMillisecond);

}  // namespace

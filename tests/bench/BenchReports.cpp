// The bill of materials of the 5,000-symbol diagram: collected and filled into a table,
// plain and grouped (target: under 100 ms).
#include <benchmark/benchmark.h>

#include "BenchDiagram.h"
#include "reports/QReportGridBom.h"

namespace {

void BM_BillOfMaterials(benchmark::State& state) {
  QCollectionPages diagram;
  bench::BuildDiagram(diagram, 5000, 20);
  QReportGridBom bom;
  bom.SetGrouped(state.range(0) != 0);
  for (auto _ : state) {
    bom.ReloadFromDoc(&diagram, false);
    bom.RefreshGrid(&diagram, nullptr, true);
    benchmark::DoNotOptimize(bom.GetPaper()->GetRowCount());
  }
  state.counters["rows"] = bom.GetPaper()->GetRowCount() - 1;
}
BENCHMARK(BM_BillOfMaterials)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Sorted by reference, as a user sorts the table.
void BM_BillOfMaterialsSortedByReference(benchmark::State& state) {
  QCollectionPages diagram;
  bench::BuildDiagram(diagram, 5000, 20);
  QReportGridBom bom;
  bom.ReloadFromDoc(&diagram, false);
  bom.RefreshGrid(&diagram, nullptr, true);
  bom.OnClickedToSort(1, bom.GetPaper(), true);
  for (auto _ : state) {
    bom.ReloadFromDoc(&diagram, false);
    bom.RefreshGrid(&diagram, nullptr, true);
  }
}
BENCHMARK(BM_BillOfMaterialsSortedByReference)->Unit(benchmark::kMillisecond);

}  // namespace

// The lists of wires, terminals, cables and pages of the 5,000-symbol, 10,000-wire
// diagram: collected and filled into a table on paper (target: under 200 ms each).
#include <benchmark/benchmark.h>

#include "BenchDiagram.h"
#include "reports/QReportGridLoc.h"
#include "reports/QReportGridLop.h"
#include "reports/QReportGridLot.h"
#include "reports/QReportGridLow.h"

namespace {

template <class Report>
void RunList(benchmark::State& state, Report& report) {
  QCollectionPages diagram;
  bench::BuildWiredDiagram(diagram, 5000, 20);
  for (auto _ : state) {
    report.ReloadFromDoc(&diagram, false);
    report.RefreshGrid(&diagram, nullptr, true);
    benchmark::DoNotOptimize(report.GetPaper()->GetRowCount());
  }
  state.counters["rows"] = report.GetPaper()->GetRowCount() - 1;
}

void BM_ListOfWires(benchmark::State& state) {
  QReportGridLow low;
  low.Set_Connect_Wires(state.range(0) != 0);
  RunList(state, low);
}
BENCHMARK(BM_ListOfWires)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ListOfTerminals(benchmark::State& state) {
  QReportGridLot lot;
  RunList(state, lot);
}
BENCHMARK(BM_ListOfTerminals)->Unit(benchmark::kMillisecond);

void BM_ListOfCables(benchmark::State& state) {
  QReportGridLoc loc;
  loc.SetGrouped(state.range(0) != 0);
  RunList(state, loc);
}
BENCHMARK(BM_ListOfCables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ListOfPages(benchmark::State& state) {
  QReportGridLop lop;
  RunList(state, lop);
}
BENCHMARK(BM_ListOfPages)->Unit(benchmark::kMillisecond);

}  // namespace

// The report view's grid over the bill of materials of the 5,000-symbol diagram (a row
// for every symbol): the report collected and shown, the columns sized to their texts and
// to the window (target: under 300 ms); a click on a column header that sorts the rows
// with the report's comparison (target: under 50 ms). Needs a display.
#include <benchmark/benchmark.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "../BenchDiagram.h"
#include "WxTestEnv.h"
#include "reports/QReportGridBom.h"
#include "reports/QReport_On_Screen.h"

namespace {

// A window with the grid in it, and the diagram, made once.
struct Fixture {
  Fixture() {
    started = testutil::WxTestEnv::Start();
    if (!started) return;
    bench::BuildDiagram(diagram, 5000, 20);
    bom.SetShowSubOrds(true);
    frame = new wxFrame(nullptr, wxID_ANY, "report");
    wxGrid* grid = screen.Create(frame, nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->SetClientSize(1000, 700);
    frame->Show();
    testutil::WxTestEnv::Pump(100);
  }
  bool started = false;
  QCollectionPages diagram;
  QReportGridBom bom;
  QReport_On_Screen screen;
  wxFrame* frame = nullptr;
};

Fixture& Get() {
  static Fixture fixture;
  return fixture;
}

void BM_ReportViewOpens(benchmark::State& state) {
  Fixture& f = Get();
  if (!f.started) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    f.bom.ReloadFromDoc(&f.diagram, false);
    f.bom.RefreshGrid(&f.diagram, &f.screen, false);
    f.screen.SetCompareFunction(f.bom.Get_Compare_Function());
    f.screen.Redraw();
    f.screen.ExpandColumnsToFit(false);
    f.frame->Update();
  }
  state.counters["rows"] = f.screen.GetRowCount() - 1;
}
BENCHMARK(BM_ReportViewOpens)->Unit(benchmark::kMillisecond);

void BM_ReportViewHeaderSort(benchmark::State& state) {
  Fixture& f = Get();
  if (!f.started) {
    state.SkipWithError("no display");
    return;
  }
  f.bom.ReloadFromDoc(&f.diagram, false);
  f.bom.RefreshGrid(&f.diagram, &f.screen, false);
  f.screen.SetCompareFunction(f.bom.Get_Compare_Function());
  f.screen.SetHeaderSort();
  f.screen.Redraw();
  for (auto _ : state) {
    // The reference column, turning direction at every click.
    f.screen.ClickHeader(1);
    f.frame->Update();
  }
  state.counters["rows"] = f.screen.GetRowCount() - 1;
}
BENCHMARK(BM_ReportViewHeaderSort)->Unit(benchmark::kMillisecond);

}  // namespace

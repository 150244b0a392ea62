// On a page of the benchmark diagram (about 2,000 objects): one mouse move of the
// linear dimension tool while it snaps the first point, and one cable drawn with the
// cable tool across 50 wires (the drag, the release that places the cable symbol on
// the wires, and its undo step).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "DiagramGenerator.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "Markup.h"
#include "drawing/DrawRect.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

class BenchDiagramDoc : public QSxeDoc {
 public:
  BenchDiagramDoc() { m_bAutoDelete = false; }
};

// The benchmark diagram open in a view on a fake window, at zoom 100 from the origin.
struct OpenPage {
  explicit OpenPage(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(dir);
    const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
    {
      CMarkup xml;
      xml.SetDoc(testutil::DiagramXml(testutil::DiagramShape()));
      xml.Save(path);
    }
    CString message;
    loaded = doc.LoadFromPath(path, message);
    if (!loaded) return;
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    view.ScrollToPosition(CPoint(0, 0));
    view.m_bViewActive = 1;
  }
  ~OpenPage() {
    view.ExecuteCommand(Tools::kCmdEscape);
    view.SetWindow(nullptr);
    std::filesystem::remove_all(dir);
  }
  CPoint Client(CPoint p) {
    view.DocToClient(p);
    return p;
  }

  std::filesystem::path dir;
  FakeZoomBoxes boxes;
  BenchDiagramDoc doc;
  QSxeView view;
  FakeViewWindow window{1280, 1024};
  bool loaded = false;
};

void BM_DimensionSnapMouseMove(benchmark::State& state) {
  OpenPage page("kestrova-bench-dim");
  if (!page.loaded) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  // Rectangles whose corners are dimensioning points, 2,000 in all.
  for (int i = 0; i < 500; ++i) {
    const CPoint at(200 + (i % 25) * 160, 6000 + (i / 25) * 100);
    page.doc.Add(new QRect(CRect(at, CPoint(at.x + 80, at.y + 60)), CDrawObj::shapeRectangle));
  }
  page.view.ExecuteCommand(33141);
  state.counters["snap points"] = static_cast<double>(page.doc.GetKotovaciZlomy().size());
  int step = 0;
  for (auto _ : state) {
    const CPoint to(300 + (step % 7) * 37, 250 + (step % 5) * 23);
    ++step;
    page.view.OnMouseMove(0, page.Client(to));
  }
}

void BM_CableAcross50Wires(benchmark::State& state) {
  OpenPage page("kestrova-bench-cable");
  if (!page.loaded) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  QSettings::GetInstance()->SetUseUndo(static_cast<int>(state.range(0)));
  // 50 vertical wires below the page's rows.
  for (int i = 0; i < 50; ++i) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(200 + 40 * i, 6000));
    wire->AddPoint(CPoint(200 + 40 * i, 8000));
    wire->SetWireName(FormatString(L"C%d", i));
    page.doc.Add(wire);
  }
  state.counters["objects"] = page.doc.GetObjectsFromCurrentLayer()->GetCount();
  page.view.ExecuteCommand(33086);
  int step = 0;
  for (auto _ : state) {
    const int y = 6100 + (step % 90) * 20;
    ++step;
    page.view.OnMouseMove(0, page.Client(CPoint(100, y)));
    page.view.OnLButtonDown(MK_LBUTTON, page.Client(CPoint(100, y)));
    page.view.OnMouseMove(MK_LBUTTON, page.Client(CPoint(1200, y + 4)));
    page.view.OnMouseMove(MK_LBUTTON, page.Client(CPoint(2240, y + 4)));
    page.view.OnLButtonUp(0, page.Client(CPoint(2240, y + 4)));
  }
}

BENCHMARK(BM_DimensionSnapMouseMove)->Unit(benchmark::kMicrosecond);
// With the undo step (1) and without it (0).
BENCHMARK(BM_CableAcross50Wires)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

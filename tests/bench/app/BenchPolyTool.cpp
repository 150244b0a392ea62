// Drawing on a page of the benchmark diagram (about 2,000 objects): one mouse move of
// the polyline and of the Bézier tool while an object is drawn, and the repaint of the
// window it causes, drawn without a window.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DiagramGenerator.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "Markup.h"
#include "Surfaces.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

class BenchDiagramDoc : public QSxeDoc {
 public:
  BenchDiagramDoc() { m_bAutoDelete = false; }
};

void DrawWhileMoving(benchmark::State& state, UINT command) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-poly";
  std::filesystem::create_directories(dir);
  const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
  {
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(testutil::DiagramShape()));
    xml.Save(path);
  }
  FakeZoomBoxes boxes;
  BenchDiagramDoc doc;
  CString message;
  if (!doc.LoadFromPath(path, message)) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  QSxeView view;
  FakeViewWindow window(1280, 1024);
  doc.AddView(&view);
  view.SetWindow(&window);
  view.OnInitialUpdate();
  view.ScrollToPosition(CPoint(0, 0));
  view.m_bViewActive = 1;
  state.counters["objects"] = doc.GetObjectsFromCurrentLayer()->GetCount();
  auto client = [&view](CPoint p) {
    view.DocToClient(p);
    return p;
  };
  view.ExecuteCommand(command);
  for (const CPoint& p : {CPoint(300, 250), CPoint(900, 250), CPoint(900, 650)}) {
    view.OnMouseMove(0, client(p));
    view.OnLButtonDown(MK_LBUTTON, client(p));
  }
  CImageSurface image(1280, 1024);
  int step = 0;
  for (auto _ : state) {
    const CPoint to(1300 + (step % 2) * 40, 650 + (step % 3) * 20);
    ++step;
    view.OnMouseMove(0, client(to));
    CDC& dc = image.GetDC();
    dc.SaveDC();
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
    dc.RestoreDC(-1);
    view.DrawOverlays(&dc);
  }
  view.ExecuteCommand(Tools::kCmdEscape);
  view.SetWindow(nullptr);
  std::filesystem::remove_all(dir);
}

void BM_PolylineMouseMove(benchmark::State& state) { DrawWhileMoving(state, 32817); }
void BM_BezierMouseMove(benchmark::State& state) { DrawWhileMoving(state, 32838); }
BENCHMARK(BM_PolylineMouseMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BezierMouseMove)->Unit(benchmark::kMillisecond);

}  // namespace

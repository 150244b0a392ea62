// Dragging a symbol with the select tool on a page of the benchmark diagram: one mouse
// move and the repaint of the window it causes (content and what is drawn over it),
// drawn without a window.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DiagramGenerator.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "Markup.h"
#include "Surfaces.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "tools/SelectTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

class BenchDiagramDoc : public QSxeDoc {
 public:
  BenchDiagramDoc() { m_bAutoDelete = false; }
};

// The symbol at (200, 200) gets 18 more wires on its two pins, 21 in all.
void AttachWires(QSxeDoc& doc) {
  for (int i = 0; i < 18; ++i) {
    const bool upper = i % 2 == 0;
    const int y = upper ? 160 : 240;
    const int bend = upper ? y - 10 - 4 * i : y + 10 + 4 * i;
    auto* wire = new CSpoj(CRect(200, y, 200, y));
    wire->AddPoint(CPoint(200, y));
    wire->AddPoint(CPoint(200, bend));
    wire->AddPoint(CPoint(120 - 6 * i, bend));
    doc.AddWire(wire);
  }
}

void BM_DragSymbolWithTwentyWires(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-select";
  std::filesystem::create_directories(dir);
  const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
  {
    testutil::DiagramShape shape;
    shape.pages = 2;  // the pages are alike; the first is dragged on
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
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
  CElem* symbol = nullptr;
  for (int i = 0; i < doc.GetObjectsFromCurrentLayer()->GetCount() && !symbol; ++i)
    if (auto* s = dynamic_cast<CElem*>(doc.GetObjectsFromCurrentLayer()->GetAt(i));
        s && s->GetPosition().CenterPoint() == CPoint(200, 200))
      symbol = s;
  if (!symbol) {
    state.SkipWithError("no symbol at (200, 200)");
    return;
  }
  AttachWires(doc);
  Tools::CDrawTool* tool = Tools::CDrawTool::FindTool(Tools::kShapeSelect);
  auto client = [&view](CPoint p) {
    view.DocToClient(p);
    return p;
  };
  // The symbol's reference label covers its middle: the press goes to its top edge.
  tool->OnLButtonDown(&view, MK_LBUTTON, client(CPoint(200, 171)));
  // Wires that share a pin follow through the first of them: count the wires on the pins.
  std::vector<CSpoj*> wires;
  doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
  int onPins = 0;
  for (CSpoj* w : wires)
    for (const CPoint& pin : {CPoint(200, 160), CPoint(200, 240)})
      onPins += w->GetEndingPoint(true) == pin || w->GetEndingPoint(false) == pin;
  state.counters["wires"] = onPins;
  CImageSurface image(1280, 1024);
  int step = 0;
  for (auto _ : state) {
    const CPoint to(step % 2 == 0 ? 240 : 200, 171);
    ++step;
    tool->OnMouseMove(&view, MK_LBUTTON, client(to));
    CDC& dc = image.GetDC();
    dc.SaveDC();
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
    dc.RestoreDC(-1);
    view.DrawOverlays(&dc);
  }
  tool->OnLButtonUp(&view, 0, client(CPoint(200, 171)));
  view.SetWindow(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DragSymbolWithTwentyWires)->Unit(benchmark::kMillisecond);

}  // namespace

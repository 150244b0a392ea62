// One step of the scale dialog's preview in the symbol editor: a part symbol of 1,000
// objects (rectangles, lines and pins) drawn anew at the scale tried, the whole window
// of the symbol view, drawn without a window.
#include <benchmark/benchmark.h>

#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "Surfaces.h"
#include "drawing/DrawRect.h"
#include "views/QZdgDoc.h"
#include "views/QZdgView.h"

namespace {

class BenchSymbolDoc : public QZdgDoc {
 public:
  BenchSymbolDoc() { m_bAutoDelete = false; }
};

void BM_SymbolScalePreviewStep(benchmark::State& state) {
  FakeZoomBoxes boxes;
  BenchSymbolDoc doc;
  doc.OnNewDocument();
  // 1,000 objects in a grid of 25 by 40 cells across the symbol.
  for (int i = 0; i < 1000; ++i) {
    const int x = -2500 + (i % 25) * 200, y = -2000 + (i / 25) * 100;
    if (i % 10 == 0)
      doc.Add(new QRect(CRect(x, y, x, y), CDrawObj::shapeOutlet));
    else if (i % 2 == 0)
      doc.Add(new QRect(CRect(x, y, x + 150, y + 80), CDrawObj::shapeRectangle));
    else
      doc.Add(new QRect(CRect(x, y, x + 150, y + 80), CDrawObj::shapeEllipse));
  }
  doc.GetDocZdg()->CalculateSize();
  QDocZdg::SetEditorSize(QZdgDoc::EditorSizeFor(doc.GetDocZdg()->GetZdgSize()));
  QZdgView view;
  FakeViewWindow window(1280, 1024);
  doc.AddView(&view);
  view.SetWindow(&window);
  view.OnInitialUpdate();
  view.FitToWindow();
  state.counters["objects"] = doc.GetObjectsFromCurrentLayer()->GetCount();
  CImageSurface image(1280, 1024);
  int step = 0;
  for (auto _ : state) {
    view.SetScale(step % 2 == 0 ? 150 : 120);
    ++step;
    CDC& dc = image.GetDC();
    dc.SaveDC();
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
    dc.RestoreDC(-1);
  }
  view.SetScale(100);
  view.SetWindow(nullptr);
}
BENCHMARK(BM_SymbolScalePreviewStep)->Unit(benchmark::kMillisecond);

}  // namespace

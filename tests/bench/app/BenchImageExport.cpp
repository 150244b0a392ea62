// The image export of a page of the benchmark diagram (A3, 500 symbols and 1,000 wires)
// to PNG at 200 %, the file written whole; and one repaint of a ruler of a window
// 1,200 pixels wide with ticks, labels and the scale legend.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DiagramGenerator.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "Markup.h"
#include "RasterImage.h"
#include "Surfaces.h"
#include "documents/QDocSxe.h"
#include "views/OXRulerBar.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/RulerWnd.h"

namespace {

class BenchExportDoc : public QSxeDoc {
 public:
  BenchExportDoc() { m_bAutoDelete = false; }
};

void BM_PngExportOfAnA3Page(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-image-export";
  std::filesystem::create_directories(dir);
  const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
  {
    testutil::DiagramShape shape;
    shape.pages = 1;
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    xml.Save(path);
  }
  FakeZoomBoxes boxes;
  BenchExportDoc doc;
  CString message;
  if (!doc.LoadFromPath(path, message)) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  // An A3 sheet, landscape, without margins: 4200 x 2970 units.
  if (QDocSxe* page = doc.GetPageDoc(0)) {
    QPageSizeSettings size = page->Get_Page_Size_Settings();
    size.Set_Paper_Size_Source(PAPER_SIZE_SOURCE_CUSTOM);
    size.SetSheetSize(CSize(420, 297));
    size.SetMargins(CRect(0, 0, 0, 0));
    page->Set_Page_Size_Settings(size);
    page->RecalculatePageSize();
  }
  QSxeView view;
  FakeViewWindow window(1280, 1024);
  doc.AddView(&view);
  view.SetWindow(&window);
  view.OnInitialUpdate();
  const CString png = FileSys::ToStoredPath(dir / "bench.png");
  for (auto _ : state) {
    std::vector<CString> written;
    if (!view.Export(1, 1, png, &doc, true, RGB(0, 0, 0), written)) {
      state.SkipWithError("the PNG was not written");
      break;
    }
  }
  RasterImage image;
  if (image.Load(FileSys::ToFsPath(png))) {
    state.counters["width"] = image.GetWidth();
    state.counters["height"] = image.GetHeight();
  }
  view.SetWindow(nullptr);
  doc.RemoveView(&view);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PngExportOfAnA3Page)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RulerRepaint(benchmark::State& state) {
  COXRulerBar bar(true);
  bar.SetLength(1200);
  bar.SetBackground(RGB(255, 255, 153));
  // An A3 page at the zoom from client pixel 40, a diagram at scale 1:50.
  const int zoom = static_cast<int>(state.range(0));
  bar.Update(CRect(40, 40, 40 + 4200 * zoom / 200, 40 + 2970 * zoom / 200), CRect(0, 0, 4200, 2970), zoom, 0, 0, 50,
             false);
  bar.SetMouse(400);
  CImageSurface image(1200, COXRulerBar::kThickness);
  for (auto _ : state) {
    RenderRuler(bar, image, true);
    benchmark::DoNotOptimize(image.Surface());
  }
}
BENCHMARK(BM_RulerRepaint)->Arg(100)->Arg(1500)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

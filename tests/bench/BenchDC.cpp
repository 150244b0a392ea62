// Drawing speed of the device context: one screen page of 2 000 simple objects
// (a framed box and a line each, a short text on every fourth) at 50 %.
#include <benchmark/benchmark.h>

#include "Surfaces.h"

static void BM_DrawPageOf2000Objects(benchmark::State& state) {
  CImageSurface img(1600, 1000);
  CDC& dc = img.GetDC();
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(2000, 2000);
  dc.SetViewportExt(1000, 1000);
  LOGFONT lf{};
  lf.lfHeight = -25;
  SetLogFontFace(lf, L"Arial");
  CFont font;
  font.CreateFontIndirect(&lf);
  dc.SetBkMode(TRANSPARENT);
  const CString label(L"K12");
  for (auto _ : state) {
    for (int i = 0; i < 2000; ++i) {
      const int x = (i * 37) % 3000, y = (i * 53) % 1900;
      CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
      CPen* oldPen = dc.SelectObject(&pen);
      dc.Rectangle(x, y, x + 60, y + 40);
      dc.MoveTo(x, y);
      dc.LineTo(x + 80, y + 20);
      if (i % 4 == 0) {
        CFont* oldFont = dc.SelectObject(&font);
        dc.TextOut(x, y, label);
        dc.SelectObject(oldFont);
      }
      dc.SelectObject(oldPen);
    }
  }
}
BENCHMARK(BM_DrawPageOf2000Objects)->Unit(benchmark::kMillisecond);

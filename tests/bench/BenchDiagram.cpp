// Speed of a whole diagram: 10 pages, 5 000 placed symbols of 50 kinds, 10 000 wires on
// pins and junctions, texts and a title block on each page. Opening reads, sets up and
// readies it to draw; saving writes the file; drawing draws one page into an image.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchDiagram.h"
#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Surfaces.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"

namespace {

const bench::DiagramFile& File() { return bench::GeneratedDiagram(); }

bool Complete(QCollectionPages& pages) {
  std::vector<CElem*> symbols;
  pages.GetAllCElems(symbols);
  std::vector<CSpoj*> wires;
  pages.GetAllWires(wires);
  return pages.GetCount() == 10 && symbols.size() == 5000 && wires.size() == 10000;
}

void BM_OpenDiagramOf5000Symbols(benchmark::State& state) {
  const CString path = File().Path();
  for (auto _ : state) {
    auto pages = std::make_unique<QCollectionPages>();
    if (pages->LoadFromPath(path) != LDR_LOADED || !Complete(*pages)) state.SkipWithError("diagram not read whole");
    // Closing the diagram is not part of opening it.
    state.PauseTiming();
    pages.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDiagramOf5000Symbols)->Unit(benchmark::kMillisecond);

void BM_SaveDiagramOf5000Symbols(benchmark::State& state) {
  QCollectionPages pages;
  if (pages.LoadFromPath(File().Path()) != LDR_LOADED) state.SkipWithError("diagram not read");
  const CString target = File().Folder() + L"/saved.sxe";
  for (auto _ : state)
    if (!pages.WriteToFile(target)) state.SkipWithError("not saved");
}
BENCHMARK(BM_SaveDiagramOf5000Symbols)->Unit(benchmark::kMillisecond);

// One page of 500 symbols and 1 000 wires, A3 at 100 % (two units a pixel).
void BM_DrawOnePageOfTheDiagram(benchmark::State& state) {
  QCollectionPages pages;
  if (pages.LoadFromPath(File().Path()) != LDR_LOADED) state.SkipWithError("diagram not read");
  QDocSxe* page = pages[0];
  if (!page) {
    state.SkipWithError("no page");
    return;
  }
  const CRect rect = page->GetRect();
  CImageSurface image(std::max(1, rect.Width() / 2), std::max(1, rect.Height() / 2));
  CDC& dc = image.GetDC();
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(2, 2);
  dc.SetViewportExt(1, 1);
  for (auto _ : state) page->Draw(&dc, false, nullptr, false, false, 1);
}
BENCHMARK(BM_DrawOnePageOfTheDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

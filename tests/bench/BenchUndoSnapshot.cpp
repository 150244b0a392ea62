// One undo step of the program's diagram document: every page of the benchmark diagram
// (10 pages, 5 000 placed symbols, 10 000 wires) written into an in-memory snapshot, and
// the symbols' cross references set up again, as every recorded change does first.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"

namespace {

// Reads the benchmark diagram into the pages, as the program opens it from its file.
void LoadDiagram(QCollectionPages& pages, benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "kestrova-bench-undo.sxe";
  CMarkup(testutil::DiagramXml()).Save(FileSys::ToStoredPath(file));
  if (pages.LoadFromPath(FileSys::ToStoredPath(file)) != LDR_LOADED || pages.GetCount() != 10)
    state.SkipWithError("diagram not read");
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

void BM_UndoSnapshotOfADiagramOf5000Symbols(benchmark::State& state) {
  QCollectionPages pages;
  LoadDiagram(pages, state);
  for (auto _ : state) {
    CMarkup snapshot(3276);
    snapshot.AddElem(L"undohandler");
    snapshot.IntoElem();
    pages.SaveToXmlPages(&snapshot);
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_UndoSnapshotOfADiagramOf5000Symbols)->Unit(benchmark::kMillisecond);

void BM_CrossReferencesOfADiagramOf5000Symbols(benchmark::State& state) {
  QCollectionPages pages;
  LoadDiagram(pages, state);
  for (auto _ : state) pages.SetupSymbolsLinks();
}
BENCHMARK(BM_CrossReferencesOfADiagramOf5000Symbols)->Unit(benchmark::kMillisecond);

}  // namespace

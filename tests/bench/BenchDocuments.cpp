#include <benchmark/benchmark.h>

#include "DiagramGenerator.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/Repository.h"

namespace {

constexpr int kKinds = 40;
constexpr int kPlaced = 500;

// A repository of 40 part symbols (a body, two pins, a nested part each) and a page
// layer that places 500 symbols of those 40 kinds.
CString RepoXml() { return testutil::PartsRepoXml(kKinds, true); }

CString LayerXml() {
  CMarkup xml;
  xml.AddElem(L"layer");
  xml.SetAttrib(L"name", L"0");
  xml.SetAttrib(L"v", L"1");
  xml.IntoElem();
  for (int i = 0; i < kPlaced; ++i) {
    xml.AddElem(L"elem");
    xml.SetAttrib(L"lG", FormatString(L"guid-%d", i % kKinds));
    xml.SetAttrib(L"x", (i % 25) * 300);
    xml.SetAttrib(L"y", (i / 25) * 300);
  }
  xml.OutOfElem();
  return xml.GetDoc();
}

// Reading the repository parses each of the 40 part descriptions once; the 500 placed
// symbols find theirs by GUID.
void BM_ReadPageWith500PlacedSymbolsOf40Kinds(benchmark::State& state) {
  const CString repoText = RepoXml();
  const CString layerText = LayerXml();
  for (auto _ : state) {
    QCollectionPages pages;
    CMarkup repo(repoText);
    repo.FindElem();
    pages.GetRepository()->LoadFromXml(&repo, true);
    QDocSxe page(&pages);
    page.SetVersion(120);
    CMarkup layer(layerText);
    layer.FindElem();
    page.LoadFromXmlElements(&layer, 0);
    if (pages.GetRepository()->GetZdgsCount() != kKinds) state.SkipWithError("parts lost");
    benchmark::DoNotOptimize(page.GetUsedRect());
  }
}
BENCHMARK(BM_ReadPageWith500PlacedSymbolsOf40Kinds)->Unit(benchmark::kMillisecond);

// Purging a symbol that places 500 symbols of 40 kinds: every part is kept, and the
// purge goes on inside each of them.
void BM_PurgeSymbolWith500PlacedSymbols(benchmark::State& state) {
  const CString repoText = RepoXml();
  const CString layerText = LayerXml();
  for (auto _ : state) {
    state.PauseTiming();
    QDocZdg doc;
    doc.OnNewDocument();
    CMarkup repo(repoText);
    repo.FindElem();
    doc.GetRepository()->LoadFromXml(&repo, false);
    CMarkup layer(layerText);
    layer.FindElem();
    doc.LoadFromXmlElements(&layer, 0);
    state.ResumeTiming();
    PurgeStat stat;
    doc.PurgeZdgs(stat);
    benchmark::DoNotOptimize(stat.after);
  }
}
BENCHMARK(BM_PurgeSymbolWith500PlacedSymbols)->Unit(benchmark::kMicrosecond);

}  // namespace

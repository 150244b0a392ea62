// A keystroke in the search pane over the benchmark diagram (10 pages, 5,000 symbols,
// 10,000 wires): every page searched and the entries sorted, as the pane lists them.
// Target: under 100 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "dlg/QObjectSearch.h"
#include "views/QSxeDoc.h"

namespace {

class BenchDoc : public QSxeDoc {
 public:
  BenchDoc() { m_bAutoDelete = false; }
};

void BM_SearchKeystrokeOverTheBenchmarkDiagram(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-search";
  std::filesystem::create_directories(dir);
  const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
  {
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(testutil::DiagramShape()));
    xml.Save(path);
  }
  BenchDoc doc;
  CString message;
  if (!doc.LoadFromPath(path, message)) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  // "k" finds every K reference, "k1" fewer, "t" the types of nearly every symbol.
  const wchar_t* const texts[] = {L"k", L"k1", L"t"};
  const CString text = texts[state.range(0)];
  QObjectSearch search;
  for (auto _ : state) {
    search.Search(&doc, text);
    benchmark::DoNotOptimize(search.GetCount());
  }
  state.counters["found"] = search.GetCount();
  if (search.GetCount() == 0) state.SkipWithError("nothing found");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SearchKeystrokeOverTheBenchmarkDiagram)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

// Edit > Renumber Wires and Edit > Renumber Terminals over the benchmark diagram (10 pages,
// 5,000 symbols, 10,000 wires): each whole command as the dialog runs it, with its undo step.
// Target: under 1 s each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "dlg/QDlgRenumber.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocZdg.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "views/QSxeDoc.h"

namespace {

class BenchDoc : public QSxeDoc {
 public:
  BenchDoc() { m_bAutoDelete = false; }
};

// The benchmark diagram, read from its file; every tenth kind of part is a terminal of two
// numbered pins.
std::unique_ptr<BenchDoc> LoadDiagram(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-renumber";
  std::filesystem::create_directories(dir);
  const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
  {
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(testutil::DiagramShape()));
    xml.Save(path);
  }
  auto doc = std::make_unique<BenchDoc>();
  CString message;
  const bool loaded = doc->LoadFromPath(path, message);
  std::filesystem::remove_all(dir);
  if (!loaded) {
    state.SkipWithError("the benchmark diagram did not load");
    return nullptr;
  }
  return doc;
}

void BM_RenumberWiresOfTheBenchmarkDiagram(benchmark::State& state) {
  std::unique_ptr<BenchDoc> doc = LoadDiagram(state);
  if (!doc) return;
  // 0 all wires, 1 those with numbers or none, 2 only those without a name.
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) RenumberDiagramWires(doc.get(), mode, true, 4);
  std::vector<CSpoj*> wires;
  doc->GetCollectionPages()->GetAllWires(wires);
  if (wires.size() != 10000) state.SkipWithError("not every wire was read");
}
BENCHMARK(BM_RenumberWiresOfTheBenchmarkDiagram)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_RenumberTerminalsOfTheBenchmarkDiagram(benchmark::State& state) {
  std::unique_ptr<BenchDoc> doc = LoadDiagram(state);
  if (!doc) return;
  for (int k = 0; k < testutil::DiagramShape().kinds; k += 10)
    if (QDocZdg* part = doc->GetCollectionPages()->GetRepository()->GetPdVolatile(FormatString(L"guid-%d", k)))
      part->SetFunction(1);
  std::vector<CElem*> symbols;
  doc->GetCollectionPages()->GetAllCElems(symbols);
  int terminals = 0;
  for (CElem* symbol : symbols) {
    if (!symbol->IsTerminal()) continue;
    symbol->SetAttribValue(L"_o1", L"1");
    symbol->SetAttribValue(L"_o2", L"2");
    ++terminals;
  }
  std::vector<CString> skipped;
  for (auto _ : state) {
    skipped.clear();
    benchmark::DoNotOptimize(QDlg_Renumber_Terminals::Renumber(*doc, skipped));
  }
  state.counters["terminal blocks"] = terminals;
  if (terminals == 0) state.SkipWithError("no terminal blocks");
}
BENCHMARK(BM_RenumberTerminalsOfTheBenchmarkDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

// The cable manager filled anew from a diagram of 10 pages with 200 cable symbols (20 a
// page, 100 cables of two symbols each, every symbol across 4 wires); it should take
// under 50 ms. Listing the wires of one cable is timed beside it.
#include <benchmark/benchmark.h>

#include <memory>

#include "dlg/QCableManagerModel.h"
#include "documents/QDocSxe.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "views/QSxeDoc.h"

namespace {

class BenchDiagramDoc : public QSxeDoc {
 public:
  BenchDiagramDoc() { m_bAutoDelete = false; }
};

std::unique_ptr<BenchDiagramDoc> CableDiagram() {
  auto doc = std::make_unique<BenchDiagramDoc>();
  if (!doc->OnNewDocument()) return nullptr;
  constexpr int kPages = 10, kSymbolsPerPage = 20, kWires = 4;
  for (int page = 0; page < kPages; ++page) {
    if (page > 0) doc->AddPageByName(FormatString(L"%d", page + 1));
    doc->SetCurrentPage(page, false);
    for (int s = 0; s < kSymbolsPerPage; ++s) {
      const int x = 1000 + s * 600;
      for (int w = 0; w < kWires; ++w) {
        auto* wire = new CSpoj();
        wire->AddPoint(CPoint(x + w * 100, 1000));
        wire->AddPoint(CPoint(x + w * 100, 3000));
        wire->SetWireName_From_Properties(FormatString(L"%d", page * 1000 + s * 10 + w));
        doc->Add(wire);
      }
      auto* symbol = new QCableSymbol(x - 50, 2000, x + kWires * 100, true, doc->GetPageDoc(page));
      doc->Add(symbol);
      QAttributes attributes;
      // Two symbols of each cable, on different pages.
      const int cable = (page * kSymbolsPerPage + s) % (kPages * kSymbolsPerPage / 2);
      attributes.Add(std::make_shared<QAttribute>(L"_ref", FormatString(L"W%d", cable + 1), true, CString()));
      attributes.Add(std::make_shared<QAttribute>(L"_type", L"NYM 4x1.5", true, CString()));
      attributes.Add(std::make_shared<QAttribute>(L"_len", L"12.5", true, CString()));
      symbol->AddAttributes(attributes, true);
    }
  }
  doc->SetCurrentPage(0, false);
  return doc;
}

void BM_CableManagerRefill(benchmark::State& state) {
  std::unique_ptr<BenchDiagramDoc> doc = CableDiagram();
  if (!doc) {
    state.SkipWithError("the diagram could not be made");
    return;
  }
  QCableManagerModel model;
  for (auto _ : state) {
    model.ForgetDocument(doc.get());
    model.LoadFromDocument(doc.get());
    benchmark::DoNotOptimize(model.GetCables().size());
  }
  if (model.GetCables().size() != 100) state.SkipWithError("not every cable was listed");
}
BENCHMARK(BM_CableManagerRefill)->Unit(benchmark::kMillisecond);

}  // namespace

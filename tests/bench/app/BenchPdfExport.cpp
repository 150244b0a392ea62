// Exporting the benchmark diagram (10 pages, 5,000 symbols, 10,000 wires) to PDF through
// the diagram view's print loop, the file written whole.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

class BenchPdfDoc : public QSxeDoc {
 public:
  BenchPdfDoc() { m_bAutoDelete = false; }
};

void BM_PdfOfTheBenchmarkDiagram(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-pdf";
  std::filesystem::create_directories(dir);
  const CString path = FileSys::ToStoredPath(dir / "bench.sxe");
  {
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(testutil::DiagramShape()));
    xml.Save(path);
  }
  BenchPdfDoc doc;
  CString message;
  if (!doc.LoadFromPath(path, message)) {
    state.SkipWithError("the benchmark diagram did not load");
    return;
  }
  QSxeView view;
  doc.AddView(&view);
  const CString pdf = FileSys::ToStoredPath(dir / "bench.pdf");
  for (auto _ : state) {
    CString error;
    if (!view.PrintToFile(pdf, &error)) {
      state.SkipWithError("the PDF was not written");
      break;
    }
  }
  state.counters["pages"] = doc.GetPageCount();
  doc.RemoveView(&view);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PdfOfTheBenchmarkDiagram)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

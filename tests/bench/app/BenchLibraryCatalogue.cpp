// The catalogue of a library of 500 part symbols at six across a page, written as a PDF
// through the catalogue's print loop (every symbol loaded from its file and drawn in its
// cell); it should take under 3 s.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "FileSys.h"
#include "foundation/QSettings.h"
#include "panels/QPrntSymView.h"

namespace {

namespace fs = std::filesystem;

// 500 symbols: the shipped library's part symbols copied into folders of their own until
// there are enough. The number written.
int WriteLibrary(const fs::path& root) {
  std::vector<fs::path> symbols;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(KESTROVA_SOURCE_DIR) / "library"))
    if (entry.path().extension() == ".zdg") symbols.push_back(entry.path());
  if (symbols.empty()) return 0;
  int written = 0;
  for (int set = 0; written < 500; ++set) {
    const fs::path folder = root / ("Set " + std::to_string(set));
    fs::create_directories(folder);
    for (size_t i = 0; i < symbols.size() && written < 500; ++i, ++written)
      fs::copy_file(symbols[i], folder / symbols[i].filename(), fs::copy_options::overwrite_existing);
  }
  return written;
}

class CatalogueDoc : public QPrntSymDoc {
 public:
  CatalogueDoc() { m_bAutoDelete = false; }
};

void BM_CatalogueOf500SymbolsToPdf(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "kestrova-bench-catalogue";
  fs::remove_all(dir);
  if (WriteLibrary(dir / "lib") != 500) {
    state.SkipWithError("the library was not written");
    return;
  }
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
  CatalogueDoc doc;
  doc.OnNewDocument();
  QPrntSymView view;
  doc.AddView(&view);
  view.OnInitialUpdate();
  view.GetTree().SetChecked(view.GetRootItem(), true);
  view.OnTicked();
  view.SetDensity(6);
  const CString pdf = FileSys::ToStoredPath(dir / "catalogue.pdf");
  for (auto _ : state) {
    CString error;
    if (!view.PrintToPdf(pdf, &error)) {
      state.SkipWithError("the PDF was not written");
      break;
    }
  }
  state.counters["symbols"] = static_cast<double>(view.GetSymbols().size());
  state.counters["pages"] = view.GetPageCount();
  doc.RemoveView(&view);
  fs::remove_all(dir);
}
BENCHMARK(BM_CatalogueOf500SymbolsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

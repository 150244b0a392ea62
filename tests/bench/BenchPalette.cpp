// Opening the palette of a group of 50 symbols: the group read from disk, its tiles laid
// out and every thumbnail drawn (target: under 100 ms). The thumbnail painter keeps the
// symbols it has drawn, as in the program; the cold case drops them first.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "FileSys.h"
#include "StarterLibrary.h"
#include "Surfaces.h"
#include "documents/QuickPainter.h"
#include "panels/QGroupsSymbols.h"
#include "panels/QSymbolsPalette.h"

namespace {

namespace fs = std::filesystem;

// A library with one group "All" of 50 symbols of the starter library.
struct Library {
  fs::path root = fs::temp_directory_path() / "kestrova-bench-palette";
  Library() {
    fs::remove_all(root);
    const fs::path made = root / "made";
    StarterLibrary::Write(FileSys::ToStoredPath(made));
    fs::create_directories(root / "lib" / "All");
    int n = 0;
    while (n < 50) {
      for (const auto& e : fs::recursive_directory_iterator(made)) {
        if (n >= 50) break;
        if (!e.is_regular_file()) continue;
        fs::copy_file(e.path(), root / "lib" / "All" / (std::to_string(n++) + " " + e.path().filename().string()),
                      fs::copy_options::overwrite_existing);
      }
    }
  }
  CString Lib() const { return FileSys::ToStoredPath(root / "lib"); }
};

const Library& TheLibrary() {
  static Library library;
  return library;
}

void OpenPalette(benchmark::State& state, bool cold) {
  const CString lib = TheLibrary().Lib();
  constexpr int kWidth = 1200;
  for (auto _ : state) {
    if (cold) QuickPainter::GetQuickPainter()->Reset_Zdg();
    Slon::QGroupsSymbols groups;
    groups.LoadFrom(lib, false, CString(), QUtilsIO::Sort_By_Name);
    Slon::QSymbolsPalette palette;
    palette.SetRoot(lib);
    palette.SetIconSize(86);
    palette.ShowGroup(groups.GetAt(0));
    const int height = palette.Layout(kWidth);
    CImageSurface image(kWidth, height);
    palette.Draw(&image.GetDC(), CRect(0, 0, kWidth, height));
    benchmark::DoNotOptimize(image.GetPixel(10, 10));
    if (palette.GetCount() != 50) state.SkipWithError("the group does not hold 50 symbols");
  }
}

void BM_PaletteOf50Symbols(benchmark::State& state) { OpenPalette(state, false); }
void BM_PaletteOf50SymbolsFirstOpening(benchmark::State& state) { OpenPalette(state, true); }

}  // namespace

BENCHMARK(BM_PaletteOf50Symbols)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteOf50SymbolsFirstOpening)->Unit(benchmark::kMillisecond);

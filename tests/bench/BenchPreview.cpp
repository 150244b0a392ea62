#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Surfaces.h"
#include "documents/QDocVnq.h"
#include "documents/QFontCollection.h"
#include "documents/QuickPainter.h"
#include "electrical/QICD.h"

namespace {

namespace fs = std::filesystem;

// A contactor as the palette shows it: coil box, sixteen pin lines, contacts and two texts.
std::string SymbolXml() {
  std::string layer;
  layer += "<polygon pts=\"-60,-80,60,-80,60,80,-60,80\"/>";
  for (int i = 0; i < 8; ++i) {
    const std::string y = std::to_string(-70 + 20 * i);
    layer += "<line pts=\"-100," + y + ",-60," + y + "\"/>";
    layer += "<line pts=\"60," + y + ",100," + y + "\"/>";
  }
  for (int i = 0; i < 4; ++i) layer += "<polyline pts=\"-40,-40,-20,-30,0,-20,20,-30,40,-40\"/>";
  layer += "<text x=\"0\" y=\"-100\">K1</text>";
  layer += "<text x=\"0\" y=\"100\">24 V DC</text>";
  return "<document type=\"Kestrova zdg\" version=\"12\" t=\"K\">\n<layers><layer name=\"0\" v=\"1\">" + layer +
         "</layer></layers>\n</document>\n";
}

struct Files {
  fs::path dir = fs::temp_directory_path() / "kestrova-bench-preview";
  fs::path symbol = dir / "contactor.zdg";
  fs::path ic = dir / "mcu.vnqd";
  Files() {
    fs::create_directories(dir);
    std::ofstream(symbol, std::ios::binary) << SymbolXml();
    QFontCollection fonts;
    QDocVnq doc(&fonts);
    QICD icd;
    icd.m_outletsVer = 14;
    icd.m_outletsHor = 6;
    icd.m_outletsNames = L"PA0,PA1,PA2,PA3,PA4,PA5,PA6,PA7,VCC,GND,PB0,PB1,PB2,PB3";
    icd.m_outletsInverted = L"1,3";
    icd.m_mark = true;
    doc.SetIcd(icd);
    doc.WriteToFile(CString(ic.string()));
  }
  ~Files() { fs::remove_all(dir); }
};

// One palette preview of 64 by 64 pixels drawn again from the painter's memory: the
// palette draws hundreds of these while it scrolls.
void CachedPreview(benchmark::State& state, bool ic) {
  Files files;
  const CString path(ic ? files.ic.string() : files.symbol.string());
  QuickPainter painter;
  CImageSurface image(64, 64);
  if (painter.Path2Image(path, &image.GetDC(), 64, 64, CSize(0, 0), 0) != 0) {
    state.SkipWithError("the preview file did not load");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(painter.Path2Image(path, &image.GetDC(), 64, 64, CSize(0, 0), 0));
  }
}

void BM_QuickPainter_CachedSymbolPreview(benchmark::State& state) { CachedPreview(state, false); }
void BM_QuickPainter_CachedIcPreview(benchmark::State& state) { CachedPreview(state, true); }

BENCHMARK(BM_QuickPainter_CachedSymbolPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickPainter_CachedIcPreview)->Unit(benchmark::kMicrosecond);

}  // namespace

// The snippets dialog's preview of a snippet of 500 objects (lines, rectangles and
// texts): one repaint of the 300 x 200 preview from the snippet read once. Target:
// under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileSys.h"
#include "Surfaces.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSnippet.h"
#include "documents/QLayer.h"
#include "panels/QDlgPreviewSnippet.h"

namespace {

std::string SnippetOf500Objects() {
  std::string xml = "<document><currentLayer><layer name=\"0\" v=\"1\">";
  for (int i = 0; i < 500; ++i) {
    const int x = (i % 25) * 400, y = (i / 25) * 300;
    const std::string at = std::to_string(x) + "," + std::to_string(y);
    switch (i % 3) {
      case 0:
        xml += "<polyline pts=\"" + at + "," + std::to_string(x + 350) + "," + std::to_string(y + 250) +
               ",\" op-lw=\"8\" op-lc=\"255\"/>";
        break;
      case 1:
        xml += "<polygon pts=\"" + at + "," + std::to_string(x + 300) + "," + std::to_string(y) + "," +
               std::to_string(x + 300) + "," + std::to_string(y + 200) + ",\" op-lw=\"4\"/>";
        break;
      default:
        xml += "<polyline pts=\"" + at + "," + std::to_string(x + 300) + "," + std::to_string(y) + "," +
               std::to_string(x + 150) + "," + std::to_string(y + 250) + ",\" op-lw=\"2\"/>";
        break;
    }
  }
  return xml + "</layer></currentLayer></document>";
}

void BM_SnippetPreviewOf500Objects(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "kestrova-bench-snippet";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "big.snippet") << SnippetOf500Objects();
  const auto snippet = QDlgPreviewSnippet::Load(FileSys::ToStoredPath(dir / "big.snippet"));
  if (!snippet || snippet->GetLayers().GetAt(0)->GetObjects()->GetCount() != 500) {
    state.SkipWithError("the snippet did not load");
    return;
  }
  CImageSurface image(300, 200);
  for (auto _ : state) QDlgPreviewSnippet::DrawPreview(&image.GetDC(), CRect(0, 0, 300, 200), snippet.get());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SnippetPreviewOf500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

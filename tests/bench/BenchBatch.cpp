#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "dlg/Dialog_QA.h"

namespace {

namespace fs = std::filesystem;

// The batch page's re-save of a folder tree: 100 diagrams of 200 symbols and 400 wires
// each, in ten sub-folders, opened and saved again into an output folder.
void BM_BatchReSaveOf100Diagrams(benchmark::State& state) {
  std::string tmpl = (fs::temp_directory_path() / "kestrova-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path root(tmpl);
  testutil::DiagramShape shape;
  shape.pages = 1;
  shape.symbolsPerPage = 200;
  shape.wiresPerPage = 400;
  shape.kinds = 20;
  const CString text = testutil::DiagramXml(shape);
  for (int i = 0; i < 100; ++i) {
    const fs::path folder = root / "in" / ("group" + std::to_string(i % 10));
    fs::create_directories(folder);
    CMarkup xml(text);
    xml.Save(FileSys::ToStoredPath(folder / ("diagram" + std::to_string(i) + ".sxe")));
  }
  const CString in = FileSys::ToStoredPath(root / "in");
  const CString out = FileSys::ToStoredPath(root / "out");
  for (auto _ : state) {
    bool all = false;
    Batch::Run(in, out, Batch::kNative, nullptr, [&](const CString& line) { all |= line == L"converted files: 100"; });
    if (!all) state.SkipWithError("not every diagram was saved");
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_BatchReSaveOf100Diagrams)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

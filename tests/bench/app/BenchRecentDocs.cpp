// The search for diagrams behind the recent-documents dialog, rooted at a generated
// tree of 100,000 files in 5,000 folders (one file in ten a diagram): a fill from an
// empty list, sorted newest first. The target is under one second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileSys.h"
#include "foundation/QUtilsIO.h"
#include "shell/QRecentDocs.h"

namespace {

namespace fs = std::filesystem;

// 50 folders of 100 folders each: 5,000 folders holding 20 files each.
fs::path MakeTree() {
  const fs::path root = fs::temp_directory_path() / "kestrova-bench-recent";
  const fs::path done = root / "complete";
  if (fs::exists(done)) return root;
  std::error_code ec;
  fs::remove_all(root, ec);
  for (int a = 0; a < 50; ++a) {
    for (int b = 0; b < 100; ++b) {
      const fs::path folder = root / ("area " + std::to_string(a)) / ("project " + std::to_string(b));
      fs::create_directories(folder);
      for (int f = 0; f < 20; ++f) {
        const char* ext = f % 10 == 0 ? ".sxe" : (f % 3 ? ".zdg" : ".txt");
        std::ofstream(folder / ("file " + std::to_string(f) + ext)) << "x";
      }
    }
  }
  std::ofstream(done) << "ok";
  return root;
}

void BM_FillRecentDocsOver100kFiles(benchmark::State& state) {
  const CString root = FileSys::ToStoredPath(MakeTree());
  QRecentDocs docs;
  docs.SetSearch([&](QRecentDocs::Files* out, QRecentDocs::Progress* progress) {
    QRecentDocs::SearchFolders({root}, out, progress);
  });
  for (auto _ : state) {
    docs.Fill();
    benchmark::DoNotOptimize(docs.GetFiles().data());
  }
  if (docs.GetFiles().size() != 10000) state.SkipWithError("the tree should hold 10,000 diagrams");
}
BENCHMARK(BM_FillRecentDocsOver100kFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

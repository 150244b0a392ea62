// The symbol search index of a library of 10,000 symbols in 500 folders (20 groups of
// 25 folders): reading the whole library into the index (target: under 300 ms, no file
// opened) and one search as the user types a letter (target: under 10 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileSys.h"
#include "panels/QSearchManager.h"

namespace {

namespace fs = std::filesystem;

struct Library {
  fs::path root = fs::temp_directory_path() / "kestrova-bench-search";
  Library() {
    fs::remove_all(root);
    int n = 0;
    for (int g = 0; g < 20; ++g)
      for (int f = 0; f < 25; ++f) {
        const fs::path folder = root / ("Group " + std::to_string(g)) / ("Folder " + std::to_string(f));
        fs::create_directories(folder);
        for (int s = 0; s < 20; ++s, ++n) {
          const char* kind = n % 3 == 0 ? "relay" : n % 3 == 1 ? "contact" : "lamp";
          std::ofstream(folder / (std::string(kind) + " " + std::to_string(n) + (n % 7 ? ".zdg" : ".vnqd")));
        }
      }
  }
  ~Library() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  CString Lib() const { return FileSys::ToStoredPath(root); }
};

const Library& TheLibrary() {
  static Library library;
  return library;
}

void BM_BuildSearchIndex(benchmark::State& state) {
  const CString lib = TheLibrary().Lib();
  QSearchManager* index = QSearchManager::GetInstance();
  for (auto _ : state) {
    index->Invalidate();
    index->BuildIndex(lib);
  }
  if (index->GetIndexSize() != 10000 + 500 + 20) state.SkipWithError("the index does not hold the library");
  QSearchManager::ReleaseIndex();
}
BENCHMARK(BM_BuildSearchIndex)->Unit(benchmark::kMillisecond);

void BM_SearchAsTheUserTypes(benchmark::State& state) {
  QSearchManager* index = QSearchManager::GetInstance();
  index->Invalidate();
  index->BuildIndex(TheLibrary().Lib());
  const wchar_t* const typed[] = {L"rel", L"rela", L"relay", L"relay 1", L"relay 12"};
  size_t i = 0;
  for (auto _ : state) {
    index->Search(typed[i++ % 5]);
    benchmark::DoNotOptimize(index->GetResultCount());
  }
  index->Search(L"rel");
  if (index->GetResultCount() != 3334) state.SkipWithError("the search does not find every relay");
  QSearchManager::ReleaseIndex();
}
BENCHMARK(BM_SearchAsTheUserTypes)->Unit(benchmark::kMillisecond);

}  // namespace

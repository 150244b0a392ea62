// Every file reader, as the fuzz targets drive it: the valid files it starts from load
// and come back the same after a save, and every file in tests/fixtures/damaged/<reader>/
// (each once made a reader crash, hang or lose data) is read without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzReader.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

fuzz::Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return fuzz::Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(DamagedFiles, EverySeedLoadsAndComesBackTheSame) {
  ASSERT_FALSE(fuzz::Registry().empty());
  for (const fuzz::Reader* reader : fuzz::Registry()) {
    const std::vector<fuzz::Seed> seeds = reader->seeds();
    EXPECT_FALSE(seeds.empty()) << reader->name;
    for (const fuzz::Seed& seed : seeds) {
      SCOPED_TRACE(std::string(reader->name) + "/" + seed.name);
      const fuzz::Outcome outcome = reader->read(seed.bytes.data(), seed.bytes.size());
      EXPECT_TRUE(outcome.loaded);
      EXPECT_EQ(outcome.fault, "");
    }
  }
}

TEST(DamagedFiles, EveryRegressionFileIsReadWithoutHarm) {
  const fs::path root = testutil::SourceDir() / "tests" / "fixtures" / "damaged";
  ASSERT_TRUE(fs::is_directory(root));
  for (const auto& folder : fs::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    const std::string name = folder.path().filename().string();
    const fuzz::Reader* reader = fuzz::FindReader(name);
    EXPECT_NE(reader, nullptr) << "no reader for " << folder.path();
    if (!reader) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      SCOPED_TRACE(file.path().string());
      const fuzz::Bytes bytes = ReadAll(file.path());
      EXPECT_EQ(reader->read(bytes.data(), bytes.size()).fault, "");
    }
  }
}

}  // namespace

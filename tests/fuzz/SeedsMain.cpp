// fuzz_seeds <folder>: writes the seed corpus of every reader into <folder>/<reader>/.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FuzzReader.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  fuzz::PrepareProcess();
  for (const fuzz::Reader* reader : fuzz::Registry()) {
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / reader->name;
    std::filesystem::create_directories(folder);
    for (const fuzz::Seed& seed : reader->seeds()) {
      std::ofstream(folder / seed.name, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
    }
  }
  return 0;
}

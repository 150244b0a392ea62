// The libFuzzer entry of one target: the only reader linked into it.
#include <cstdio>
#include <cstdlib>

#include "FuzzReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareProcess();
  if (fuzz::Registry().size() != 1) {
    std::fprintf(stderr, "a fuzz target links exactly one reader, this one has %zu\n", fuzz::Registry().size());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Outcome outcome = fuzz::Registry().front()->read(data, size);
  if (!outcome.fault.empty()) {
    std::fprintf(stderr, "%s\n", outcome.fault.c_str());
    std::abort();  // libFuzzer keeps the input as a crash
  }
  return 0;
}

#pragma once
// One file reader as the fuzzer and the damaged-file test drive it.
//
// A reader takes the bytes of a file, reads them the way the program reads such a
// file, and, when they loaded, saves what it read to memory, reads that again and
// compares: the second load must equal the first. Each reader lives in one file of
// tests/fuzz/readers/ and registers itself with KESTROVA_FUZZ_READER; the build makes
// the fuzz target fuzz_<name> of it, and tests/fixtures/damaged/<name>/ holds the files
// that once broke it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CString.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

struct Outcome {
  bool loaded = false;  // the reader accepted the bytes (a refusal is a good answer too)
  std::string fault;    // empty, or how the second load differed from the first
};

struct Seed {
  std::string name;  // file name in the seed corpus
  Bytes bytes;
};

struct Reader {
  const char* name;
  Outcome (*read)(const std::uint8_t* data, std::size_t size);
  // Valid files of the reader's format: the corpus the fuzzer starts from.
  std::vector<Seed> (*seeds)();
};

// Every reader linked into this program.
std::vector<const Reader*>& Registry();
const Reader* FindReader(std::string_view name);

struct Registrar {
  explicit Registrar(const Reader* reader) { Registry().push_back(reader); }
};

#define KESTROVA_FUZZ_READER(name, read, seeds)                       \
  namespace {                                                         \
  const ::fuzz::Reader kFuzzReader{name, read, seeds};                \
  const ::fuzz::Registrar kFuzzRegistrar(&kFuzzReader);              \
  }

// A folder of this process for the files a reader must find on disk; made on the
// first call, removed at exit. The symbol library of the settings points at it.
const std::filesystem::path& Scratch();
// Writes the bytes to a file under Scratch() (folders made) and gives its path in the
// stored form.
CString WriteScratch(const std::string& relative, const std::uint8_t* data, std::size_t size);
CString WriteScratch(const std::string& relative, std::string_view text);

Bytes ToBytes(std::string_view text);
// The bytes of a literal that may hold zero bytes, without its terminating zero.
template <std::size_t N>
Bytes Raw(const char (&text)[N]) {
  return Bytes(text, text + N - 1);
}
// "" when equal; else where the two texts part, with a little of each.
std::string Difference(const char* what, const std::wstring& first, const std::wstring& second);

// Gives the fuzzing process its own profile, home and settings, the C locale, and a
// log that goes nowhere. The test programs have their own set-up and do not call it.
void PrepareProcess();

}  // namespace fuzz

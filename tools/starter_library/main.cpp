// Writes the starter symbol library: make_starter_library <library folder>
#include <cstdio>

#include "FileSys.h"
#include "StarterLibrary.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <library folder>\n", argv[0]);
    return 2;
  }
  std::vector<CString> failed;
  const int written = StarterLibrary::Write(FileSys::ToStoredPath(argv[1]), &failed);
  for (const CString& path : failed) std::fprintf(stderr, "not written: %s\n", ToUtf8(path).c_str());
  std::printf("%d symbols written\n", written);
  return failed.empty() ? 0 : 1;
}

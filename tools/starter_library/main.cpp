// Writes the starter library, its symbols and its title blocks:
// make_starter_library <library folder>
#include <cstdio>

#include "FileSys.h"
#include "StarterLibrary.h"

int main(int argc, char** argv) {
  // The count includes the program name, so 2 means exactly one folder was given.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <library folder>\n", argv[0]);
    return 2;
  }
  std::vector<CString> failed;
  const CString root = FileSys::ToStoredPath(argv[1]);
  const int written = StarterLibrary::Write(root, &failed);
  // Shares the list with the symbol pass, so it must append, not clear, or earlier failures would
  // go unreported.
  const int blocks = StarterLibrary::WriteTitleBlocks(root, &failed);
  for (const CString& path : failed) std::fprintf(stderr, "not written: %s\n", ToUtf8(path).c_str());
  std::printf("%d symbols and %d title blocks written\n", written, blocks);
  // A partial write also exits with 1; 2 means wrong usage.
  return failed.empty() ? 0 : 1;
}

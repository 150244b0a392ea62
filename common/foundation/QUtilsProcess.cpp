/*
 * Starts external programs and looks up which of several program names can be run. FindProgram
 * gives back the bare name and not the path it matched, and its empty result passed to
 * LaunchProcess ends in null.
 */
#include "foundation/QUtilsProcess.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

std::shared_ptr<CProcess> QUtilsProcess::LaunchProcess(const CString& program, const std::vector<CString>& arguments) {
  if (program.IsEmpty()) return nullptr;
  return CProcess::Start(program, arguments);
}

CString QUtilsProcess::FindProgram(const std::vector<CString>& names) {
  const char* path = std::getenv("PATH");
  if (!path) return CString();
  std::vector<std::filesystem::path> folders;
  const std::string list(path);
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find(':', start), list.size());
    // An empty entry is no folder here: the current folder is never searched.
    if (end > start) folders.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  // Names are the outer loop, so an earlier name wins even when a later one lies in an earlier
  // folder.
  for (const CString& name : names) {
    // A slash would let the name lead out of the folder it is joined to.
    if (name.IsEmpty() || name.Find(L'/') >= 0) continue;
    const std::string file = ToUtf8(name);
    for (const std::filesystem::path& folder : folders) {
      const std::filesystem::path candidate = folder / file;
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return name;
    }
  }
  return CString();
}

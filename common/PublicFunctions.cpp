#include "PublicFunctions.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

CString GetHomeFolder() {
  fs::path dir;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) {
    dir = xdg;
  } else {
    const char* home = std::getenv("HOME");
    dir = fs::path(home && *home ? home : "/tmp") / ".config";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  CString result = FromUtf8(dir.string());
  while (result.GetLength() > 1 && result.Right(1) == L"/") result = result.Left(result.GetLength() - 1);
  return result;
}

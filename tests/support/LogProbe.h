#pragma once
// Counts the log records that name a source file (tests only).
#include <fstream>
#include <sstream>
#include <string>

#include "FileSys.h"
#include "foundation/QLogger.h"

namespace testutil {

inline int LogRecordsFrom(const std::string& source) {
  std::ifstream in(FileSys::ToFsPath(QLogger::GetPath()), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const std::string needle = source + "(";
  int n = 0;
  for (size_t i = all.find(needle); i != std::string::npos; i = all.find(needle, i + 1)) ++n;
  return n;
}

}  // namespace testutil

#pragma once
// The log's text, and the number of its records that name a source file (tests only).
#include <fstream>
#include <sstream>
#include <string>

#include "FileSys.h"
#include "foundation/QLogger.h"

namespace testutil {

// The whole log, as UTF-8.
inline std::string LogText() {
  std::ifstream in(FileSys::ToFsPath(QLogger::GetPath()), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline int LogRecordsFrom(const std::string& source) {
  const std::string all = LogText();
  const std::string needle = source + "(";
  int n = 0;
  for (size_t i = all.find(needle); i != std::string::npos; i = all.find(needle, i + 1)) ++n;
  return n;
}

}  // namespace testutil

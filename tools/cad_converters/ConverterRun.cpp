/*
 * Turns argument strings into paths and numbers, and reports how a run ended on standard error, in
 * the log and as an exit code. The two logging failure helpers ignore whether the log could be
 * written, so their exit code stays the same either way.
 */
#include "ConverterRun.h"

#include <cstdio>

#include "AtomicFile.h"
#include "CString.h"
#include "FileSys.h"

namespace cad {

std::filesystem::path ArgumentPath(const std::string& arg) { return FileSys::ToFsPath(FromUtf8(arg)); }

bool ParseCount(const std::string& arg, int lo, int hi, int& value) {
  // Nine digits give at most 999999999, which fits a 32-bit long, so the sum below cannot
  // overflow; leading zeros count towards the nine.
  if (arg.empty() || arg.size() > 9) return false;
  long v = 0;
  for (char c : arg) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // On failure value keeps what the caller put there.
  if (v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

std::string ShownPath(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  // Normalising works on the text alone ("a/../b" becomes "b"), so a path that does not exist can
  // be shown too.
  return (ec ? path : full).lexically_normal().string();
}

bool WriteTextLog(const std::filesystem::path& log, const std::string& text) {
  std::string error;
  if (WriteFileAtomically(log, text, &error)) return true;
  std::fprintf(stderr, "The log %s cannot be written: %s\n", log.string().c_str(), error.c_str());
  return false;
}

int WrongArguments(const char* program, const char* usage, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\nUsage: %s %s\n", program, detail.c_str(), program, usage);
  return kExitWrongArguments;
}

int WrongArgumentsLogged(const char* program, const char* usage, const std::filesystem::path& log,
                         const std::string& detail) {
  WriteTextLog(log, "The converter was called wrongly: " + detail);
  return WrongArguments(program, usage, detail);
}

int FailedWithTextLog(const char* program, const std::filesystem::path& log, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", program, why.c_str());
  WriteTextLog(log, why);
  return kExitFailed;
}

}  // namespace cad

#pragma once
// Starting external programs (the auxiliary program and the converters).
#include <memory>
#include <vector>

#include "CString.h"
#include "Process.h"

class QUtilsProcess {
 public:
  QUtilsProcess() = delete;

  // Starts the program with the arguments as they are (each one reaches the program
  // as one argument; no shell reads them). Returns the process, which the caller
  // waits on, or null when the program cannot be started.
  static std::shared_ptr<CProcess> LaunchProcess(const CString& program, const std::vector<CString>& arguments);
  // The first of the program names that an executable file of the search path (PATH)
  // bears; empty when none does.
  static CString FindProgram(const std::vector<CString>& names);
};

#include "foundation/QUtilsProcess.h"

std::shared_ptr<CProcess> QUtilsProcess::LaunchProcess(const CString& program, const std::vector<CString>& arguments) {
  if (program.IsEmpty()) return nullptr;
  return CProcess::Start(program, arguments);
}

#include "ToolkitAssertions.h"

#include "foundation/QLogger.h"

void LogToolkitAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg) {
  // Writing the record must not fail another assertion into this one.
  static thread_local bool inside = false;
  if (inside) return;
  inside = true;
  wxString text = "assert \"" + cond + "\" failed";
  if (!func.empty()) text += " in " + func + "()";
  if (!msg.empty()) text += ": " + msg;
  QLogger::Log(10, CString(text.wc_str()), CString(file.wc_str()), line, QLogger::GetProductVersion());
  inside = false;
}

wxAssertHandler_t InstallToolkitAssertionLog() { return wxSetAssertHandler(&LogToolkitAssertion); }

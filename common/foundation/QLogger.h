#pragma once
// The log: one record per unexpected condition, appended to "log.txt" in the
// program's folder "kestrova" inside the user's state folder ($XDG_STATE_HOME, beside
// the recovery files). Paths in its messages are written as the desktop writes them,
// with "/".
// All members are static.
#include <functional>

#include "CString.h"

class QLogger {
 public:
  QLogger() = delete;

  // Finds the log file, reads the write level ("logging", "log_write_level", default 10)
  // and switches writing on.
  static void Init();
  // Appends one record: local time, version, level, message, source file with line, divider.
  static void Log(int level, const CString& message, const CString& sourceFile, int line,
                  const CString& version);

  static CString GetProductVersion();
  static void SetProductVersion(const CString& version);
  // The product version without a trailing ".0" (removed at most twice).
  static CString GetProductVersion_Trimmed();
  static CString GetPath();
  static int GetLogWriteLevel();
  static void SetLogWriteLevel(int level);

  // The main window, when the program has one, receives "LOGGED: ..." texts while the
  // service setting is on (application message 0x800A). Null removes the receiver.
  using ServiceReceiver = std::function<void(unsigned message, WPARAM wParam, LPARAM lParam)>;
  static void SetServiceReceiver(ServiceReceiver receiver);

  // The application message that carries a logged text to the main window.
  static constexpr unsigned kLoggedMessage = 0x8000 + 10;
};

#pragma once
// The CAD converters (Tovex, Dravex, Imvex) in the "lib" folder beside the program, and
// one run of a converter for a dialog. A run starts the program on an argument vector
// (never through a shell) in a private folder of its own (mode 0700) and waits for it
// on another thread. Its end is handled on the interface thread, and only while the run
// object lives and the run is its latest: a dialog that closed, or started another
// run, never hears of an earlier one. Stopping or destroying the run ends a converter
// that still runs and removes its folder.
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"

class CProcess;

class QConverterRun {
 public:
  enum class Program { Tovex, Dravex, Imvex };

  // The converter's path: the program's folder, "lib" and its name.
  static CString PathOf(Program program);
  static bool IsInstalled(Program program);
  // For tests: the converters are looked up in this folder instead; empty restores.
  static void SetFolderForTests(const CString& folder);

  QConverterRun() = default;
  ~QConverterRun();
  QConverterRun(const QConverterRun&) = delete;
  QConverterRun& operator=(const QConverterRun&) = delete;

  // Ends the running converter (its end is then never handled) and makes a new, empty
  // private folder for the next run; its path, empty when it cannot be made.
  CString NewFolder();
  CString GetFolder() const { return m_folder; }
  // Starts the converter with the arguments (texts: a path among them must be a real
  // path, FileSys::ToSystemText). onEnd is called later on the interface thread, also
  // when the program cannot be started (false then). An earlier run is dropped first.
  bool Start(Program program, const std::vector<CString>& args, std::function<void()> onEnd);
  // Whether a started run has not been handled yet.
  bool IsRunning() const { return m_pending != nullptr; }
  // Ends the running converter and drops its end; the folder stays.
  void Stop();
  // Stop, and the private folder with everything in it is removed.
  void Clear();

 private:
  struct Pending;

  std::shared_ptr<Pending> m_pending;
  std::shared_ptr<CProcess> m_process;
  CString m_folder;
};

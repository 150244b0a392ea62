#pragma once
// Starting other programs. Arguments go to the program as they are, never
// through a shell, so blanks, quotes and shell characters in them are plain text.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "CString.h"

class CProcess : public std::enable_shared_from_this<CProcess> {
 public:
  // Starts program (a path in the stored form; a bare name is looked up in PATH)
  // with the arguments as they are (they are text: a path among them must be a
  // real path, FileSys::ToFsPath), in workDir when one is given. Null when it
  // cannot be started; error then says why.
  static std::shared_ptr<CProcess> Start(const CString& program, const std::vector<CString>& args,
                                         CString* error = nullptr, const CString& workDir = CString());

  ~CProcess();
  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;

  int GetPid() const { return m_pid; }
  // Waits until the program ends; its exit code, or 128 plus the signal number
  // when a signal ended it. Any number of threads may wait.
  int Wait();
  // Whether it has ended, without waiting; the exit code when it has.
  bool HasEnded(int* exitCode = nullptr);
  // Calls back once, on a waiting thread of its own, when the program has ended.
  // The waiting thread keeps the process object alive until then.
  void NotifyOnEnd(std::function<void(int exitCode)> callback);
  // Ends the program at once (SIGKILL) when it still runs; nothing when it has ended.
  void Terminate();

 private:
  explicit CProcess(int pid) : m_pid(pid) {}
  bool ReapLocked();

  const int m_pid;
  std::mutex m_mutex;
  bool m_ended = false;
  int m_exitCode = -1;
};

#include "Process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "FileSys.h"

extern char** environ;

std::shared_ptr<CProcess> CProcess::Start(const CString& program, const std::vector<CString>& args,
                                          CString* error, const CString& workDir) {
  const std::string path = FileSys::ToFsPath(program).native();
  if (path.empty()) {
    if (error) *error = L"no program to start";
    return nullptr;
  }
  std::vector<std::string> argStrings;
  argStrings.reserve(args.size() + 1);
  argStrings.push_back(path);
  for (const CString& a : args) argStrings.push_back(ToUtf8(a));
  std::vector<char*> argv;
  for (std::string& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // The child starts with every signal at its default and none blocked, whatever
  // this process has set up for itself.
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string dir;
  if (!workDir.IsEmpty()) {
    dir = FileSys::ToFsPath(workDir).native();
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  }
  pid_t pid = -1;
  const bool search = path.find('/') == std::string::npos;
  const int rc = search ? posix_spawnp(&pid, path.c_str(), &actions, &attr, argv.data(), environ)
                        : posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    if (error) *error = FromUtf8("cannot start " + path + ": " + std::strerror(rc));
    return nullptr;
  }
  if (error) error->Empty();
  return std::shared_ptr<CProcess>(new CProcess(pid));
}

CProcess::~CProcess() {
  // Collect the exit status when the program has ended already; a program that
  // still runs is left running.
  if (!m_ended) {
    int status = 0;
    ::waitpid(m_pid, &status, WNOHANG);
  }
}

bool CProcess::ReapLocked() {
  if (m_ended) return true;
  int status = 0;
  const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
  if (r == 0) return false;
  if (r < 0) {
    if (errno == EINTR) return false;
    m_exitCode = -1;  // collected elsewhere (SIGCHLD ignored): the code is lost
  } else if (WIFEXITED(status)) {
    m_exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    m_exitCode = 128 + WTERMSIG(status);
  } else {
    return false;  // stopped or continued: still there
  }
  m_ended = true;
  return true;
}

int CProcess::Wait() {
  for (;;) {
    {
      std::lock_guard lock(m_mutex);
      if (m_ended) return m_exitCode;
    }
    // Wait without collecting, so that other waiters are not left without a child.
    siginfo_t info{};
    const int r = ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT);
    std::lock_guard lock(m_mutex);
    if (r != 0 && errno == EINTR) continue;
    if (ReapLocked()) return m_exitCode;
    if (r != 0) {
      m_ended = true;  // no such child any more
      return m_exitCode;
    }
  }
}

bool CProcess::HasEnded(int* exitCode) {
  std::lock_guard lock(m_mutex);
  const bool ended = ReapLocked();
  if (ended && exitCode) *exitCode = m_exitCode;
  return ended;
}

void CProcess::Terminate() {
  std::lock_guard lock(m_mutex);
  // Only a child not yet collected is signalled: once collected, its number may
  // belong to another program.
  if (!ReapLocked()) ::kill(m_pid, SIGKILL);
}

void CProcess::NotifyOnEnd(std::function<void(int exitCode)> callback) {
  std::thread([self = shared_from_this(), cb = std::move(callback)] {
    const int code = self->Wait();
    if (cb) cb(code);
  }).detach();
}

#include "RunningCopy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// What a later start may send: its files' names are far below this.
constexpr size_t kMaxMessage = 4 * 1024 * 1024;
// How long the listener waits for a start that connected to finish writing.
constexpr int kReadTimeoutMs = 2000;

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until fd can be read (POLLIN) or written (POLLOUT); false at the deadline.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MillisecondsLeft(deadline));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

bool WriteAll(int fd, const std::string& bytes, std::chrono::steady_clock::time_point deadline) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// ---- the instance lock --------------------------------------------------------

CInstanceLock::Result CInstanceLock::Take() {
  if (m_fd >= 0) return Result::taken;
  // A copy that ends removes the file while it still holds it: a start that opened the
  // file just before may then lock a file nobody finds any more, and tries again on the
  // one now under that name.
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? Result::held : Result::failed;
    }
    struct stat locked {};
    struct stat named {};
    if (::fstat(fd, &locked) == 0 && ::lstat(m_path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      // For a person looking: which process holds it.
      const std::string note = std::to_string(::getpid()) + "\n";
      if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, note.data(), note.size(), 0);
        (void)written;
      }
      m_fd = fd;
      return Result::taken;
    }
    ::close(fd);
  }
  return Result::failed;
}

void CInstanceLock::Release() {
  if (m_fd < 0) return;
  // Removed while still held, so that no start finds a file of this name unlocked in
  // between and takes it for its own while another start makes a new one.
  ::unlink(m_path.c_str());
  ::close(m_fd);
  m_fd = -1;
}

// ---- the listener ---------------------------------------------------------------

bool CStartsListener::Listen(const std::string& path, Handler handler) {
  Stop();
  sockaddr_un address;
  if (!SocketAddress(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A socket left by a copy that no longer runs.
  ::unlink(path.c_str());
  // Only this user reaches it, wherever the folder is (the temporary folder is everyone's).
  const mode_t before = ::umask(0077);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::umask(before);
  if (!bound || ::listen(fd, 16) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
    if (bound) ::unlink(path.c_str());
    ::close(fd);
    m_wake[0] = m_wake[1] = -1;
    return false;
  }
  m_path = path;
  m_handler = std::move(handler);
  m_socket = fd;
  m_thread = std::thread([this] { Run(); });
  return true;
}

void CStartsListener::Stop() {
  if (m_socket < 0) return;
  // Gone from the folder first: a start from now on finds nobody here.
  ::unlink(m_path.c_str());
  const char stop = 1;
  while (::write(m_wake[1], &stop, 1) < 0 && errno == EINTR) {
  }
  if (m_thread.joinable()) m_thread.join();
  ::close(m_socket);
  ::close(m_wake[0]);
  ::close(m_wake[1]);
  m_socket = -1;
  m_wake[0] = m_wake[1] = -1;
  m_handler = nullptr;
}

void CStartsListener::Run() {
  for (;;) {
    pollfd p[2] = {{m_socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents) return;
    if (!(p[0].revents & POLLIN)) continue;
    const int peer = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (peer < 0) continue;
    // Another user's process (a socket in the temporary folder) is not listened to.
    ucred cred{};
    socklen_t size = sizeof cred;
    if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || cred.uid != ::getuid()) {
      ::close(peer);
      continue;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    std::string message;
    bool complete = false;
    char buffer[4096];
    while (message.size() <= kMaxMessage) {
      const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
      if (n > 0) {
        message.append(buffer, static_cast<size_t>(n));
      } else if (n == 0) {
        complete = true;
        break;
      } else if (errno == EINTR) {
        continue;
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!WaitFor(peer, POLLIN, deadline)) break;
      } else {
        break;
      }
    }
    const size_t end = message.find('\n');
    if (complete && end != std::string::npos) {
      m_handler(message.substr(0, end), message.substr(end + 1));
      WriteAll(peer, "1", deadline);
    }
    ::close(peer);
  }
}

// ---- a later start ----------------------------------------------------------------

bool SendToRunningCopy(const std::string& path, const std::string& topic, const std::string& text, int timeoutMs) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool answered = false;
  int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (rc != 0 && (errno == EAGAIN || errno == EINPROGRESS) && WaitFor(fd, POLLOUT, deadline)) {
    int error = 0;
    socklen_t size = sizeof error;
    rc = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
  }
  if (rc == 0 && WriteAll(fd, topic + "\n" + text, deadline) && ::shutdown(fd, SHUT_WR) == 0) {
    while (WaitFor(fd, POLLIN, deadline)) {
      char answer = 0;
      const ssize_t n = ::recv(fd, &answer, 1, 0);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      answered = n == 1 && answer == '1';
      break;
    }
  }
  ::close(fd);
  return answered;
}

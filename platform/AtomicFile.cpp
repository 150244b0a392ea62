#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// More links in a chain than this is a loop (the system's own limit for one path).
constexpr int kMaxLinks = 40;

}  // namespace

std::filesystem::path ResolveWriteTarget(const std::filesystem::path& target) {
  std::filesystem::path p = target;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p;
    const std::filesystem::path next = std::filesystem::read_symlink(p, ec);
    if (ec || next.empty()) return p;
    // A relative link is read from the link's own folder.
    p = next.is_absolute() ? next : (p.parent_path() / next).lexically_normal();
  }
  return target;
}

bool CAtomicFileWriter::Open(const std::filesystem::path& linkOrFile, std::string* error) {
  Abandon();
  const std::filesystem::path target = ResolveWriteTarget(linkOrFile);
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file beside " + target.string());
  // Keep the permissions of the file that is replaced; a new file gets the usual ones.
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) {
    fchmod(fd, st.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  m_target = target;
  m_temp = std::move(tmpl);
  m_fd = fd;
  m_writeErrno = 0;
  if (error) error->clear();
  return true;
}

bool CAtomicFileWriter::Write(std::string_view bytes) {
  if (m_fd < 0) {
    if (!m_writeErrno) m_writeErrno = EBADF;
    errno = m_writeErrno;
    return false;
  }
  if (m_writeErrno) {
    errno = m_writeErrno;
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(m_fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      m_writeErrno = errno;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool CAtomicFileWriter::Commit(std::string* error) {
  if (m_fd < 0) {
    errno = EBADF;
    return Fail(error, "no file is open for writing");
  }
  const std::string target = m_target.string();
  if (m_writeErrno) {
    const int saved = m_writeErrno;
    Abandon();
    errno = saved;
    return Fail(error, "cannot write " + target);
  }
  const bool synced = ::fsync(m_fd) == 0;
  int saved = errno;
  const bool closed = ::close(m_fd) == 0;
  if (synced) saved = errno;
  m_fd = -1;
  if (!synced || !closed) {
    ::unlink(m_temp.c_str());
    m_temp.clear();
    errno = saved;
    return Fail(error, "cannot write " + target);
  }
  if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    saved = errno;
    ::unlink(m_temp.c_str());
    m_temp.clear();
    errno = saved;
    return Fail(error, "cannot replace " + target);
  }
  m_temp.clear();
  if (error) error->clear();
  return true;
}

void CAtomicFileWriter::Abandon() {
  if (m_fd >= 0) {
    const int saved = errno;
    ::close(m_fd);
    ::unlink(m_temp.c_str());
    errno = saved;
  }
  m_fd = -1;
  m_temp.clear();
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  CAtomicFileWriter w;
  if (!w.Open(target, error)) return false;
  w.Write(bytes);
  return w.Commit(error);
}

#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSys.h"

namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// More links in a chain than this is a loop (the system's own limit for one path).
constexpr int kMaxLinks = 40;

// How often a temporary file is made anew when it vanished before it could be locked
// (another copy of the program took it for a left-over one in that instant).
constexpr int kTempAttempts = 5;

// Whether the descriptor and the path are the same file (the path was not removed or
// replaced since the descriptor was opened).
bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The temporary files' name: "." + target's name + "." + the six letters or digits
// mkstemp puts in place of "XXXXXX".
bool IsTempNameOf(const std::string& name, const std::string& targetName) {
  const std::string prefix = "." + targetName + ".";
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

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
  if (FileSys::IsInProtectedFolder(target)) {
    errno = EROFS;  // the program's own folder is never written
    return Fail(error, "cannot write into the program's folder: " + target.string());
  }
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  std::string tmpl;
  int fd = -1;
  for (int attempt = 0; attempt < kTempAttempts && fd < 0; ++attempt) {
    tmpl = pattern;
    fd = mkstemp(tmpl.data());
    if (fd < 0) return Fail(error, "cannot create a temporary file beside " + target.string());
    // Locked while it is written, so that a cleaner of left-over files passes it by (a
    // file system without locks gives none, and its left-overs are never taken for
    // stale). A cleaner that holds it at this instant is waited for; when it removed
    // the file, a new one is made.
    ::flock(fd, LOCK_EX);
    if (!SameFile(fd, tmpl)) {
      const int saved = errno;
      ::close(fd);
      fd = -1;
      errno = saved;
    }
  }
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
  int saved = 0;
  if (::fsync(m_fd) != 0) {
    saved = errno;
    ::unlink(m_temp.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_temp.clear();
    errno = saved;
    return Fail(error, "cannot write " + target);
  }
  // Renamed while still locked, so that no cleaner can take it for a left-over file
  // between the last write and the rename; the lock goes with the descriptor.
  if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    saved = errno;
    ::unlink(m_temp.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_temp.clear();
    errno = saved;
    return Fail(error, "cannot replace " + target);
  }
  ::close(m_fd);
  m_fd = -1;
  m_temp.clear();
  if (error) error->clear();
  return true;
}

void CAtomicFileWriter::Abandon() {
  if (m_fd >= 0) {
    const int saved = errno;
    ::unlink(m_temp.c_str());
    ::close(m_fd);
    errno = saved;
  }
  m_fd = -1;
  m_temp.clear();
}

int RemoveStaleAtomicTemps(const std::filesystem::path& linkOrFile) {
  const std::filesystem::path target = ResolveWriteTarget(linkOrFile);
  if (FileSys::IsInProtectedFolder(target)) return 0;  // the program's own folder is never written
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const std::string targetName = target.filename().string();
  if (targetName.empty()) return 0;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  int removed = 0;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTempNameOf(name, targetName)) continue;
    const std::string path = it->path().string();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    // A writer still at work holds its lock; a file that was renamed or replaced in the
    // meantime is not the one that was looked at.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path) && ::unlink(path.c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  CAtomicFileWriter w;
  if (!w.Open(target, error)) return false;
  w.Write(bytes);
  return w.Commit(error);
}

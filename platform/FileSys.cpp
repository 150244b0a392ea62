/*
 * Turns the program's backslash-separated paths into real ones and runs POSIX and std::filesystem
 * calls on them: queries, listings, changes, and the lookup of the user's standard folders.
 * Functions that change something at a path given by the caller first pass MayWrite, which
 * resolves that path and compares it name by name with the protected folder. That folder is the
 * one piece of shared state and sits behind a mutex. File operations report failure as false with
 * the cause in errno, so cleanup that could overwrite errno is wrapped in a save and restore.
 */
#include "FileSys.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"

namespace fs = std::filesystem;

namespace FileSys {

namespace {

// The cast comes before the multiplication so that the product is computed in 64 bits: 2 s and 5
// ns give 2000000005.
std::int64_t Nanoseconds(const struct timespec& ts) {
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void FillFromStat(FolderEntry& e, const struct stat& st) {
  e.isFolder = S_ISDIR(st.st_mode);
  // A folder reports size 0, whatever st_size the file system keeps for the directory itself.
  e.size = e.isFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
  e.lastAccess = Nanoseconds(st.st_atim);
  e.lastWrite = Nanoseconds(st.st_mtim);
}

// Follows links, so a link whose target is gone counts as absent for the callers.
bool StatPath(const CString& path, struct stat& st) { return ::stat(ToFsPath(path).c_str(), &st) == 0; }

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Removes trailing separators (but keeps a lone "/").
fs::path Trimmed(fs::path p) {
  // Works on the text, so "/a//" becomes "/a". With a separator left at the end, filename() would
  // be empty and GetEntry would return an entry without a name.
  std::string s = p.native();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return fs::path(s);
}

// Copies until end of file. On failure errno is still that of the failing read or write, and out
// may already hold part of the data.
bool CopyContents(int in, int out) {
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      // A signal arrived before any data was read; the call is simply repeated.
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    const char* p = buf;
    // write may accept fewer bytes than asked, so p and n advance by what was taken until the
    // block is used up.
    while (n > 0) {
      ssize_t w = ::write(out, p, static_cast<size_t>(n));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      p += w;
      n -= w;
    }
  }
}

}  // namespace

fs::path ToFsPath(const CString& stored) {
  // Replacing single bytes is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
  // above, so none of them can equal a backslash.
  std::string s = ToUtf8(stored);
  for (char& c : s)
    if (c == '\\') c = '/';
  return fs::path(std::move(s));
}

CString ToStoredPath(const fs::path& path) {
  CString s = FromUtf8(path.native());
  s.Replace(L'/', L'\\');
  return s;
}

CString ToSystemText(const CString& stored) {
  CString s = stored;
  s.Replace(L'\\', L'/');
  return s;
}

CString FromSystemText(const CString& text) {
  CString s = text;
  s.Replace(L'/', L'\\');
  return s;
}

bool ListFolder(const CString& folder, std::vector<FolderEntry>& out) {
  const fs::path dir = ToFsPath(folder);
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    errno = ec.value();
    return false;
  }
  // Entries are gathered here first and appended to out only after a complete pass, so a listing
  // that breaks off leaves out as it was. Entries already in out are kept.
  std::vector<FolderEntry> found;
  // A failed increment turns the iterator into the end iterator, so the check of ec after the loop
  // is what tells a broken-off listing from a finished one.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    FolderEntry e;
    e.name = FromUtf8(it->path().filename().native());
    struct stat st {};
    struct stat lst {};
    // lstat looks at the entry itself and is the only way to see that it is a link; the stat below
    // follows the link for type, size and times.
    if (::lstat(it->path().c_str(), &lst) == 0) e.isLink = S_ISLNK(lst.st_mode);
    if (::stat(it->path().c_str(), &st) == 0) {
      FillFromStat(e, st);
    } else {
      FillFromStat(e, lst);  // a dangling link: its own times
      e.isFolder = false;
    }
    found.push_back(std::move(e));
  }
  if (ec) {
    errno = ec.value();
    return false;
  }
  out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  return true;
}

bool Exists(const CString& path) {
  struct stat st {};
  return StatPath(path, st);
}

bool IsFile(const CString& path) {
  struct stat st {};
  return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool IsFolder(const CString& path) {
  struct stat st {};
  return ::stat(Trimmed(ToFsPath(path)).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GetFileSize(const CString& path, std::uint64_t& size) {
  struct stat st {};
  if (!StatPath(path, st)) return false;
  // Written only on success; a failed call leaves the caller's value alone.
  size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool GetEntry(const CString& path, FolderEntry& entry) {
  const fs::path p = Trimmed(ToFsPath(path));
  struct stat st {};
  struct stat lst {};
  // A failure here means there is no entry at all, while a failing stat further down only means
  // that a link leads nowhere, which still yields an entry.
  if (::lstat(p.c_str(), &lst) != 0) return false;
  FolderEntry e;
  e.name = FromUtf8(p.filename().native());
  e.isLink = S_ISLNK(lst.st_mode);
  if (::stat(p.c_str(), &st) == 0) {
    FillFromStat(e, st);
  } else {
    FillFromStat(e, lst);
    e.isFolder = false;
  }
  entry = std::move(e);
  return true;
}

namespace {

// Held only while g_protected is copied or assigned, never during the file-system calls that
// resolve a path.
std::mutex g_protectedMutex;
fs::path g_protected;  // resolved; empty: nothing protected

// The path as the file system resolves it, with no separator at its end.
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  // weakly_canonical resolves links in the part that exists and appends the rest, so a file not
  // yet made is judged by the real folder it would land in.
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) resolved = path.lexically_normal();
  // A path ending in a separator has an empty last element. Left in the protected folder,
  // "/opt/app/" would compare that empty name with "file" in "/opt/app/file" and miss the match.
  // The root has no relative path and stays "/".
  if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
  return resolved;
}

// False, with errno EROFS, when the path lies in the protected folder.
bool MayWrite(const fs::path& path) {
  if (!IsInProtectedFolder(path)) return true;
  errno = EROFS;
  return false;
}

}  // namespace

void SetProtectedFolder(const CString& folder) {
  // Resolved once, when set, so that later checks compare two resolved paths. An empty text
  // bypasses Resolved, which would otherwise be given an empty path, and switches the protection
  // off.
  const fs::path resolved = folder.IsEmpty() ? fs::path() : Resolved(ToFsPath(folder));
  std::lock_guard<std::mutex> lock(g_protectedMutex);
  g_protected = resolved;
}

bool IsInProtectedFolder(const CString& path) { return IsInProtectedFolder(ToFsPath(path)); }

bool IsInProtectedFolder(const fs::path& path) {
  fs::path folder;
  {
    // Takes a copy so that resolving the path below runs without the lock.
    std::lock_guard<std::mutex> lock(g_protectedMutex);
    folder = g_protected;
  }
  if (folder.empty() || path.empty()) return false;
  const fs::path p = Resolved(path);
  // Whole names compared: "/opt/kestrova2" is not inside "/opt/kestrova".
  auto f = folder.begin(), q = p.begin();
  // Reaching the end of folder means that all its names matched, so the protected folder itself
  // counts as inside. A path that runs out of names first, such as a parent folder, does not.
  for (; f != folder.end(); ++f, ++q)
    if (q == p.end() || *f != *q) return false;
  return true;
}

bool CreateFolder(const CString& path) {
  const fs::path p = Trimmed(ToFsPath(path));
  // The process umask reduces the 0777.
  return MayWrite(p) && ::mkdir(p.c_str(), 0777) == 0;
}

bool CreateFolderRecursive(const CString& path) {
  const fs::path p = Trimmed(ToFsPath(path));
  if (p.empty()) {
    errno = ENOENT;
    return false;
  }
  if (!MayWrite(p)) {
    // One that is there already is there.
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    // Set again because the stat above may have replaced the EROFS from MayWrite, for example with
    // ENOENT.
    errno = EROFS;
    return false;
  }
  std::error_code ec;
  // The outcome is judged by the stat that follows, not by ec, so a folder that was there before
  // or that another process makes meanwhile counts as success.
  fs::create_directories(p, ec);
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = EEXIST;
    return false;
  }
  // ec holds the cause when creation failed; ENOENT covers the case where it reported none and the
  // folder still cannot be found.
  errno = ec ? ec.value() : ENOENT;
  return false;
}

bool Rename(const CString& from, const CString& to) {
  const fs::path a = Trimmed(ToFsPath(from));
  const fs::path b = Trimmed(ToFsPath(to));
  if (!MayWrite(a) || !MayWrite(b)) return false;
  // RENAME_NOREPLACE has the kernel check the target and rename in one step, failing with EEXIST
  // when the target is there.
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two codes can mean that the flag or the call is unsupported. Any other, EEXIST
  // included, is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace flag: link-free check, then rename.
  struct stat st {};
  // lstat also finds a link whose target is missing, which stat would report as a free name.
  if (::lstat(b.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(a.c_str(), b.c_str()) == 0;
}

bool CopyFile(const CString& from, const CString& to, bool failIfExists) {
  const fs::path src = ToFsPath(from);
  const fs::path dst = ToFsPath(to);
  if (!MayWrite(dst)) return false;
  const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    // st starts zeroed, so after a failed fstat it does not look like a folder and the errno of
    // fstat is kept.
    const int saved = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(in);
    errno = saved;
    return false;
  }
  if (failIfExists) {
    // O_EXCL makes "exists" and "create" one step, so an existing file is never touched.
    const int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
      const int saved = errno;
      ::close(in);
      errno = saved;
      return false;
    }
    const bool copied = CopyContents(in, out);
    // Saved before the close calls, which may set errno themselves.
    int saved = errno;
    // Some file systems report a delayed write error only at close, so a failing close makes the
    // copy a failure too.
    const bool closed = ::close(out) == 0;
    if (!closed && copied) saved = errno;
    ::close(in);
    if (!copied || !closed) {
      ::unlink(dst.c_str());  // our own half copy
      errno = saved;
      return false;
    }
    return true;
  }
  // The source is read completely into memory before the target is touched, so a read error leaves
  // the target as it was. The cost is memory the size of the file.
  std::string bytes;
  {
    char buf[1 << 16];
    for (;;) {
      ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int saved = errno;
        ::close(in);
        errno = saved;
        return false;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(in);
  return WriteFileAtomically(dst, bytes);
}

bool DeleteFile(const CString& path) {
  const fs::path p = ToFsPath(path);
  if (!MayWrite(p)) return false;
  struct stat st {};
  // lstat keeps a link to a folder deletable as a link: only a real folder is refused with EISDIR.
  if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  return ::unlink(p.c_str()) == 0;
}

bool RemoveFolder(const CString& path) {
  const fs::path p = Trimmed(ToFsPath(path));
  return MayWrite(p) && ::rmdir(p.c_str()) == 0;
}

CString GetTempFolder() {
  std::string t = Env("TMPDIR");
  if (t.empty()) t = "/tmp";
  return ToStoredPath(Trimmed(fs::path(t)));
}

CString MakeTempFile(const CString& prefix) {
  CString safe = prefix;
  // Separators in the prefix would point into another folder; "a\b" becomes "a_b", so the file
  // stays directly in the temporary folder.
  safe.Replace(L'/', L'_');
  safe.Replace(L'\\', L'_');
  std::string tmpl = (ToFsPath(GetTempFolder()) / (ToUtf8(safe) + "XXXXXX")).native();
  // mkstemp overwrites the six X in tmpl with the name it chose and creates the file in the same
  // step, so no other process can take the name in between. The file stays after the close, and
  // removing it is up to the caller.
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return CString();
  ::close(fd);
  return ToStoredPath(fs::path(tmpl));
}

CString GetProgramFolder() {
  std::error_code ec;
  // Linux keeps this link to the running executable, so the result depends neither on the working
  // directory nor on how the program was started.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return CString();
  return ToStoredPath(exe.parent_path());
}

namespace {

fs::path HomePath() {
  std::string h = Env("HOME");
  if (h.empty()) {
    // pw points to storage that a later password lookup may reuse, so the folder is copied into h
    // at once.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) h = pw->pw_dir;
  }
  return Trimmed(fs::path(h));
}

// The folder the desktop names for documents in its user-dirs.dirs, as xdg-user-dir
// reads it: a line XDG_DOCUMENTS_DIR="$HOME/..." or ="/...", with \ escapes. Empty when
// the file or the line is missing or the value is neither.
fs::path DesktopDocumentsPath(const fs::path& home) {
  const std::string config = Env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored like an unset one.
  const fs::path file = (!config.empty() && config[0] == '/' ? fs::path(config) : home / ".config") / "user-dirs.dirs";
  FILE* in = std::fopen(file.c_str(), "r");
  if (!in) return {};
  fs::path found;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, in)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    size_t at = line.find_first_not_of(" \t");
    static const std::string kKey = "XDG_DOCUMENTS_DIR";
    if (at == std::string::npos || line.compare(at, kKey.size(), kKey) != 0) continue;
    at = line.find_first_not_of(" \t", at + kKey.size());
    // Demanding "=" after the key also rejects longer keys that merely begin with it, such as
    // XDG_DOCUMENTS_DIR_OLD.
    if (at == std::string::npos || line[at] != '=') continue;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"') continue;
    std::string value;
    bool closed = false;
    for (size_t i = at + 1; i < line.size(); ++i) {
      // The character after a backslash is taken literally, so an escaped quote joins the value
      // instead of closing it.
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    if (!closed) continue;
    // The last valid line wins, as when the shell reads the file.
    static const std::string kHome = "$HOME";
    // With home "/home/u", "$HOME/Dokumente" gives "/home/u/Dokumente". The check of the next
    // character keeps "$HOMEWORK/x" from matching; that value does not start with "/" either, so
    // the line is passed over.
    if (value.compare(0, kHome.size(), kHome) == 0 && (value.size() == kHome.size() || value[kHome.size()] == '/'))
      found = Trimmed(fs::path(home.native() + value.substr(kHome.size())));
    else if (!value.empty() && value[0] == '/')
      found = Trimmed(fs::path(value));
  }
  std::fclose(in);
  return found;
}

}  // namespace

CString GetHomeFolder() { return ToStoredPath(HomePath()); }

CString GetAppDataFolder() {
  const std::string x = Env("XDG_CONFIG_HOME");
  // Only an absolute value counts; a relative one falls through to the folder under home, as in
  // the two functions below.
  if (!x.empty() && x[0] == '/') return ToStoredPath(Trimmed(fs::path(x)));
  return GetHomeFolder() + L"\\.config";
}

CString GetDataFolder() {
  const std::string x = Env("XDG_DATA_HOME");
  if (!x.empty() && x[0] == '/') return ToStoredPath(Trimmed(fs::path(x)));
  return GetHomeFolder() + L"\\.local\\share";
}

CString GetStateFolder() {
  const std::string x = Env("XDG_STATE_HOME");
  if (!x.empty() && x[0] == '/') return ToStoredPath(Trimmed(fs::path(x)));
  return GetHomeFolder() + L"\\.local\\state";
}

CString GetDocumentsFolder() {
  // Also handed to DesktopDocumentsPath, which puts it in place of $HOME in the configured value.
  const fs::path home = HomePath();
  const fs::path desktop = DesktopDocumentsPath(home);
  if (!desktop.empty()) return ToStoredPath(desktop);
  const std::string x = Env("XDG_DOCUMENTS_DIR");
  if (!x.empty() && x[0] == '/') return ToStoredPath(Trimmed(fs::path(x)));
  return ToStoredPath(home / "Documents");
}

}  // namespace FileSys

#include "shell/RecoveryFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

#include "AtomicFile.h"
#include "FileSys.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsIO.h"

namespace Recovery {

namespace {

const wchar_t kLogSource[] = L"recovery";
const wchar_t kInfoSuffix[] = L".info";
const wchar_t kLockSuffix[] = L".lock";
const wchar_t kElemInfo[] = L"recovery";
const wchar_t kAttrOrigin[] = L"origin";
const wchar_t kAttrTitle[] = L"title";
// More documents of one name than this in the folder is something gone wrong.
constexpr int kMaxNumbers = 1000;

void Log(int line, const CString& text) { QLogger::Log(10, text, kLogSource, line, QLogger::GetProductVersion()); }

std::string Fs(const CString& stored) { return FileSys::ToFsPath(stored).string(); }

bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The entry's lock, taken without waiting: its descriptor, or -1 when a running copy
// of the program holds it (errno EWOULDBLOCK) or it cannot be made.
int LockEntry(const CString& base) {
  const std::string path = Fs(base + kLockSuffix);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return -1;
    }
    // Removed (and maybe made anew) by the entry's last owner in the meantime: the lock
    // taken is on a file that is gone.
    if (SameFile(fd, path)) return fd;
    ::close(fd);
  }
  errno = EWOULDBLOCK;
  return -1;
}

// Removes the entry's files, the lock last (it is held while they go).
void RemoveEntryFiles(const CString& base) {
  RemoveStaleAtomicTemps(FileSys::ToFsPath(base));
  ::unlink(Fs(base).c_str());
  ::unlink(Fs(base + kInfoSuffix).c_str());
  ::unlink(Fs(base + kLockSuffix).c_str());
}

// A name part of a file name: no separators, no leading dot (a hidden file).
CString SafeStem(CString stem) {
  stem.Replace(L'/', L'_');
  stem.Replace(L'\\', L'_');
  stem.Trim();
  if (stem.IsEmpty()) stem = L"document";
  if (stem[0] == L'.') stem = L"_" + stem.Mid(1);
  return stem;
}

// Whether two stored paths name the same file.
bool SamePath(const CString& a, const CString& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(FileSys::ToFsPath(a), FileSys::ToFsPath(b), ec);
}

// Set when the program ends after a failure: the entries stay.
bool g_keepAtExit = false;

std::set<CString>& PutOffEntries() {
  static std::set<CString> entries;
  return entries;
}

}  // namespace

CString GetFolder() { return FileSys::GetStateFolder() + L"\\kestrova\\recovery"; }

std::vector<Entry> FindOrphans() {
  std::vector<Entry> found;
  const CString folder = GetFolder();
  std::vector<FileSys::FolderEntry> files;
  if (!FileSys::ListFolder(folder, files)) return found;
  const int suffix = static_cast<int>(wcslen(kInfoSuffix));
  for (const FileSys::FolderEntry& file : files) {
    if (file.isFolder || file.name.GetLength() <= suffix || file.name.Right(suffix) != kInfoSuffix) continue;
    const CString base = folder + L"\\" + file.name.Left(file.name.GetLength() - suffix);
    const int lock = LockEntry(base);
    if (lock < 0) continue;  // a running copy's, or none can be taken
    Entry entry;
    entry.drawing = base;
    CMarkup info;
    if (info.Load(base + kInfoSuffix) && info.FindElem(kElemInfo)) {
      entry.origin = info.GetAttrib(kAttrOrigin);
      entry.title = info.GetAttrib(kAttrTitle);
    }
    if (entry.title.IsEmpty()) entry.title = QUtilsIO::Path2Filename(base);
    FileSys::FolderEntry drawing, own;
    if (!FileSys::GetEntry(base, drawing) || drawing.isFolder) {
      // Cut off before its first drawing was written: nothing to recover.
      RemoveEntryFiles(base);
    } else if (!entry.origin.IsEmpty() && FileSys::GetEntry(entry.origin, own) && own.lastWrite >= drawing.lastWrite) {
      // The document's file was saved after it.
      Log(__LINE__, L"older than its document: " + base);
      RemoveEntryFiles(base);
    } else {
      entry.written = drawing.lastWrite;
      found.push_back(entry);
    }
    ::close(lock);
  }
  std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
  return found;
}

bool FindOrphanFor(const CString& documentPath, Entry& entry) {
  if (documentPath.IsEmpty()) return false;
  bool any = false;
  for (const Entry& e : FindOrphans())
    if (!e.origin.IsEmpty() && SamePath(e.origin, documentPath)) {
      entry = e;  // the newest last
      any = true;
    }
  return any;
}

bool Discard(const Entry& entry) {
  const int lock = LockEntry(entry.drawing);
  if (lock < 0) return false;
  RemoveEntryFiles(entry.drawing);
  ::close(lock);
  PutOffEntries().erase(entry.drawing);
  return true;
}

void PutOff(const Entry& entry) { PutOffEntries().insert(entry.drawing); }

bool IsPutOff(const Entry& entry) { return PutOffEntries().count(entry.drawing) != 0; }

void KeepEntriesAtExit(bool keep) { g_keepAtExit = keep; }

CRecoveryFile::~CRecoveryFile() { Remove(); }

bool CRecoveryFile::Claim(const CString& origin, const CString& title, const CString& extension) {
  const CString folder = GetFolder();
  if (!FileSys::CreateFolderRecursive(folder)) return false;
  const CString dotExt = L"." + extension;
  CString stem = origin.IsEmpty() ? title : QUtilsIO::Path2Filename(origin);
  if (stem.GetLength() > dotExt.GetLength() && stem.Right(dotExt.GetLength()).CompareNoCase(dotExt) == 0)
    stem = stem.Left(stem.GetLength() - dotExt.GetLength());
  stem = SafeStem(stem);
  for (int n = 1; n <= kMaxNumbers; ++n) {
    CString base = folder + L"\\" + stem;
    if (n > 1) base.AppendFormat(L"-%d", n);
    base += dotExt;
    const int lock = LockEntry(base);
    if (lock < 0) {
      if (errno == EWOULDBLOCK) continue;  // a running copy's
      return false;
    }
    // Left by a copy that ended without saving: it waits to be offered, and is kept.
    if (FileSys::Exists(base + kInfoSuffix) || FileSys::Exists(base)) {
      ::close(lock);
      continue;
    }
    CMarkup info;
    info.AddElem(kElemInfo);
    info.SetAttrib(kAttrOrigin, origin);
    info.SetAttrib(kAttrTitle, title);
    if (!info.Save(base + kInfoSuffix)) {
      const int saved = errno;
      ::unlink(Fs(base + kLockSuffix).c_str());
      ::close(lock);
      errno = saved;
      return false;
    }
    m_lock = lock;
    m_base = base;
    m_drawing = base;
    m_origin = origin;
    return true;
  }
  errno = EEXIST;
  return false;
}

bool CRecoveryFile::Write(const CString& origin, const CString& title, const CString& extension,
                          const std::function<bool(const CString&)>& write) {
  // A document saved under another name since stands for another file.
  if (IsHeld() && !SamePath(origin, m_origin)) Remove();
  errno = 0;
  if (!IsHeld() && !Claim(origin, title, extension)) {
    if (errno == 0) errno = EIO;
    Log(__LINE__, L"no recovery entry for " + (origin.IsEmpty() ? title : origin));
    return false;
  }
  // What a write cut off before left beside the drawing.
  RemoveStaleAtomicTemps(FileSys::ToFsPath(m_drawing));
  errno = 0;
  if (!write(m_drawing)) {
    if (errno == 0) errno = EIO;
    return false;
  }
  return true;
}

bool CRecoveryFile::Adopt(const Entry& entry) {
  Remove();
  const int lock = LockEntry(entry.drawing);
  if (lock < 0) return false;
  if (!FileSys::IsFile(entry.drawing + kInfoSuffix)) {
    // Discarded in the meantime.
    ::unlink(Fs(entry.drawing + kLockSuffix).c_str());
    ::close(lock);
    return false;
  }
  m_lock = lock;
  m_base = entry.drawing;
  m_drawing = entry.drawing;
  m_origin = entry.origin;
  PutOffEntries().erase(entry.drawing);
  return true;
}

void CRecoveryFile::Remove() {
  if (!IsHeld()) return;
  if (!g_keepAtExit) RemoveEntryFiles(m_base);
  Release();
}

void CRecoveryFile::Release() {
  if (m_lock >= 0) ::close(m_lock);
  m_lock = -1;
  m_base.Empty();
  m_drawing.Empty();
  m_origin.Empty();
}

}  // namespace Recovery

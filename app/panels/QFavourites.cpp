/*
 * Reads the favourites from a text file into memory, edits them there and writes them back. Load
 * turns the lines into checked entries or, without a library folder, into kept lines, and Save
 * writes both. The two are linked by m_path: Load sets it but empties it after a failed read, and
 * Save does nothing while it is empty. Adding and removing touch the entries alone, so changes
 * reach the disk only through Save.
 */
#include "panels/QFavourites.h"

#include "FileSys.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QMyUnicodeFile.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"
#include "shell/CAppCore.h"

const wchar_t* const QFavourites::kLogSource = L"QFavourites";
const wchar_t* const QFavourites::kFileName = L"favs.txt";

namespace {

void Log(int level, int line, const CString& text) {
  QLogger::Log(level, text, QFavourites::kLogSource, line, QLogger::GetProductVersion());
}

}  // namespace

CString QFavourites::GetFilePath() { return CAppCore::GetUserLibraryFolder() + L"\\" + kFileName; }

CString QFavourites::GetOlderFilePath() { return GetHomeFolder() + L"\\Kestrova\\" + kFileName; }

void QFavourites::Load() {
  if (m_loaded) return;
  // Set before any reading, so a failed load is not tried again.
  m_loaded = true;
  const CString root = QSettings::GetInstance()->GetLibPath() + L"\\";
  m_path = GetFilePath();
  // Until the list is first written here, it is read where earlier versions kept it.
  const CString older = GetOlderFilePath();
  const CString source = !QUtilsIO::FileExists(m_path) && QUtilsIO::FileExists(older) ? older : m_path;
  QMyUnicodeFile file;
  if (const int error = file.Open(source, 1); error != 0) {
    // A file that is there but cannot be read is not written over at exit.
    if (QUtilsIO::FileExists(source)) {
      Log(10, __LINE__, FormatString(L"%s: error %d", source.GetString(), error));
      m_path.Empty();
    }
    // When the file is merely missing, m_path stays set and Save can create it.
    return;
  }
  const bool reachable = QUtilsIO::FolderExists(root);
  if (!reachable) Log(20, __LINE__, L"library folder missing, favourites kept unread: " + root);
  CString line;
  while (file.ReadString(line)) {
    if (line.IsEmpty()) continue;
    if (!reachable)
      m_kept.push_back(line);
    else if (QUtilsIO::FileExists(root + line))
      m_entries.push_back(QUtilsIO::WithoutDotFolders(line));
  }
  // The entries read so far stay usable, but with m_path empty Save cannot replace the whole file
  // with a part of it.
  if (file.HasReadError()) {
    Log(10, __LINE__, source);
    m_path.Empty();
  }
}

bool QFavourites::Save() const {
  // Having nothing to write counts as success; false is left for a write that failed.
  if (m_path.IsEmpty()) return true;
  const CString folder = QUtilsIO::RemoveFileNameFromPath(m_path);
  if (!QUtilsIO::FolderExists(folder)) FileSys::CreateFolderRecursive(folder);
  QMyUnicodeFile file;
  if (const int error = file.Open(m_path, 0); error != 0) {
    Log(10, __LINE__, FormatString(L"%s: error %d", m_path.GetString(), error));
    return false;
  }
  // Both lists can be filled at once: favourites added while the library was out of reach follow
  // the kept lines.
  for (const std::vector<CString>* list : {&m_kept, &m_entries})
    for (const CString& entry : *list)
      if (!entry.IsEmpty()) file.WriteString(entry + L"\n");
  if (!file.Close()) {
    Log(10, __LINE__, m_path);
    return false;
  }
  return true;
}

void QFavourites::Add(const CString& relativePath) { m_entries.push_back(QUtilsIO::WithoutDotFolders(relativePath)); }

CString QFavourites::GetAt(int index) const {
  if (index < 0) {
    Log(10, __LINE__, FormatString(L"favourite %d", index));
    return L"<0";
  }
  if (index >= GetCount()) {
    Log(10, __LINE__, FormatString(L"favourite %d of %d", index, GetCount()));
    return L">max";
  }
  return m_entries[static_cast<size_t>(index)];
}

void QFavourites::RemoveAt(int index) {
  if (index >= 0 && index < GetCount()) m_entries.erase(m_entries.begin() + index);
}

namespace {

// One spelling of a library-relative path: backslashes, no "." folders.
CString SameSymbolKey(CString path) {
  path.Replace(L"/", L"\\");
  return QUtilsIO::WithoutDotFolders(path);
}

}  // namespace

// Both sides are reduced to the same key, so "Relays/./K1.zdg" also removes "Relays\K1.zdg". Kept
// lines are not searched.
int QFavourites::RemoveSymbol(const CString& relativePath) {
  const CString key = SameSymbolKey(relativePath);
  const size_t before = m_entries.size();
  std::erase_if(m_entries, [&](const CString& entry) { return SameSymbolKey(entry) == key; });
  return static_cast<int>(before - m_entries.size());
}

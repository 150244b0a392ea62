#include "CRecentFileList.h"

#include <algorithm>

#include "FileSys.h"
#include "Profile.h"

namespace {
const wchar_t kSection[] = L"Recent File List";
}

void CRecentFileList::Add(const CString& added) {
  // A copy: the path given may be one of the list's own entries (a recent file chosen
  // again), which the removal below moves or destroys.
  const CString path = added;
  if (path.IsEmpty()) return;
  m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
  m_paths.insert(m_paths.begin(), path);
  if (static_cast<int>(m_paths.size()) > m_size) m_paths.resize(m_size);
}

void CRecentFileList::Remove(int index) {
  if (index >= 0 && index < static_cast<int>(m_paths.size())) m_paths.erase(m_paths.begin() + index);
}

void CRecentFileList::ReadList() {
  m_read = true;
  m_paths.clear();
  for (int i = 1; i <= m_size; ++i) {
    // Kept as the file system writes them; an older entry in the stored form reads the same.
    const CString path = FileSys::FromSystemText(GetProfileString(kSection, FormatString(L"File%d", i)));
    if (!path.IsEmpty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end()) m_paths.push_back(path);
  }
}

void CRecentFileList::WriteList() const {
  if (!m_read) return;
  for (int i = 1; i <= m_size; ++i) {
    const CString entry = FormatString(L"File%d", i);
    if (i <= static_cast<int>(m_paths.size()))
      WriteProfileString(kSection, entry, FileSys::ToSystemText(m_paths[i - 1]));
    else if (!GetProfileString(kSection, entry).IsEmpty())
      WriteProfileString(kSection, entry, nullptr);
  }
}

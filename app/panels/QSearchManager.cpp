/*
 * Builds an in-memory tree of a symbol folder and answers name searches and folder steps from it
 * without reading the disk again. BuildIndex fills m_index through the recursive Scanner; Search
 * and ShowFolder then replace m_results with pointers into it. Those pointers, like the parent and
 * children links, own nothing and are good only until Clear empties the index.
 */
#include "panels/QSearchManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "FileSys.h"
#include "foundation/PublicFunctions.h"

const wchar_t* const QSearchManager::kLogSource = L"QSearchManager";

namespace {

std::unique_ptr<QSearchManager>& Holder() {
  static std::unique_ptr<QSearchManager> holder;
  return holder;
}

using FolderId = std::pair<dev_t, ino_t>;

bool IdOf(const CString& folder, FolderId& id) {
  struct stat st {};
  if (::stat(FileSys::ToFsPath(folder).c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

struct Scanner {
  std::vector<std::unique_ptr<SearchItem>>& index;
  std::set<FolderId> entered;

  void Scan(CString folder, SearchItem* parent) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\') folder += L'\\';
    // The device number belongs to the key because inode numbers are unique only within one file
    // system.
    FolderId id;
    // A folder met again (a link to a folder above or beside) is not read twice: a
    // link back up would lead round for ever.
    if (!IdOf(folder, id) || !entered.insert(id).second) return;
    std::vector<FileSys::FolderEntry> entries;
    if (!FileSys::ListFolder(folder, entries)) return;
    // The order of a listing is the file system's; by name it is the same on every disk.
    std::sort(entries.begin(), entries.end(), [](const FileSys::FolderEntry& a, const FileSys::FolderEntry& b) {
      const int c = a.name.CompareNoCase(b.name);
      // Names differing only in case, such as "Bolt" and "bolt", compare equal above and still
      // need a fixed order.
      return c != 0 ? c < 0 : a.name < b.name;
    });
    for (const FileSys::FolderEntry& e : entries) {
      // Skipping a folder here drops its whole subtree, since only indexed folders are scanned.
      if (e.name.IsEmpty() || e.name[0] == L'_' || e.name == L"." || e.name == L"..") continue;
      if (!e.isFolder && !IsSupportedFile(e.name)) continue;
      auto item = std::make_unique<SearchItem>();
      item->parent = parent;
      item->name = e.name;
      item->path = folder + e.name;
      item->lowerName = e.name;
      item->lowerName.MakeLower();
      item->folder = e.isFolder;
      // The raw pointer is taken before the move; growing the index moves the unique_ptrs, not the
      // items, so it stays valid.
      SearchItem* added = item.get();
      if (parent) parent->children.push_back(added);
      index.push_back(std::move(item));
      if (added->folder) Scan(added->path + L"\\", added);
    }
  }
};

}  // namespace

QSearchManager* QSearchManager::GetInstance() {
  auto& holder = Holder();
  if (!holder) holder = std::make_unique<QSearchManager>();
  return holder.get();
}

// The object itself stays, so a pointer from GetInstance remains usable, with an empty index.
void QSearchManager::ReleaseIndex() { GetInstance()->Clear(); }

void QSearchManager::Clear() {
  // The results go first because they point into the items that m_index owns.
  m_results.clear();
  m_index.clear();
  m_currentFolder = nullptr;
  m_currentPath.Empty();
  m_built = false;
}

void QSearchManager::BuildIndex(const CString& folder) {
  // An index of another library would hand out paths outside the one in use.
  if (m_built && folder == m_root) return;
  Clear();
  m_root = folder;
  Scanner scanner{m_index, {}};
  scanner.Scan(folder, nullptr);
  m_built = true;
}

const SearchItem* QSearchManager::GetIndexEntry(int n) const {
  return n < 0 || n >= GetIndexSize() ? nullptr : m_index[static_cast<size_t>(n)].get();
}

void QSearchManager::Search(const CString& text) {
  m_currentFolder = nullptr;
  CString lower = text;
  lower.MakeLower();
  m_results.clear();
  for (const auto& item : m_index)
    if (item->lowerName.Find(lower) >= 0) m_results.push_back(item.get());
}

SearchItem* QSearchManager::GetResult(int position) const {
  return position < 0 || position >= GetResultCount() ? nullptr : m_results[static_cast<size_t>(position)];
}

void QSearchManager::ShowFolder(SearchItem* folder) {
  if (!folder) return;
  m_currentPath = folder->path;
  m_currentFolder = folder;
  // A file has no children, so opening one as a folder leaves an empty result list.
  m_results = folder->children;
}

bool QSearchManager::GoUp() {
  // From root\A\B this shows A; a second call returns false, as A has a null parent.
  if (!CanGoUp()) return false;
  ShowFolder(m_currentFolder->parent);
  return true;
}

void QSearchManager::OpenResult(int position) {
  if (SearchItem* item = GetResult(position)) ShowFolder(item);
}

void QSearchManager::ShowParentFolder(const SearchItem* item) {
  if (item && item->parent) ShowFolder(item->parent);
}

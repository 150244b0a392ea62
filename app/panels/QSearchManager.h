#pragma once
// The symbol search index: the whole symbol library read once into memory (folders
// and symbol files, never a file opened), searched by name with a linear pass, with
// the current list of results and a simple way through the folders. One instance for
// the process, made on first use; the main frame marks it stale when the library
// changes, and the next BuildIndex reads the library again.
#include <memory>
#include <vector>

#include "CString.h"

// One folder or symbol file of the index.
struct SearchItem {
  SearchItem* parent = nullptr;       // the folder holding it; null directly in the library root
  std::vector<SearchItem*> children;  // the entries inside a folder, in listing order
  CString name;                       // as listed, extension included
  CString path;                       // folder path + name
  CString lowerName;                  // the name in lower case, for the search
  bool folder = false;
};

class QSearchManager {
 public:
  static const wchar_t* const kLogSource;

  static QSearchManager* GetInstance();
  // Empties the index and the results of the instance (program exit).
  static void ReleaseIndex();

  // Reads the library folder into the index, unless it holds that folder already and
  // was not invalidated since. Names beginning with "_" are left out at every depth;
  // files count only when they are symbol files. A folder reached a second time
  // (through a link) is listed but not entered again.
  void BuildIndex(const CString& folder);
  void Invalidate() { m_built = false; }
  bool IsBuilt() const { return m_built; }
  int GetIndexSize() const { return static_cast<int>(m_index.size()); }
  const SearchItem* GetIndexEntry(int n) const;

  // The results: every entry, in index order, whose name holds the text in any case.
  // After a search there is no current folder.
  void Search(const CString& text);
  int GetResultCount() const { return static_cast<int>(m_results.size()); }
  // The result at a position; null for a position outside the results.
  SearchItem* GetResult(int position) const;

  // The results become the folder's contents; it is the current folder.
  void ShowFolder(SearchItem* folder);
  // Shows the folder above the current one; false (nothing changes) at the top or
  // without a current folder.
  bool GoUp();
  bool CanGoUp() const { return m_currentFolder && m_currentFolder->parent; }
  // Shows the result at the position as a folder (nothing for a position outside).
  void OpenResult(int position);
  // Shows the folder holding the entry; nothing for an entry in the library root.
  void ShowParentFolder(const SearchItem* item);
  const CString& GetCurrentPath() const { return m_currentPath; }
  const SearchItem* GetCurrentFolder() const { return m_currentFolder; }

 private:
  void Clear();

  std::vector<std::unique_ptr<SearchItem>> m_index;  // depth first: each folder before its contents
  std::vector<SearchItem*> m_results;
  bool m_built = false;
  CString m_root;  // the folder the index was read from
  CString m_currentPath;
  SearchItem* m_currentFolder = nullptr;
};

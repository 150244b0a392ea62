#pragma once
// The list of recently used files: most recent first, at most a fixed number,
// kept in the profile under "Recent File List" as "File1", "File2" ...
#include <vector>

#include "CString.h"

class CRecentFileList {
 public:
  explicit CRecentFileList(int size = 16) : m_size(size) {}

  // Puts the path first (once: an entry of the same path moves up).
  void Add(const CString& path);
  void Remove(int index);
  int GetSize() const { return m_size; }
  const std::vector<CString>& GetPaths() const { return m_paths; }

  void ReadList();
  // Writes the list over the stored one; a list never read (a run that printed a
  // diagram from the shell and ended) leaves the stored one alone.
  void WriteList() const;

 private:
  int m_size;
  bool m_read = false;
  std::vector<CString> m_paths;
};

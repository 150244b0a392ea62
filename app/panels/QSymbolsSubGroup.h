#pragma once
// One section of a library group: the symbol files of one folder below the group
// folder, named by that folder's path relative to the group folder ("." for the
// group folder itself). File paths are relative to the group folder.
#include "CString.h"
#include "Collections.h"

namespace Slon {

class QSymbolsSubGroup {
 public:
  explicit QSymbolsSubGroup(const CString& name) : m_name(name) {}

  const CString& GetName() const { return m_name; }
  int GetCount() const { return static_cast<int>(m_files.GetSize()); }
  // The relative file path at the index; empty outside the list.
  CString GetAt(int index) const;
  void AddFile(const CString& relativePath) { m_files.Add(relativePath); }

 private:
  CString m_name;
  CStringArray m_files;
};

}  // namespace Slon

#pragma once
// One group of the symbol library (or of the drawings folder): a folder directly below
// the library root or the chosen symbol set, with its colour, up to four preview files
// and its files sorted into subgroups by sub-folder. The group "." stands for the
// symbol files lying directly in the listing folder. Built from disk and never written.
#include <memory>
#include <vector>

#include "CString.h"
#include "Collections.h"
#include "WinTypes.h"
#include "panels/QSymbolsSubGroup.h"

namespace Slon {

class QGroupSymbols {
 public:
  static constexpr int kMaxPreviews = 4;

  // Reads the group folder root\[set\]name\ from disk.
  QGroupSymbols(const CString& root, const CString& set, const CString& name, COLORREF color, bool drawings);

  COLORREF GetColor() const { return m_color; }
  const CString& GetName() const { return m_name; }
  // Full paths of at most four files shown as the group's thumbnails.
  const CStringArray& GetPreviews() const { return m_previews; }
  int GetSubGroupsCount() const { return static_cast<int>(m_subGroups.size()); }
  // The subgroup at the index, or null outside the list.
  QSymbolsSubGroup* GetSubGroup(int index) const;
  // The group folder, ending with "\".
  const CString& GetPath() const { return m_path; }

  // Whether a path names a file that a group lists: a symbol file (".zdg", ".vnqd") or,
  // for the drawings folder, a diagram (".sxe"); the ending is compared case-sensitively.
  static bool IsListedFile(const CString& path, bool drawings);

 private:
  void ReadPreviews();
  void ReadSubGroups();

  COLORREF m_color;
  CString m_name;
  CString m_path;
  bool m_drawings;
  CStringArray m_previews;
  std::vector<std::unique_ptr<QSymbolsSubGroup>> m_subGroups;
};

}  // namespace Slon

#pragma once
// The groups of the symbol library, or of the drawings folder, as the symbols panel
// lists them and the palette shows them: one group per folder directly below the root
// (or below the chosen symbol set), in listing order, each with its colour, and a last
// group "." for the files (symbols, or the drawings folder's diagrams) lying directly in
// that folder. Rebuilt from disk at
// every Load; folders whose names begin with "_" hold configuration and are no groups.
#include <memory>
#include <vector>

#include "CString.h"
#include "WinTypes.h"
#include "foundation/QUtilsIO.h"
#include "panels/QGroupSymbols.h"

namespace Slon {

class QGroupsSymbols {
 public:
  static constexpr int kColorCount = 24;

  // Rebuilds the groups: the root is the drawings folder or the library folder of the
  // settings, plus "\" and the symbol set when it is not empty. A missing folder gives
  // no groups.
  void Load(bool drawings, const CString& symbolSet, QUtilsIO::Sorting sorting);
  // The same from a root given by the caller.
  void LoadFrom(const CString& root, bool drawings, const CString& symbolSet, QUtilsIO::Sorting sorting);

  int GetCount() const { return static_cast<int>(m_groups.size()); }
  // The group at the index, or null outside the list.
  QGroupSymbols* GetAt(int index) const;
  void Clear() { m_groups.clear(); }

  // Entry k of the colour table: a light, fully saturated hue every 15 degrees from red.
  static COLORREF GetGroupColor(int k);

 private:
  std::vector<std::unique_ptr<QGroupSymbols>> m_groups;
};

}  // namespace Slon

/*
 * Reads a section's file list with a range check, so a bad index gives an empty string.
 */
#include "panels/QSymbolsSubGroup.h"

namespace Slon {

CString QSymbolsSubGroup::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  return m_files.GetAt(index);
}

}  // namespace Slon

#include "documents/QCollectionPages.h"

QCollectionPages::QCollectionPages() = default;

QCollectionPages::~QCollectionPages() = default;

bool QCollectionPages::RenameCable(const CString& oldName, const CString& newName) {
  if (oldName == newName) return true;
  if (m_cables.Find(newName)) return false;
  m_cables.RenameCable(oldName, newName);
  // Each page renames its own cable symbols and wires (QDocSxe::RenameCable); the page of
  // the symbol being edited does so for itself.
  return true;
}

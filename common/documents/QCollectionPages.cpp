#include "documents/QCollectionPages.h"

QCollectionPages::QCollectionPages() = default;

QCollectionPages::~QCollectionPages() = default;

bool QCollectionPages::RenameCable(const CString& oldName, const CString& newName) {
  if (oldName == newName) return true;
  if (m_cables.Find(newName)) return false;
  m_cables.RenameCable(oldName, newName);
  return true;
}

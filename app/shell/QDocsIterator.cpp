#include "QDocsIterator.h"

#include "CDocManager.h"
#include "CDocTemplate.h"

QDocsIterator::QDocsIterator(CDocManager* manager) {
  if (!manager) manager = CDocManager::Get();
  if (!manager) return;
  // Each document goes to the head of the list.
  for (CDocTemplate* t : manager->GetTemplates())
    for (CDocument* d : t->GetDocuments()) m_docs.insert(m_docs.begin(), d);
}

CDocument* QDocsIterator::Next() {
  if (m_pos < m_docs.size()) ++m_pos;
  return GetDocument();
}

#pragma once
// The objects of one kind on the current layer of a diagram's current page, in drawing
// order, for tests that place objects through the diagram's commands and tools.
#include <vector>

#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "views/QSxeDoc.h"

namespace testutil {

template <typename T>
std::vector<T*> OnPage(const QSxeDoc& doc) {
  std::vector<T*> found;
  QDocSxe* page = doc.GetPageDoc(doc.GetCurrentPageIndex());
  CSoucastky* list = page ? page->GetObjectsFromCurrentLayer() : nullptr;
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (auto* t = dynamic_cast<T*>(list->GetAt(i))) found.push_back(t);
  return found;
}

}  // namespace testutil

/*
 * Keeps the hits of one text search in one document and takes the user to a chosen hit. The list
 * holds plain object pointers, so it is emptied as soon as its document changes or closes or a
 * listed object is removed.
 */
#include "dlg/QObjectSearch.h"

#include <algorithm>

#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/ViewPanes.h"

void QObjectSearch::Search(MyDoc* doc, const CString& text) {
  Clear();
  if (!doc || text.IsEmpty()) return;
  m_doc = doc;
  doc->Search(text, m_results);
  // Sorted by label without regard to case; the stable sort keeps equal labels in the order the
  // document found them.
  std::stable_sort(m_results.begin(), m_results.end(),
                   [](const auto& a, const auto& b) { return a.second.CompareNoCase(b.second.GetString()) < 0; });
}

void QObjectSearch::Clear() {
  m_results.clear();
  m_doc = nullptr;
}

CString QObjectSearch::GetLabel(int index) const {
  return index < 0 || index >= GetCount() ? CString() : m_results[static_cast<size_t>(index)].second;
}

bool QObjectSearch::GoTo(int index) {
  if (index < 0 || index >= GetCount()) return false;
  MyDoc* doc = ActiveDocument();
  CDrawObj* obj = m_results[static_cast<size_t>(index)].first;
  // The pointer is compared with the objects the document holds before it is used.
  int page = 0, layer = 0;
  if (!doc || doc != m_doc || !doc->GetPageLayer(obj, page, layer)) {
    // One hit that no longer fits drops the whole list, not just its own entry.
    Clear();
    return false;
  }
  // While this is set, DocumentChanged and ObjectRemoved do nothing, so notices raised by the page
  // switch cannot empty the list. DocumentClosing still clears it.
  m_going = true;
  // A report page is shown: the object's drawing page takes its place in the window.
  auto* diagram = dynamic_cast<QSxeDoc*>(doc);
  if (diagram && !dynamic_cast<QCommonView*>(GetActiveView())) {
    diagram->SetCurrentPage(page, false);
    ViewPanes().UpdatePages(diagram);
    diagram->UpdateViewForCurrentPage();
  }
  GoToObjectInActiveView(obj);
  m_going = false;
  return true;
}

MyDoc* QObjectSearch::ActiveDocument() {
  CView* view = GetActiveView();
  return view ? dynamic_cast<MyDoc*>(view->GetDocument()) : nullptr;
}

// Moves without wrapping: with count 3, down from 2 stays at 2 and up from 0 stays at 0. A
// selection out of range gives 0 in either direction, an empty list -1.
int QObjectSearch::Step(int count, int selected, bool down) {
  if (count <= 0) return -1;
  if (selected < 0 || selected >= count) return 0;
  if (down) return selected + 1 < count ? selected + 1 : selected;
  return selected > 0 ? selected - 1 : selected;
}

void QObjectSearch::DocumentChanged(const CDocument* doc) {
  if (!m_going && m_doc && static_cast<const CDocument*>(m_doc) == doc) Clear();
}

void QObjectSearch::DocumentClosing(const CDocument* doc) {
  if (m_doc && static_cast<const CDocument*>(m_doc) == doc) Clear();
}

// Only the address is compared, so the object may already be partly destroyed.
void QObjectSearch::ObjectRemoved(const CDrawObj* obj) {
  if (m_going) return;
  for (const auto& result : m_results)
    if (result.first == obj) {
      Clear();
      return;
    }
}

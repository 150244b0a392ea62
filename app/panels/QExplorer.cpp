/*
 * Keeps a list of a store's labelled objects in step with the drawing and passes the user's
 * choices in it back through IExplorerActions. m_lines, m_selection (an index into it, or -1) and
 * the list control must agree, so a change to the first two is followed by showing them.
 * m_reacting is off while the list is filled from here, which keeps OnSelectionChanged from taking
 * those reports for the user's. Lines hold bare pointers, so user actions reach an object through
 * LiveObject, which first looks it up in the active store.
 */
#include "panels/QExplorer.h"

#include <algorithm>

#include "documents/CSoucastky.h"
#include "drawing/DRAWOBJ.h"
#include "electrical/Spoj.h"
#include "foundation/QLogger.h"

const wchar_t* const QExplorer::kLogSource = L"Explorer";

namespace {

QExplorer* g_explorer = nullptr;

}  // namespace

QExplorer::QExplorer(IExplorerActions* actions) : m_actions(actions) { g_explorer = this; }

QExplorer::~QExplorer() {
  // A newer explorer may have taken the place; it must stay registered when an older one goes.
  if (g_explorer == this) g_explorer = nullptr;
}

// Null also while the explorer has no list control yet, so callers need just one test.
QExplorer* QExplorer::GetInstance() { return g_explorer && g_explorer->m_list ? g_explorer : nullptr; }

void QExplorer::UpdateForDocument(CDocument* doc) {
  if (QExplorer* e = GetInstance()) e->LoadDocument(doc);
}

void QExplorer::Show() {
  if (!m_list) return;
  // The former value is put back rather than true, so a call made while reactions are off does not
  // turn them on.
  const bool reacting = m_reacting;
  m_reacting = false;
  m_list->ShowLines(m_lines, m_selection, m_list->GetTopIndex());
  m_reacting = reacting;
}

CDrawObj* QExplorer::Selected() const { return LiveObject(m_selection); }

CDrawObj* QExplorer::LiveObject(int line) const {
  if (line < 0 || line >= static_cast<int>(m_lines.size())) return nullptr;
  CDrawObj* obj = m_lines[static_cast<size_t>(line)].obj;
  if (!obj || !m_actions) return obj;
  const CSoucastky* objects = m_actions->ActiveObjects();
  // Only the pointer is looked up; one that is no longer in the active store gives null instead of
  // being used.
  return objects && objects->Find(obj) >= 0 ? obj : nullptr;
}

namespace {

// The line of an object, empty for none: objects without a label are not listed, nor is
// a wire the wire tool has begun but not started (it has no points to show yet).
CString LineOf(CDrawObj* obj) {
  if (obj->IsWire())
    if (auto* wire = dynamic_cast<CSpoj*>(obj); wire && wire->GetPointsCount() < 2) return CString();
  return obj->GetLabelForListOfObjects();
}

}  // namespace

void QExplorer::AddObject(CDrawObj* obj) {
  if (!obj) return;
  const CString label = LineOf(obj);
  if (label.IsEmpty()) return;
  // The line goes last, so the selected index still names the same line.
  m_lines.push_back({label, obj});
  Show();
}

void QExplorer::RemoveObject(CDrawObj* obj) {
  // Pointers are compared and the object is not read.
  auto it = std::find_if(m_lines.begin(), m_lines.end(), [obj](const ExplorerLine& l) { return l.obj == obj; });
  if (it == m_lines.end()) return;
  const int index = static_cast<int>(it - m_lines.begin());
  m_lines.erase(it);
  if (m_selection == index) m_selection = -1;
  else if (m_selection > index) --m_selection;
  Show();
}

// A null document empties the list.
void QExplorer::LoadDocument(CDocument* doc) { LoadObjects(doc && m_actions ? m_actions->ObjectsOf(doc) : nullptr); }

void QExplorer::LoadObjects(CSoucastky* objects) {
  // Refilling makes the list report selection changes: they are not the user's.
  m_reacting = false;
  // Read before refilling, so the list can keep its scroll position; the selection is dropped.
  const int top = m_list ? m_list->GetTopIndex() : 0;
  m_lines.clear();
  m_selection = -1;
  if (objects)
    for (int i = 0; i < objects->GetCount(); ++i) {
      CDrawObj* obj = objects->GetAt(i);
      if (!obj) continue;
      const CString label = LineOf(obj);
      if (!label.IsEmpty()) m_lines.push_back({label, obj});
    }
  if (m_list) m_list->ShowLines(m_lines, m_selection, top);
  m_reacting = true;
}

// Unlike LoadObjects, this leaves an unchanged list alone and keeps the selection by object, not
// by index.
void QExplorer::RefreshLines(CSoucastky* objects) {
  std::vector<ExplorerLine> lines;
  if (objects)
    for (int i = 0; i < objects->GetCount(); ++i) {
      CDrawObj* obj = objects->GetAt(i);
      if (!obj) continue;
      const CString label = LineOf(obj);
      if (!label.IsEmpty()) lines.push_back({label, obj});
    }
  // The sizes are compared first because std::equal reads as many old lines as there are new ones.
  const bool same = lines.size() == m_lines.size() &&
                    std::equal(lines.begin(), lines.end(), m_lines.begin(), [](const ExplorerLine& a, const ExplorerLine& b) {
                      return a.obj == b.obj && a.text == b.text;
                    });
  if (same) return;
  // Taken before m_lines is replaced, since the index refers to the old lines.
  CDrawObj* selected = m_selection >= 0 && m_selection < static_cast<int>(m_lines.size())
                           ? m_lines[static_cast<size_t>(m_selection)].obj
                           : nullptr;
  m_lines = std::move(lines);
  m_selection = -1;
  for (size_t i = 0; selected && i < m_lines.size(); ++i)
    if (m_lines[i].obj == selected) m_selection = static_cast<int>(i);
  Show();
}

void QExplorer::ReloadActiveView() {
  if (m_actions) LoadObjects(m_actions->ActiveObjects());
}

void QExplorer::SelectObject(CDrawObj* obj) {
  int index = -1;
  if (obj) {
    auto it = std::find_if(m_lines.begin(), m_lines.end(), [obj](const ExplorerLine& l) { return l.obj == obj; });
    // An object without a line leaves the selection as it was; null clears it.
    if (it == m_lines.end()) return;
    index = static_cast<int>(it - m_lines.begin());
  }
  m_selection = index;
  const bool reacting = m_reacting;
  m_reacting = false;
  if (m_list) m_list->ShowSelection(index);
  m_reacting = reacting;
}

void QExplorer::OnSelectionChanged(int index) {
  // What the list reports while it is refilled is not the user's choice.
  if (!m_reacting) return;
  m_selection = index >= 0 && index < static_cast<int>(m_lines.size()) ? index : -1;
  if (!m_actions) return;
  if (CDrawObj* obj = Selected()) m_actions->ShowObjectInView(obj);
}

void QExplorer::OnDoubleClick() {
  if (CDrawObj* obj = Selected(); obj && m_actions) m_actions->ShowProperties(obj);
}

void QExplorer::OnDeleteKey() {
  // The selected line only permits the deletion; what goes is decided by DeleteSelection, which
  // gets no object.
  if (Selected() && m_actions) m_actions->DeleteSelection();
}

void QExplorer::OnDragged(int source, int mark) {
  const int count = static_cast<int>(m_lines.size());
  if (mark < 0 || source < 0 || source >= count || mark >= count) return;
  // The mark stands above its line: a line dropped on itself or on the line after it is
  // already where it would go.
  if (mark == source || mark == source + 1) return;
  CDrawObj* a = LiveObject(source);
  CDrawObj* b = LiveObject(mark);
  if (!a || !b) return;
  // The drawing puts the dragged object just before the target's; the list does the
  // same with the dragged line, so both show one order until the next reload.
  if (m_actions) m_actions->SwitchTwoObjects(a, b);
  const ExplorerLine moved = m_lines[source];
  m_lines.erase(m_lines.begin() + source);
  // Erasing a line above the mark shifts the target up by one. In A B C D E, source 1 and mark 4
  // give A C D B E; source 3 and mark 1 give A D B C E.
  const int to = source < mark ? mark - 1 : mark;
  m_lines.insert(m_lines.begin() + to, moved);
  m_selection = to;
  Show();
}

bool QExplorer::CanMoveBackwards() const { return Selected() && m_selection > 0; }

bool QExplorer::CanMoveForward() const { return Selected() && m_selection < static_cast<int>(m_lines.size()) - 1; }

void QExplorer::MoveBackwards() {
  CDrawObj* obj = Selected();
  if (!obj || !CanMoveBackwards() || !m_actions) return;
  m_actions->MoveBackwards(obj);
  // Reloading clears the selection, so the object fetched beforehand is selected again at its new
  // line, without ShowObjectInView being called.
  ReloadActiveView();
  SelectObject(obj);
}

void QExplorer::MoveForward() {
  CDrawObj* obj = Selected();
  if (!obj || !CanMoveForward() || !m_actions) return;
  m_actions->MoveForward(obj);
  ReloadActiveView();
  SelectObject(obj);
}

/*
 * Edits a list of object pointers and walks it in depth, counting an object as child 0 and its
 * children from 1. Each insertion or removal takes a fresh number from one process-wide counter.
 * The forward iterator only keeps a position and leaves the step to the list; the backward one
 * steps by itself, from the last child of the last object.
 */
#include "documents/CSoucastky.h"

#include <algorithm>
#include <stdexcept>

#include "drawing/DRAWOBJ.h"

unsigned long long CSoucastky::s_versions = 0;

int CSoucastky::Find(const CDrawObj* obj) const {
  auto it = std::find(m_objects.begin(), m_objects.end(), obj);
  return it == m_objects.end() ? -1 : static_cast<int>(it - m_objects.begin());
}

bool CSoucastky::IsObjectFirstLast(const CDrawObj* obj, bool first) const {
  const int i = Find(obj);
  if (i < 0) return false;
  return first ? i == 0 : i == GetUpperBound();
}

void CSoucastky::InsertAt(int index, CDrawObj* obj) {
  if (index < 0 || index > GetCount()) throw std::out_of_range("CSoucastky::InsertAt");
  m_objects.insert(m_objects.begin() + index, obj);
  m_version = NextVersion();
}

void CSoucastky::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) throw std::out_of_range("CSoucastky::RemoveAt");
  m_objects.erase(m_objects.begin() + index);
  m_version = NextVersion();
}

// Null comes back for a hole as well as past the end; only a hole moves the position on.
CDrawObj* CSoucastky::GetNext(POSITION_DEEP& pos) const {
  if (pos.index < 0 || pos.index >= GetCount()) return nullptr;
  CDrawObj* obj = m_objects[static_cast<std::size_t>(pos.index)];
  if (!obj) {  // a hole in the list ends nothing: step over it
    ++pos.index;
    pos.child = 0;
    return nullptr;
  }
  CDrawObj* result = pos.child == 0 ? obj : obj->GetChild(pos.child);
  ++pos.child;
  if (!obj->HasChild(pos.child)) {
    ++pos.index;
    pos.child = 0;
  }
  return result;
}

CDrawObj* QIter_Deep_Fw::GetNext() {
  POSITION_DEEP pos{m_index, m_child};
  CDrawObj* result = m_list ? m_list->GetNext(pos) : nullptr;
  m_index = pos.index;
  m_child = pos.child;
  return result;
}

QIter_Deep_Bw::QIter_Deep_Bw(CSoucastky* list) : m_list(list) {
  m_index = list ? list->GetUpperBound() : -1;
  if (m_index >= 0) {
    CDrawObj* last = list->GetAt(m_index);
    m_child = last ? last->GetChildrenCount() : 0;
  }
}

CDrawObj* QIter_Deep_Bw::GetNext() {
  if (!m_list || m_index < 0 || m_index >= m_list->GetCount()) return nullptr;
  CDrawObj* obj = m_list->GetAt(m_index);
  // An object with two children gives child 2, child 1 and, at 0, itself; only then does the walk
  // turn to the entry before.
  if (m_child > 0 && obj) return obj->GetChild(m_child--);
  if (m_index > 0) {
    CDrawObj* earlier = m_list->GetAt(m_index - 1);
    m_child = earlier ? earlier->GetChildrenCount() : 0;
  }
  --m_index;
  return obj;
}

/*
 * Keeps an ordered list of drawing-object pointers; lookups compare addresses, and positions run
 * from 0 to the count minus one.
 */
#include "CSoucastky.h"

#include <algorithm>
#include <stdexcept>

int CSoucastky::Find(const CDrawObj* obj) const {
  auto it = std::find(m_objects.begin(), m_objects.end(), obj);
  return it == m_objects.end() ? -1 : static_cast<int>(it - m_objects.begin());
}

// An unlisted object is neither first nor last, and a sole object is both.
bool CSoucastky::IsObjectFirstLast(const CDrawObj* obj, bool first) const {
  const int i = Find(obj);
  if (i < 0) return false;
  return first ? i == 0 : i == GetUpperBound();
}

// An index equal to the count appends.
void CSoucastky::InsertAt(int index, CDrawObj* obj) {
  if (index < 0 || index > GetCount()) throw std::out_of_range("CSoucastky::InsertAt");
  m_objects.insert(m_objects.begin() + index, obj);
}

void CSoucastky::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) throw std::out_of_range("CSoucastky::RemoveAt");
  m_objects.erase(m_objects.begin() + index);
}

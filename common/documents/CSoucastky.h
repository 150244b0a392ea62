#pragma once
// A list of drawing objects: order significant, duplicates possible. The list does not
// own its objects; the layer that holds it does.
#include <cstddef>
#include <vector>

class CDrawObj;

// Position of a deep walk: the object's index in the list and the child number
// (0 = the object itself, 1 and up = its children).
struct POSITION_DEEP {
  int index = 0;
  int child = 0;
};

class CSoucastky {
 public:
  CSoucastky() : m_version(NextVersion()) {}
  CSoucastky(const CSoucastky& other) : m_objects(other.m_objects), m_version(NextVersion()) {}
  CSoucastky& operator=(const CSoucastky& other) {
    m_objects = other.m_objects;
    m_version = NextVersion();
    return *this;
  }

  // A number that changes whenever the entries change: no two states of any list,
  // over the whole process, share one. A holder of what it learnt from the list (a
  // count of selected objects) compares it.
  unsigned long long GetVersion() const { return m_version; }

  int GetCount() const { return static_cast<int>(m_objects.size()); }
  int GetUpperBound() const { return GetCount() - 1; }
  bool IsEmpty() const { return m_objects.empty(); }
  // The object at an index from 0; an index outside the list throws std::out_of_range.
  CDrawObj* GetAt(int index) const { return m_objects.at(static_cast<std::size_t>(index)); }
  // Index of the first occurrence, -1 when absent.
  int Find(const CDrawObj* obj) const;
  // At the first occurrence: whether it is the first (first) or the last (!first) entry.
  bool IsObjectFirstLast(const CDrawObj* obj, bool first) const;

  void Add(CDrawObj* obj) {
    m_objects.push_back(obj);
    m_version = NextVersion();
  }
  // Inserts before the index; index = count appends.
  void InsertAt(int index, CDrawObj* obj);
  void RemoveAt(int index);
  void RemoveAll() {
    m_objects.clear();
    m_version = NextVersion();
  }

  // One step of the deep walk (each object, then its children); a walk starts at (0, 0).
  CDrawObj* GetNext(POSITION_DEEP& pos) const;

 private:
  static unsigned long long NextVersion() { return ++s_versions; }

  std::vector<CDrawObj*> m_objects;
  unsigned long long m_version;
  static unsigned long long s_versions;
};

// Deep walk of a list forward (drawing order: each parent before its children).
class QIter_Deep_Fw {
 public:
  explicit QIter_Deep_Fw(CSoucastky* list) : m_list(list) {}
  CDrawObj* GetNext();

 private:
  int m_child = 0;
  int m_index = 0;
  CSoucastky* m_list;
};

// Deep walk of a list backward (hit-test order: topmost first, children before their parent).
class QIter_Deep_Bw {
 public:
  explicit QIter_Deep_Bw(CSoucastky* list);
  CDrawObj* GetNext();

 private:
  int m_child = 0;
  int m_index = 0;
  CSoucastky* m_list;
};

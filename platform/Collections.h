/*
 * Wraps a std::vector and a std::map of texts behind int indexes and counts, and gives a base
 * class that reports its class name. Access by index in the list goes through Index, which refuses
 * negative values and turns the rest into size_t, while vector::at refuses those past the end.
 * SetAtGrow and InsertAt accept an index past the end and grow the list instead.
 */
#pragma once
// Small collections and the common object base.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "CString.h"

// Base of objects that can tell their class name at run time.
class CObject {
 public:
  virtual ~CObject() = default;
  // The class name without namespace decoration, e.g. "CElem".
  virtual CString GetRuntimeClassName() const;
};

// An ordered list of texts. Access outside the list throws std::out_of_range.
class CStringArray {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetCount() const { return GetSize(); }
  // Gives -1 for an empty list, so a loop from 0 up to and including it does not run.
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_items.empty(); }
  int Add(const CString& s) { m_items.push_back(s); return GetSize() - 1; }
  void Append(const CStringArray& other) { m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end()); }
  const CString& GetAt(int i) const { return m_items.at(Index(i)); }
  CString& ElementAt(int i) { return m_items.at(Index(i)); }
  void SetAt(int i, const CString& s) { m_items.at(Index(i)) = s; }
  void SetAtGrow(int i, const CString& s);
  void InsertAt(int i, const CString& s, int count = 1);
  void RemoveAt(int i, int count = 1);
  void RemoveAll() { m_items.clear(); }
  void SetSize(int n) { m_items.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  const CString& operator[](int i) const { return GetAt(i); }
  CString& operator[](int i) { return ElementAt(i); }
  bool operator==(const CStringArray& o) const { return m_items == o.m_items; }

  std::vector<CString>::const_iterator begin() const { return m_items.begin(); }
  std::vector<CString>::const_iterator end() const { return m_items.end(); }
  std::vector<CString>::iterator begin() { return m_items.begin(); }
  std::vector<CString>::iterator end() { return m_items.end(); }

 private:
  // Without this check -1 would become the largest size_t, and idx + 1 in SetAtGrow would wrap
  // round to 0.
  static size_t Index(int i) {
    if (i < 0) throw std::out_of_range("CStringArray index");
    return static_cast<size_t>(i);
  }
  std::vector<CString> m_items;
};

// A map from text to text.
class CMapStringToString {
 public:
  bool Lookup(const wchar_t* key, CString& value) const;
  void SetAt(const wchar_t* key, const wchar_t* value) { m_map[CString(key)] = CString(value); }
  // Adds the key with a default CString when it is missing, so even reading through it can change
  // GetCount; Lookup adds nothing.
  CString& operator[](const wchar_t* key) { return m_map[CString(key)]; }
  bool RemoveKey(const wchar_t* key) { return m_map.erase(CString(key)) > 0; }
  void RemoveAll() { m_map.clear(); }
  int GetCount() const { return static_cast<int>(m_map.size()); }
  bool IsEmpty() const { return m_map.empty(); }
  std::map<CString, CString>::const_iterator begin() const { return m_map.begin(); }
  std::map<CString, CString>::const_iterator end() const { return m_map.end(); }

 private:
  std::map<CString, CString> m_map;
};

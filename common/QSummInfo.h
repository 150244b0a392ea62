#pragma once
// The summary of a diagram or of a page: a memo and named fields (iterated in key order)
// that title-block texts read. Fields whose names begin with "_" are the program's own
// (page number, page name, scale, sheet numbers, file name ...).
#include <map>

#include "CString.h"

class CMarkup;

class QSummInfo {
 public:
  QSummInfo() = default;
  QSummInfo(const QSummInfo&) = default;
  QSummInfo& operator=(const QSummInfo&) = default;
  virtual ~QSummInfo() = default;

  const CString& GetMemo() const { return m_memo; }
  void SetMemo(const CString& memo) { m_memo = memo; }
  bool GetDirty() const { return m_changed; }
  void SetDirty(bool changed) { m_changed = changed; }

  // The field's value; an absent field is added with an empty value.
  CString GetItem(const CString& name) { return m_fields[name]; }
  // The page name ("_pa"), empty when absent (nothing is added).
  CString GetPageAbbr() const {
    auto it = m_fields.find(L"_pa");
    return it == m_fields.end() ? CString() : it->second;
  }
  // All fields, ordered by exact comparison of their names.
  const std::map<CString, CString>& GetFields() const { return m_fields; }

  // A user field from the user interface: names beginning with "_" are refused, except "_pa".
  void SetElement(const CString& name, const CString& value);
  void SaveToXml(CMarkup* writer) const;
  void FromXml(CMarkup* reader);

 private:
  CString m_memo;
  bool m_changed = false;
  std::map<CString, CString> m_fields;
};

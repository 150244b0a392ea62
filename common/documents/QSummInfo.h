#pragma once
// The summary of a diagram or of a page: a memo and named fields (iterated in key order)
// that title-block texts read. Fields whose names begin with "_" are the program's own
// (page number, page name, scale, sheet numbers, file name ...); the user cannot set them,
// and none of their setters marks the summary changed.
#include <map>

#include "CString.h"
#include "Collections.h"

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
  const CString& GetPageAbbr() const {
    static const CString none;
    auto it = m_fields.find(L"_pa");
    return it == m_fields.end() ? none : it->second;
  }
  // All fields, ordered by exact comparison of their names.
  const std::map<CString, CString>& GetFields() const { return m_fields; }

  // A user field from the user interface: names beginning with "_" are refused, except
  // "_pa". A different value marks the summary changed.
  void SetElement(const CString& name, const CString& value);
  void SetAuthor(const CString& author) { m_fields[L"author"] = author; }
  void SetDate(const CString& date) { m_fields[L"date"] = date; }

  // System fields.
  void SetPageCount(int count);
  void SetPageOrdinary(int number);
  void SetPageOrdinaryTb(int number);
  void SetPageCurrentSheet(int number);
  void SetPageCurrentSheetCount(int count);
  void SetPageAbbr(const CString& name) { m_fields[L"_pa"] = name; }
  void SetPageAbbr(CString&& name) { m_fields[L"_pa"] = std::move(name); }
  void SetDimUnit(const CString& unit) { m_fields[L"_du"] = unit; }
  // "1:N" for a scale N > 0, "N:1" for a scale -N, empty for 0.
  void SetPageScale(int scale);
  // "_file" (the file name without extension) and "_path"; an empty path changes nothing.
  void SetDocumentPath(const CString& path);
  // Empties "_pcs" and "_pcsc" (the fields remain).
  void ClearPcsPcsc();

  // Adds every wanted name (trailing blanks removed) that is missing, with an empty value.
  void SetFieldsWanted(const CStringArray& names);
  // Removes the empty user fields the list does not name and adds the missing names.
  void Remove_Fields_Not_Here_And_Empty_And_Add_Missing(const CStringArray& names);

  // Adds the element "summary" at the writer's level (not "_path", "_file", "_pc").
  void SaveToXml(CMarkup* writer) const;
  // Reads the child "summary" of the reader's current element, also in its older form.
  void FromXml(CMarkup* reader);

 private:
  CString m_memo;
  bool m_changed = false;
  std::map<CString, CString> m_fields;
};

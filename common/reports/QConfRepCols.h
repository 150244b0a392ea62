#pragma once
// A named list of report columns. The columns are shared: copies of the list, a report
// page and the diagram's configuration may hold the same column objects.
#include <memory>
#include <vector>

#include "CString.h"
#include "reports/QBillColumn.h"

class CMarkup;

class QConfRepCols {
 public:
  QConfRepCols() = default;
  QConfRepCols(const QConfRepCols&) = default;
  QConfRepCols& operator=(const QConfRepCols&) = default;
  virtual ~QConfRepCols() = default;

  const CString& GetName() const { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  bool HasElems() const { return !m_columns.empty(); }
  void Add(std::shared_ptr<QBillColumn> column) { m_columns.push_back(std::move(column)); }
  // Removes the columns; the name stays.
  void Clear() { m_columns.clear(); }
  // True when a column's caption equals the text exactly.
  bool ContainsExtName(const CString& name) const;
  const std::vector<std::shared_ptr<QBillColumn>>& GetColumns() const { return m_columns; }
  void SetColumns(const std::vector<std::shared_ptr<QBillColumn>>& columns) { m_columns = columns; }

  // One "Coll" element per column at the writer's level: "name_ext", "name_int", "align".
  void SaveToXmlInner(CMarkup* writer) const;
  // Nothing for an empty list; else the element named tag holding the "Coll" elements.
  void SaveToXml(CMarkup* writer, const CString& tag) const;
  // Reads the "BillColl" (older name) or "Coll" children of the reader's current element
  // and appends their columns as AddRead does. The list is not cleared first.
  void LoadFromXml(CMarkup* reader);
  // Appends a column read from a file: the short-name column ("_pa") always takes its
  // translated caption, and a column whose caption (as read or as translated) the list
  // holds already is skipped, so that a list reads back the same after it is written.
  // False when skipped.
  bool AddRead(const CString& nameInt, const CString& nameExt, int align);

 private:
  std::vector<std::shared_ptr<QBillColumn>> m_columns;
  CString m_name;
};

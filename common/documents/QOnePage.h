#pragma once
// One entry of a diagram's page list: a drawing page, or a report page (a bill of
// materials or a list) laid out on sheets of its own. Entries are small values that share
// the page they hold: a page lives while its collection lists it or anything else (a view,
// an undo step) still holds an entry or a pointer of it.
#include <memory>

#include "CString.h"
#include "foundation/QPaperSize.h"

class CDC;
class CPrintInfo;
class QCollectionPages;
class QDocSxe;
class QOnePageProps;
class QReportPage;
class QSummInfo;

// The kinds of page of a diagram.
enum TypesOfPages : int {
  PAGE_TYPE_DRAWING = 1,
  PAGE_TYPE_LOP = 2,  // list of pages
  PAGE_TYPE_BOM = 3,  // bill of materials
  PAGE_TYPE_LOW = 4,  // list of wires
  PAGE_TYPE_LOC = 5,  // list of cables
  PAGE_TYPE_LOT = 6,  // list of terminals
};

class QOnePage {
 public:
  QOnePage() = default;
  // A drawing page.
  explicit QOnePage(std::shared_ptr<QDocSxe> page);
  // A new report of that kind; no report for a kind the program cannot build (logged).
  explicit QOnePage(TypesOfPages type);
  // A report page made elsewhere.
  explicit QOnePage(std::shared_ptr<QReportPage> report);

  // The kind of page; a drawing page also for an entry that holds nothing.
  TypesOfPages GetType() const { return m_type; }
  bool IsEmpty() const { return !m_page && !m_report; }
  QDocSxe* GetDoc() const { return m_page.get(); }
  const std::shared_ptr<QDocSxe>& GetDocShared() const { return m_page; }
  QReportPage* GetReport() const { return m_report.get(); }
  const std::shared_ptr<QReportPage>& GetReportShared() const { return m_report; }

  // The drawing page's name, else the report page's, else "unknown Q".
  CString GetName() const;
  // The page's properties; null for an empty entry.
  QOnePageProps* GetProps() const;
  // The summary of the page's properties; null (logged) for an empty entry.
  QSummInfo* GetSummInfo() const;
  // The page copies the fields of the summary; logged for an empty entry.
  void SetSummary(const QSummInfo* summary, QCollectionPages* pages) const;
  // The page's orientation; portrait for an empty entry.
  EnumPageOri GetPageOri() const;
  void RecalculatePageSize(QCollectionPages* pages) const;
  void AddSysVarsToSummary(QCollectionPages* pages) const;
  // Whether the page's own title-block placement is switched on; false for an empty entry.
  bool GetShowTb() const;
  // End of a print job: the page's summary forgets its page numbers; a report page then
  // ends its printing.
  void OnEndPrinting(CDC* dc, CPrintInfo* info) const;

 private:
  TypesOfPages m_type = PAGE_TYPE_DRAWING;
  std::shared_ptr<QDocSxe> m_page;
  std::shared_ptr<QReportPage> m_report;
};

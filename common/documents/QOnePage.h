#pragma once
// One entry of a diagram's page list: a drawing page, or a report page (a bill of
// materials or a list) laid out on sheets of its own. Entries are copied freely: the pages
// themselves are shared.
#include <memory>

class QDocSxe;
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

  TypesOfPages GetType() const { return m_type; }
  QDocSxe* GetDoc() const { return m_page.get(); }
  QReportPage* GetReport() const { return m_report.get(); }
  const std::shared_ptr<QReportPage>& GetReportShared() const { return m_report; }
  // The summary of the drawing page, or the page properties' summary of a report page;
  // null for an empty entry.
  QSummInfo* GetSummInfo() const;

 private:
  TypesOfPages m_type = PAGE_TYPE_DRAWING;
  std::shared_ptr<QDocSxe> m_page;
  std::shared_ptr<QReportPage> m_report;
};

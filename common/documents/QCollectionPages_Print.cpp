// Sheets and printing of a multi-page diagram: printed page numbers mapped to pages and
// sheets, the page numbers of title blocks and of the list of pages, the paper of each
// page, and the report pages driven through a print job.
//
// A drawing page counts the sheets it prints on at its print zoom, both for the length of
// the print job and for finding the page of a printed page number: one count for both, so
// that no sheet is lost or printed twice at any zoom.
#include "DC.h"
#include "PrintInfo.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QSummInfo.h"
#include "foundation/QLogger.h"
#include "reports/QReportPage.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QCollectionPages";
void Log(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// The printed sheets of a page; a report page counts only with reports.
int SheetsOf(const QOnePage& entry, bool reports) {
  if (QDocSxe* page = entry.GetDoc()) {
    int across = 1;
    int down = 1;
    page->GetNumberOfPagesReal(across, down);
    return across * down;
  }
  if (const QReportPage* report = entry.GetReport()) return reports ? report->GetNumberOfPages() : 0;
  return 0;
}

// The page numbers a page takes in title blocks and the list of pages: one for a drawing
// page, one for each printed page of a report page.
int NumbersOf(const QOnePage& entry) {
  if (const QReportPage* report = entry.GetReport()) return report->GetNumberOfPages();
  return entry.GetDoc() ? 1 : 0;
}

}  // namespace

int QCollectionPages::GetNumberOfSectors() {
  int total = 0;
  for (const QOnePage& entry : m_pages) {
    if (QSummInfo* summary = entry.GetSummInfo()) summary->SetPageCurrentSheet(total + 1);
    total += SheetsOf(entry, true);
  }
  return total;
}

void QCollectionPages::GetNumberOfPagesReal(int index, int& across, int& down) const {
  const QOnePage entry = GetAt(index);
  across = 0;
  down = 0;
  if (QDocSxe* page = entry.GetDoc()) {
    page->GetNumberOfPagesReal(across, down);
  } else if (const QReportPage* report = entry.GetReport()) {
    report->GetNumberOfPagesReal(across, down);
  } else {
    Log(__LINE__);
  }
}

void QCollectionPages::PrintPageToIndex(int printedPage, bool reports, int& index, int& sheet) const {
  int before = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const int sheets = SheetsOf(m_pages[static_cast<size_t>(i)], reports);
    if (sheets > 0 && printedPage > before && printedPage <= before + sheets) {
      index = i;
      sheet = printedPage - before;
      return;
    }
    before += sheets;
  }
  Log(__LINE__);
  index = 0;
  sheet = 0;
}

void QCollectionPages::IndexToPrintPage(int index, bool reports, int& first, int& last) const {
  if (index < 0 || index >= GetCount()) return;
  int before = 0;
  for (int i = 0; i < index; ++i) before += SheetsOf(m_pages[static_cast<size_t>(i)], reports);
  first = before + 1;
  last = before + SheetsOf(m_pages[static_cast<size_t>(index)], reports);
}

int QCollectionPages::GetPcs(int printedPage) const {
  int printed = 0;
  int numbers = 0;
  for (const QOnePage& entry : m_pages) {
    const int sheets = SheetsOf(entry, true);
    if (printedPage > printed && printedPage <= printed + sheets)
      return entry.GetReport() ? numbers + (printedPage - printed) : numbers + 1;
    printed += sheets;
    numbers += NumbersOf(entry);
  }
  return 0;
}

int QCollectionPages::GetPcsc() const {
  int numbers = 0;
  for (const QOnePage& entry : m_pages) numbers += NumbersOf(entry);
  return numbers;
}

int QCollectionPages::Get_Page_Paper_Format(int index) const {
  const QOnePage entry = GetAt(index);
  if (const QDocSxe* page = entry.GetDoc()) return page->Get_Page_Print_Settings().GetPaperSizeEnum();
  if (const QReportPage* report = entry.GetReport()) {
    if (const short own = report->GetProps()->GetPaperSize()) return own;
    if (const short reports = m_printReportsSettings.GetPaperSizeEnum()) return reports;
  }
  Log(__LINE__);
  return m_printSettings.GetPaperSizeEnum();
}

void QCollectionPages::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  if (!info) {
    Log(__LINE__);
    return;
  }
  for (int i = 0; i < GetCount(); ++i)
    if (QReportPage* report = m_pages[static_cast<size_t>(i)].GetReport())
      report->OnBeginPrinting(dc, info, this, static_cast<short>(Get_Page_Paper_Format(i)));
  info->SetMaxPage(static_cast<UINT>(GetNumberOfSectors()));
  Insert_Pcs_Into_Lop();
}

void QCollectionPages::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  for (const QOnePage& entry : m_pages) entry.OnEndPrinting(dc, info);
}

void QCollectionPages::Insert_Pcs_Into_Lop() {
  int numbers = 0;
  for (const QOnePage& entry : m_pages) {
    if (QSummInfo* summary = entry.GetSummInfo()) summary->SetPageCurrentSheet(numbers + 1);
    numbers += NumbersOf(entry);
  }
  for (const QOnePage& entry : m_pages) {
    QReportPage* report = entry.GetReport();
    if (!report || report->GetTypeOfPage() != PAGE_TYPE_LOP) continue;
    report->ReloadFromDoc(this, true);
    report->RefreshGrid(this, nullptr, true);
  }
}

void QCollectionPages::Prepare_Reports_For_Printing() {
  for (const QOnePage& entry : m_pages) {
    if (QReportPage* report = entry.GetReport()) {
      report->ReloadFromDoc(this, true);
      report->RefreshGrid(this, nullptr, true);
    }
  }
}

// QSxeDoc: printing a multi-page diagram. The page collection numbers the print pages
// (which page and which sheet of it each one is); the document sets the printer up for
// each page's paper and orientation, maps the device context to tenths of a millimetre
// at the page's print zoom, shows the sheet's part of a drawing page through a clip, and
// lets a report page print itself.
#include <algorithm>

#include "DC.h"
#include "PrintInfo.h"
#include "Region.h"
#include "documents/QDocSxe.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QUtilsDraw.h"
#include "reports/QReportPage.h"
#include "views/MissingTitleBlocks.h"
#include "views/QSxeDoc.h"

namespace {

// Callers pass their own __LINE__, so an entry in the log points at the branch that gave up.
void LogPrint(int line) { QLogger::Log(10, CString(), QSxeDoc::kLogSource, line, QLogger::GetProductVersion()); }

}  // namespace

void QSxeDoc::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  // -1 means nothing has been pushed yet, so the first sheet sets orientation and paper. Without
  // the reset, a new job would compare against the last sheet of the job before and could skip a
  // setting it needs.
  m_cachedPaperFormat = -1;
  m_cachedOrientation = -1;
  m_pages.OnBeginPrinting(dc, info);
  // Taken before the first sheet, because PrepareDCForPrinting makes each printed page the current
  // one. RestorePageAfterPrinting goes back to this index.
  m_pageBeforePrinting = GetCurrentPageIndex();
  ReportMissingTitleBlocks(m_pages, kLogSource);
}

void QSxeDoc::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  RestorePageAfterPrinting();
  m_pages.OnEndPrinting(dc, info);
}

void QSxeDoc::GetCurrentPrintPage(CPrintInfo* info) const {
  if (!info) return;
  int first = 1, last = 1;
  m_pages.IndexToPrintPage(GetCurrentPageIndex(), true, first, last);
  // Print pages count from 1, so a result of 0 or less still starts the job at sheet 1.
  info->m_nCurPage = static_cast<UINT>(std::max(1, first));
}

int QSxeDoc::GetPageOrientation(int index) const {
  const QOnePage entry = m_pages.GetAt(index);
  if (const QDocSxe* page = entry.GetDoc()) return page->Get_Page_Print_Settings().GetOrientation();
  if (const QReportPage* report = entry.GetReport()) return report->GetPrintOri(&m_pages);
  LogPrint(__LINE__);
  return 0;
}

void QSxeDoc::SetupPrinterForPage(CDC* dc, CPrintInfo* info, bool currentPageMode) {
  if (!info) {
    LogPrint(__LINE__);
    return;
  }
  int index = 0, sheet = 0;
  m_pages.PrintPageToIndex(static_cast<int>(info->m_nCurPage), !currentPageMode, index, sheet);
  // PrintPage splits the sheet number by m_sheetsAcross, so this has to run first for the same
  // sheet. A report leaves the old values standing, as its branch does not read them.
  if (m_pages.GetAt(index).GetDoc()) m_pages.GetNumberOfPagesReal(index, m_sheetsAcross, m_sheetsDown);
  // Each change resets the printer: only what differs from the page before is pushed.
  const int orientation = GetPageOrientation(index);
  if (orientation != m_cachedOrientation) {
    QUtilsDraw::SetupPrinterOri(static_cast<EnumPageOri>(orientation), dc);
    m_cachedOrientation = orientation;
  }
  const int paper = m_pages.Get_Page_Paper_Format(index);
  if (paper != m_cachedPaperFormat) {
    QUtilsDraw::SetupPrinterPaperFormat(static_cast<short>(paper), dc);
    m_cachedPaperFormat = paper;
  }
  m_pages.GetPrinterSettings()->Init_From_Default_Printer();
}

void QSxeDoc::PrepareDCForPrinting(CDC* dc, CPrintInfo* info, bool currentPageMode) {
  if (!dc || !info) {
    LogPrint(__LINE__);
    return;
  }
  int index = 0, sheet = 0;
  m_pages.PrintPageToIndex(static_cast<int>(info->m_nCurPage), !currentPageMode, index, sheet);
  // Quietly: the panes do not follow the pages of a print.
  m_pages.SetCurrentPage(index);
  // The mode comes first because the fixed mapping modes ignore the extents set below.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
  QDocSxe* page = GetPageDoc(GetCurrentPageIndex());
  m_printRatio = page ? page->GetRatioTisk() : 100;
  // An inch is 254 tenths of a millimetre. At ratio 100 the extent is 254 units to the inch, which
  // is true size; at 50 it is 508, so the drawing comes out half as large. A report page has no
  // drawing document and takes 100.
  dc->SetWindowExt(25400 / m_printRatio, 25400 / m_printRatio);
  // A provisional origin: PrintPage sets its own for drawing documents and reports.
  dc->SetWindowOrg(-50, -50);
}

void QSxeDoc::ClipToSheet(CDC* dc, const CPoint& origin, const CRect& printable) {
  const int r = m_printRatio;
  // Paper size turned into drawing units: 1900 wide at ratio 50 covers 1900 * 100 / 50 = 3800
  // units, and 15 more let the sheet run slightly past its edge.
  CRect clip(origin.x, origin.y, origin.x + printable.Width() * 100 / r + 15,
             origin.y + printable.Height() * 100 / r + 15);
  // Clip regions are in device units, so the window and viewport origins must be final before this
  // conversion.
  dc->LPtoDP(&clip);
  clip.NormalizeRect();
  CRgn region;
  region.CreateRectRgnIndirect(&clip);
  dc->SelectClipRgn(&region);
}

void QSxeDoc::PrintPage(CDC* dc, CPrintInfo* info, CView* /*view*/, bool currentPageMode) {
  if (!dc || !info) {
    LogPrint(__LINE__);
    return;
  }
  const int printPage = static_cast<int>(info->m_nCurPage);
  int index = 0, sheet = 0;
  m_pages.PrintPageToIndex(printPage, !currentPageMode, index, sheet);
  const QPrinterSettings* printer = m_pages.GetPrinterSettings();
  const QOnePage entry = m_pages.GetAt(index);
  if (QSummInfo* summary = entry.IsEmpty() ? nullptr : entry.GetSummInfo()) {
    // Title blocks show the running sheet and the count of sheets.
    summary->SetPageCurrentSheet(m_pages.GetPcs(printPage));
    summary->SetPageCurrentSheetCount(m_pages.GetPcsc());
  }
  if (QDocSxe* page = entry.GetDoc()) {
    // Keeps the divisor of the split below at 1 or more.
    const int across = std::max(1, m_sheetsAcross);
    const int row = MyDivision(sheet, across);
    const int column = MyModulo(sheet, across);
    CRect printable;
    CPoint offset;
    const QPagePrintSettings print = page->Get_Page_Print_Settings();
    QUtilsDraw::Get_Intersection_PA_DA(printable, offset, page->Get_Page_Size_Settings().GetMargins(),
                                       print.GetSheetSize(), printer, print.GetOrientation() == PAGE_ORI_LANDSCAPE,
                                       false);
    const int r = m_printRatio;
    // Row and column count from 1 here. With a printable width of 1900 at ratio 50, column 2
    // starts at 1900 * 1 * 100 / 50 = 3800 and column 1 at 0.
    const CPoint origin(printable.Width() * (column - 1) * 100 / r, printable.Height() * (row - 1) * 100 / r);
    dc->SetWindowOrg(origin);
    // Tenths of a millimetre to pixels: a distance of 50 at 600 dpi is 50 * 600 / 254 = 118.
    dc->SetViewportOrg((printable.left - offset.x) * dc->GetDeviceCaps(LOGPIXELSX) / 254,
                       (printable.top - offset.y) * dc->GetDeviceCaps(LOGPIXELSY) / 254);
    ClipToSheet(dc, origin, printable);
    // Runs after the sheet numbers went into the summary and before Draw, so texts that depend on
    // them are resolved for this sheet.
    page->ResolveTexts();
  }
  if (entry.GetDoc() || entry.GetType() == PAGE_TYPE_DRAWING) {
    Draw(dc, nullptr, nullptr, false, false, 1);
    return;
  }
  QReportPage* report = entry.GetReport();
  if (!report) return;
  const UINT printing = info->m_nCurPage;
  // The report gets the number of its own sheet, not that of the job: if print page 7 is sheet 2
  // of the report, it sees 2. The job's number is put back afterwards, since the caller's print
  // information is shared.
  info->m_nCurPage = static_cast<UINT>(sheet);
  QPrinterSettings paper;
  paper.InitFromCDC(dc);
  CRect printable;
  CPoint offset;
  QUtilsDraw::Get_Intersection_PA_DA(printable, offset, m_pages.GetSettingsPage()->GetPageMargins(),
                                     m_pages.Get_Print_Reports_Settings().GetPA(), &paper,
                                     report->GetPrintOri(&m_pages) == PAGE_ORI_LANDSCAPE, false);
  // The logical point at offset falls on device pixel (0, 0), replacing the origin
  // PrepareDCForPrinting left.
  dc->SetWindowOrg(offset);
  dc->SetViewportOrg(0, 0);
  report->PrintReport(dc, info, &m_pages);
  info->m_nCurPage = printing;
}

void QSxeDoc::RestorePageAfterPrinting() {
  // With no remembered page, or one beyond the present page count, the current page stays as the
  // print left it.
  if (m_pageBeforePrinting < 0 || m_pageBeforePrinting >= GetPageCount()) return;
  m_pages.SetCurrentPage(m_pageBeforePrinting);
  ShowCurrentPageInStatusBar();
}

void QSxeDoc::Prepare_Reports_For_Printing() { m_pages.Prepare_Reports_For_Printing(); }

int QSxeDoc::GetNumberOfSectors() { return m_pages.GetNumberOfSectors(); }

void QSxeDoc::IndexToPrintPage(int index, bool reports, int& first, int& last) const {
  m_pages.IndexToPrintPage(index, reports, first, last);
}

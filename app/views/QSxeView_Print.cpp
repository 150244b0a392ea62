// The diagram view's printing: it answers the framework's printing calls for its
// document, prints the current page alone, prints without a dialog, and exports the
// diagram to PDF, each page at its own paper and orientation; the image export writes
// each drawing page.
#include <utility>
#include <vector>

#include "DC.h"
#include "FileSys.h"
#include "PrintInfo.h"
#include "documents/QDocSxe.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/IShellUi.h"
#include "shell/PrintJob.h"
#include "shell/ShellHelpers.h"
#include "shell/WaitCursor.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewPanes.h"

void QSxeView::RegisterPrintCommands() {
  OnCommand(Cmd::FilePrint, [this] { OnFilePrint(); });
  OnCommand(Cmd::FilePrintPreview, [this] { OnFilePrintPreview(); });
  OnCommand(kCmdPrintCurrentPage, [this] { PrintCurrentPage(); });
  for (UINT id : {Cmd::FilePrint, Cmd::FilePrintPreview, kCmdPrintCurrentPage})
    OnUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(PrintDriver() != nullptr); });
  OnCommand(kCmdExportPdf, [this] { OnExportPdf(); });
}

bool QSxeView::OnPreparePrinting(CPrintInfo* info) {
  ClearToolHilite();
  if (m_printDirect || m_exportingPdf) info->m_bDirect = true;
  // No selection marks on paper.
  DeselectAll();
  QSxeDoc* doc = GetSxeDoc();
  if (doc && !m_printCurrentPage) doc->Prepare_Reports_For_Printing();
  return DoPreparePrinting(info);
}

void QSxeView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  QSxeDoc* doc = GetSxeDoc();
  if (!doc || !info) return;
  if (info->m_bPreview) ViewPanes().EnablePagesList(false);
  doc->OnBeginPrinting(dc, info);
  if (m_printCurrentPage) {
    int first = 1, last = 1;
    doc->IndexToPrintPage(doc->GetCurrentPageIndex(), false, first, last);
    info->SetMinPage(static_cast<UINT>(first));
    info->SetFromPage(static_cast<UINT>(first));
    info->SetMaxPage(static_cast<UINT>(last));
    info->SetToPage(static_cast<UINT>(last));
    info->m_bPageNumbers = true;
    return;
  }
  doc->Prepare_Reports_For_Printing();
  doc->GetCurrentPrintPage(info);
}

void QSxeView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  QSxeDoc* doc = GetSxeDoc();
  if (!info || !doc) {
    QCommonView::OnPrepareDC(dc);
    return;
  }
  doc->SetupPrinterForPage(dc, info, m_printCurrentPage);
  doc->PrepareDCForPrinting(dc, info, m_printCurrentPage);
}

void QSxeView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (QSxeDoc* doc = GetSxeDoc()) doc->PrintPage(dc, info, this, m_printCurrentPage);
}

void QSxeView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  if (info && info->m_bPreview) ViewPanes().EnablePagesList(true);
  QSxeDoc* doc = GetSxeDoc();
  if (!doc) return;
  doc->OnEndPrinting(dc, info);
  // Not quietly: the panes and the view follow the page that is current again.
  ViewPanes().UpdatePages(doc);
  Invalidate(true);
}

bool QSxeView::PrintDirect(const CString& printer, CString* error) {
  m_printDirect = true;
  const bool printed = OnFilePrint(printer, error);
  m_printDirect = false;
  return printed;
}

bool QSxeView::PrintCurrentPage() {
  m_printCurrentPage = true;
  const bool printed = OnFilePrint();
  m_printCurrentPage = false;
  return printed;
}

bool QSxeView::PrintToFile(const CString& path, CString* error) { return PrintToPdf(path, error); }

namespace {

// The PDF file asked for and written through the view; the status bar says so. Empty when
// the user cancelled, or when it failed (the user is told).
CString AskAndPrintPdf(CView& printer, QSxeDoc* doc) {
  if (!doc) return CString();
  const CString path = AskPdfPath(doc->GetPathName());
  if (path.IsEmpty()) return CString();
  CString error;
  {
    CWaitCursor wait;
    if (!printer.PrintToPdf(path, &error)) {
      ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_export_pdf_failed") + L"\n" + FileSys::ToSystemText(path) +
                               (error.IsEmpty() ? CString() : L"\n" + error),
                           MB_OK | MB_ICONWARNING);
      return CString();
    }
  }
  ShowStatusMessageKey(L"ids_export_pdf_done");
  return path;
}

}  // namespace

CString QSxeView::ExportPdf() { return AskAndPrintPdf(*this, GetSxeDoc()); }

CString QSxeView::ExportPdfOf(CView& printer, QSxeDoc* doc) {
  // Helper lines that are not printed stay out of the PDF, whatever the screen shows.
  CString path;
  {
    HelperLinesAsPrinted helperLines;
    path = AskAndPrintPdf(printer, doc);
  }
  // The file is whole once the export returns: it opens at once.
  if (!path.IsEmpty()) ShellUi().ShellOpen(path);
  return path;
}

CString QSxeView::OnExportPdf() {
  m_exportingPdf = true;
  const CString path = ExportPdfOf(*this, GetSxeDoc());
  m_exportingPdf = false;
  return path;
}

namespace {

// The drawing pages of the diagram (report pages write nothing) and the file each is
// written to: the page's name put into the path when the diagram has more than one page.
std::vector<std::pair<int, CString>> PageFiles(const QSxeDoc& sxe, const CString& path) {
  std::vector<std::pair<int, CString>> files;
  const int count = sxe.GetPageCount();
  for (int i = 0; i < count; ++i) {
    const QDocSxe* page = sxe.GetPageDoc(i);
    if (!page) continue;
    files.emplace_back(i, count > 1 ? QUtilsIO::InsertPageNameIntoPath(path, page->GetName()) : path);
  }
  return files;
}

}  // namespace

std::vector<CString> QSxeView::ExportTargets(const CString& path, MyDoc* doc) {
  QSxeDoc* sxe = GetSxeDoc();
  if (!sxe || doc != sxe) return QCommonView::ExportTargets(path, doc);
  std::vector<CString> targets;
  for (const auto& [page, file] : PageFiles(*sxe, path)) targets.push_back(file);
  return targets;
}

bool QSxeView::Export(int writer, int type, const CString& path, MyDoc* doc, bool frame, COLORREF colour,
                      std::vector<CString>& written) {
  QSxeDoc* sxe = GetSxeDoc();
  if (!sxe || doc != sxe) return QCommonView::Export(writer, type, path, doc, frame, colour, written);
  const int remembered = sxe->GetCurrentPageIndex();
  bool anyPage = false, allWritten = true;
  CString errors;
  for (const auto& [page, file] : PageFiles(*sxe, path)) {
    sxe->SetCurrentPage(page, true);
    anyPage = true;
    // A page that fails does not stop the others; the export fails as a whole.
    if (QCommonView::Export(writer, type, file, doc, frame, colour, written)) continue;
    allWritten = false;
    if (!errors.IsEmpty()) errors += L"\r\n";
    errors += FileSys::ToSystemText(file);
    if (!GetExportError().IsEmpty()) errors += L": " + GetExportError();
  }
  // Not quietly: the panes and the view follow the page that is current again.
  sxe->SetCurrentPage(remembered, false);
  ViewPanes().UpdatePages(sxe);
  Invalidate(true);
  m_exportError = errors;
  return anyPage && allWritten;
}

/*
 * Supplies a view's default behaviour and runs its print commands. Each print path first lets the
 * view prepare a CPrintInfo and stops if it refuses; the job then goes to the print driver or is
 * written as a PDF. By default a printed page passes through the same OnPrepareDC and OnDraw as
 * the screen, so a view that overrides just those can print too.
 */
#include "CView.h"

#include "CDocument.h"
#include "FileSys.h"
#include "IViewWindow.h"
#include "PrintInfo.h"
#include "PrintJob.h"

CView::~CView() {
  // The derived parts are already gone here, so virtual calls made on this view during the removal
  // reach CView's own versions.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(true); }

void CView::OnDraw(CDC*) {}
void CView::OnPrepareDC(CDC*) {}
void CView::OnActivateView(bool, CView*, CView*) {}

bool CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrepareDC(CDC* dc, CPrintInfo*) { OnPrepareDC(dc); }
void CView::OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
bool CView::DoPreparePrinting(CPrintInfo*) { return true; }

CString CView::GetPrintTitle() const { return m_pDocument ? m_pDocument->GetTitle() : CString(); }

bool CView::OnFilePrint(const CString& printer, CString* error) {
  auto info = std::make_unique<CPrintInfo>();
  if (!OnPreparePrinting(info.get())) return false;
  if (!info->m_bDirect) {
    IPrintDriver* driver = PrintDriver();
    // The driver takes ownership of the job's info; with no driver nothing is printed.
    return driver && driver->Print(*this, std::move(info));
  }
  // Without a dialog: the job as a PDF, handed to the print system.
  const CString file = FileSys::MakeTempFile(L"kestrova-print-");
  if (file.IsEmpty()) {
    if (error) *error = L"no temporary file";
    return false;
  }
  IPrintSystem& system = PrintSystem();
  // The print system is called only if the PDF was written. The temporary file is deleted after
  // either outcome, so it exists only until SendPdf returns.
  const bool printed = RunPdfPrintJob(*this, *info, file, GetPrintTitle(), error) &&
                       system.SendPdf(file, printer.IsEmpty() ? system.GetDefaultPrinter() : printer, error);
  FileSys::DeleteFile(file);
  return printed;
}

bool CView::OnFilePrintPreview() {
  auto info = std::make_unique<CPrintInfo>();
  // Set before the preparation, so that an override can tell a preview from a print.
  info->m_bPreview = true;
  if (!OnPreparePrinting(info.get())) return false;
  IPrintDriver* driver = PrintDriver();
  return driver && driver->Preview(*this, std::move(info));
}

bool CView::PrintToPdf(const CString& path, CString* error) {
  CPrintInfo info;
  if (!OnPreparePrinting(&info)) return false;
  return RunPdfPrintJob(*this, info, path, GetPrintTitle(), error);
}

void CView::Invalidate(bool erase) {
  if (m_pWindow) m_pWindow->Invalidate(erase);
}

bool CView::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) {
  if (CCmdTarget::OnCmdMsg(id, code, ui)) return true;
  return m_pDocument && m_pDocument->OnCmdMsg(id, code, ui);
}

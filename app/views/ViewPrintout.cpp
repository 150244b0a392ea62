#include "views/ViewPrintout.h"

#include <algorithm>

#include <cairo.h>
#include <wx/app.h>
#include <wx/dc.h>
#include <wx/textctrl.h>

#include "PrintInfo.h"
#include "shell/CView.h"

namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

CViewPrintout::CViewPrintout(CView& view, std::unique_ptr<CPrintInfo> info, const wxString& title)
    : wxPrintout(title), m_view(view), m_info(std::move(info)) {}

CViewPrintout::~CViewPrintout() {
  if (m_begun) m_view.OnEndPrinting(&m_setup, m_info.get());
}

void CViewPrintout::Begin() {
  if (m_begun) return;
  m_begun = true;
  m_printer = std::make_unique<CJobPrinter>(600);
  m_view.OnBeginPrinting(&m_setup, m_info.get());
}

bool CViewPrintout::IsStartPageLandscape() {
  Begin();
  const UINT current = m_info->m_nCurPage;
  m_view.OnPrepareDC(&m_setup, m_info.get());
  m_info->m_nCurPage = current;
  return m_printer->IsLandscape();
}

void CViewPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  Begin();
  *minPage = static_cast<int>(m_info->GetMinPage());
  *maxPage = static_cast<int>(std::max(m_info->GetMinPage(), m_info->GetMaxPage()));
  *pageFrom = static_cast<int>(m_info->GetFromPage());
  *pageTo = static_cast<int>(std::min(m_info->GetToPage(), m_info->GetMaxPage()));
}

bool CViewPrintout::HasPage(int page) {
  Begin();
  return page >= static_cast<int>(m_info->GetMinPage()) && page <= static_cast<int>(m_info->GetMaxPage());
}

bool CViewPrintout::DrawPage(cairo_t* cr, double scale, int page) {
  Begin();
  m_info->m_nCurPage = static_cast<UINT>(page);
  m_view.OnPrepareDC(&m_setup, m_info.get());
  if (!m_info->m_bContinuePrinting) return false;
  int ppiX = 0, ppiY = 0, pageW = 0, pageH = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  GetPageSizePixels(&pageW, &pageH);
  if (ppiX <= 0 || ppiY <= 0) ppiX = ppiY = 600;
  const CSize mm = m_printer->GetPaperMm();
  CDeviceCaps caps;
  caps.dpiX = ppiX;
  caps.dpiY = ppiY;
  caps.width = caps.physWidth = static_cast<int>(mm.cx * ppiX / kMmPerInch + 0.5);
  caps.height = caps.physHeight = static_cast<int>(mm.cy * ppiY / kMmPerInch + 0.5);
  caps.printing = true;
  caps.pixelSnap = false;
  // The job's one paper: a page on larger paper is shrunk to fit it, never enlarged.
  double fit = 1.0;
  if (pageW > 0 && pageH > 0)
    fit = std::min({1.0, static_cast<double>(pageW) / caps.width, static_cast<double>(pageH) / caps.height});
  cairo_save(cr);
  cairo_scale(cr, scale * fit, scale * fit);
  {
    CDC dc(cr, caps);
    m_info->m_rectDraw = CRect(0, 0, caps.width, caps.height);
    m_view.OnPrepareDC(&dc, m_info.get());
    m_view.OnPrint(&dc, m_info.get());
  }
  cairo_restore(cr);
  return m_info->m_bContinuePrinting;
}

bool CViewPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  auto* cr = static_cast<cairo_t*>(dc && dc->GetImpl() ? dc->GetImpl()->GetCairoContext() : nullptr);
  if (!cr) return false;
  int pageW = 0, pageH = 0;
  GetPageSizePixels(&pageW, &pageH);
  // A preview draws on a small bitmap against the printer's page pixels.
  const wxSize size = dc->GetSize();
  const double scale = pageW > 0 ? static_cast<double>(size.x) / pageW : 1.0;
  return DrawPage(cr, scale, page);
}

wxPrintData& CWxPrintDriver::PrintData() {
  if (!m_printData) m_printData = std::make_unique<wxPrintData>();
  return *m_printData;
}

bool CWxPrintDriver::Print(CView& view, std::unique_ptr<CPrintInfo> info) {
  CViewPrintout printout(view, std::move(info), wxString(view.GetPrintTitle().GetString()));
  PrintData().SetOrientation(printout.IsStartPageLandscape() ? wxLANDSCAPE : wxPORTRAIT);
  wxPrintDialogData data(PrintData());
  wxPrinter printer(&data);
  const bool printed = printer.Print(wxTheApp->GetTopWindow(), &printout, true);
  if (printed) PrintData() = printer.GetPrintDialogData().GetPrintData();
  return printed;
}

bool CWxPrintDriver::Preview(CView& view, std::unique_ptr<CPrintInfo> info) {
  auto* printout = new CViewPrintout(view, std::move(info), wxString(view.GetPrintTitle().GetString()));
  PrintData().SetOrientation(printout->IsStartPageLandscape() ? wxLANDSCAPE : wxPORTRAIT);
  const int start = static_cast<int>(printout->GetInfo().m_nCurPage);
  auto* preview = new wxPrintPreview(printout, nullptr, &PrintData());
  if (!preview->IsOk()) {
    delete preview;
    return false;
  }
  auto* frame = new wxPreviewFrame(preview, wxTheApp->GetTopWindow(), wxString(view.GetPrintTitle().GetString()));
  // Its buttons' update events stay here: the main frame would disable ids it does not know.
  frame->SetExtraStyle(frame->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  frame->InitializeWithModality(wxPreviewFrame_AppModal);
  // As large as the main window, so that the whole control bar shows.
  if (wxWindow* top = wxTheApp->GetTopWindow()) frame->SetSize(top->GetScreenRect());
  preview->SetCurrentPage(start);
  // The control bar learns the page range from the first page drawn and then shows the
  // first page's number: draw the start page now and put its number in the page box.
  preview->UpdatePageRendering();
  if (wxPreviewControlBar* bar = frame->GetControlBar())
    for (wxWindow* child : bar->GetChildren())
      if (auto* box = dynamic_cast<wxTextCtrl*>(child)) box->ChangeValue(wxString::Format(L"%d", start));
  frame->Show();
  return true;
}
